#include "sales/ambacq/ambacqa.h"

#include "common/printing/number_format.h"
#include "platform/forms/record_read.h"
#include "sales/ambacq/ambacq.h"
#include "sales/ambacq/program.h"

namespace ambacq {

Ambacqa::Ambacqa(Program& program)
    : MovementRows(amb::docedit::MovementRowsContext::of(
                       program, [&program] { program.ambacq().show(); }, nullptr),
                   "ambacqa", "Carico di magazzino", false),
      program_(program)
{
    for (int i = 0; i < amb::docedit::LineEditor::visibleRows; ++i) {
        righe.sc1[i].setVisible(true);
        righe.sc2[i].setVisible(true);
    }
    // At purchase price the discounts do not count: entering a discount cell goes on to the
    // price. The VAT code is not chosen here: entering its cell goes to the price as well.
    auto alprezzo = [this](int r) { righe.prezzo[r].setFocus(); };
    for (auto* cells : {&righe.sc1, &righe.sc2}) {
        cells->GotFocus = [this, alprezzo, entered = cells->GotFocus](int r) {
            if (scontiattivi())
                entered(r);
            else
                alprezzo(r);
        };
    }
    righe.civ.GotFocus = alprezzo;
}

bool Ambacqa::impostazione()
{
    setCaption(titolo(program_));
    prezzo_ = program_.ambacq().prezzoscelto();
    // A row's first discount cell entered at 0 proposes the supplier's two default discounts.
    amb::records::RecFornitore f;
    if (!forms::readRecord(app(), program_.files().fornitori, program_.fornitorescelto, f))
        return false;
    controparte_.sconto1 = f.sconto1;
    controparte_.sconto2 = f.sconto2;
    return true;
}

double Ambacqa::prezzoarticolo(const amb::records::RecArticolo& a) const
{
    switch (prezzo_) {
    case prezzoVendita1:
        return a.prezzo1;
    case prezzoVendita2:
        return a.prezzo2;
    default:
        return a.prezzoacquisto;
    }
}

const char* Ambacqa::dataerrata() const
{
    return "La data del movimento non è corretta";
}

bool Ambacqa::scontiattivi() const
{
    return prezzo_ != prezzoAcquisto;
}

void Ambacqa::completa(amb::records::RecMovMag& m, const amb::docedit::RigaDoc& l) const
{
    // The row's net price: its two discounts one after the other, unless at purchase price.
    m.prezzo = scontiattivi()
                   ? amb::printing::scontato(context_.settings, l.prezzo, l.sconto1, l.sconto2)
                   : l.prezzo;
    m.progressivi = program_.acquisto() ? 1 : 0;
    m.anagrafica = static_cast<int16_t>(program_.fornitorescelto);
}

void Ambacqa::completa(amb::archives::MovementChange& change) const
{
    if (!program_.acquisto())
        return;
    const amb::printing::Settings& s = context_.settings;
    change.arrotprezzo = [&s](double p) { return amb::printing::arrotprezzo(s, p); };
}

} // namespace ambacq
