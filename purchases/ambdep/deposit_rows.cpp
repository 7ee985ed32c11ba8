#include "purchases/ambdep/deposit_rows.h"

#include "common/docedit/article_taking.h"
#include "common/docedit/order_lines.h"
#include "common/docheader/doc_header.h"
#include "platform/forms/application.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "purchases/ambdep/program.h"

#include <span>

namespace ambdep {

using amb::archives::righeOrdine;

RigheDeposito::RigheDeposito(Program& program, std::string name, std::string caption, bool evaso)
    : amb::docedit::RowsWindow(program.app(),
                               {program.files().tot, program.files().art,
                                program.files().blocchiArticoli, program.files().srb,
                                program.settings().generale},
                               bufcliente_,
                               [&] {
                                   amb::docedit::RowsWindowSetup s;
                                   s.name = std::move(name);
                                   s.caption = std::move(caption);
                                   s.height = 8580;
                                   s.lines = righeOrdine;
                                   s.price1 = "Prezzo 1";
                                   s.price2 = "prezzo 2";
                                   s.blankBeforeTotals = true;
                                   s.evaso = evaso;
                                   return s;
                               }()),
      program_(program)
{
    scorporo.setVisible(false);
}

void RigheDeposito::caricatabelle()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    program_.caricatabelle();
    tabelle_ = amb::report::leggetabelledoc(program_.install(), program_.codiceazienda,
                                            program_.tabelle(), program_.impostazionipdf,
                                            program_.settings(), amb::report::tipoDdt);
    amb::report::aliquoterighe(tabelle_, aliquote_, righe);
    griglia_ =
        amb::report::leggelayout(program_.install(), program_.codiceazienda, amb::report::tipoDdt);
}

void RigheDeposito::impostacliente()
{
    prezz[vb::val(bufcliente_.prezzo) == 1 ? 1 : 0].setValue(true);
    postael.setValue(bufcliente_.postael == "1" && vb::val(program_.settings().config[9]) != 0
                         ? forms::CheckBox::Checked
                         : forms::CheckBox::Unchecked);
}

long RigheDeposito::articoli()
{
    return program_.files().tot.read(amb::records::CounterSlot::Articoli).count;
}

void RigheDeposito::svuotarighe()
{
    Picture1.setVisible(false);
    righe.Combo1.setVisible(false);
    for (int r = 1; r <= righeOrdine; ++r)
        amb::docedit::svuotariga(righe.righe[static_cast<size_t>(r)]);
    righe.VScroll1.setValue(1);
    righe.VScroll1_Change();
}

void RigheDeposito::aggiornatotali()
{
    const std::span<const amb::docedit::RigaDoc> rows(righe.righe.data() + 1, righeOrdine);
    totaliiva_ = amb::docedit::totalirighe(rows, aliquote_, false, program_.settings());
    mostratotali(totaliiva_, program_.settings());
}

void RigheDeposito::dallalista(std::optional<long> numero)
{
    if (!numero)
        return;
    auto& f = program_.files();
    const int r = primariga() + righe.rigacorrente;
    if (r < 1 || r > righeOrdine)
        return;
    const amb::records::RecArticolo a = f.art.get(*numero);
    amb::docedit::prendiarticolo(righe.righe, r, {*numero, a, vb::trim(a.codice)},
                                 bufcliente_.sostituzioneiva, prezz[1].value(), false, aliquote_,
                                 program_.settings(), f.prx.get(*numero));
    righe.VScroll1_Change();
    righe.quantita[righe.rigacorrente].setFocus();
}

void RigheDeposito::riga(amb::docedit::RigaDoc& l, const amb::archives::RigaOrdine& q) const
{
    auto& f = program_.files();
    // The code shown is the article's current one: the deposit does not store it.
    l.numart = q.articolo < 1 ? int16_t{0} : q.articolo;
    l.codice = vb::padRight(q.articolo < 1 ? "" : vb::trim(f.art.get(q.articolo).codice), 15);
    l.descrizione = vb::padRight(q.descrizione, 60);
    l.um = q.um;
    l.quantita = q.quantita;
    l.prezzo = q.prezzo;
    l.evaso = q.evaso;
    l.iva = q.iva;
    l.sconto1 = q.sconto1;
    l.sconto2 = q.sconto2;
}

void RigheDeposito::righedadeposito(const amb::archives::Ordine& d)
{
    for (int r = 1; r <= righeOrdine; ++r)
        riga(righe.righe[static_cast<size_t>(r)], d.righe[static_cast<size_t>(r)]);
    aggiornatotali();
    righe.VScroll1_Change();
}

void RigheDeposito::accodadeposito(const amb::archives::Ordine& d)
{
    // A line is in use when it has a code, a description or a price.
    int ultima = 0;
    for (int r = 1; r <= righeOrdine; ++r) {
        const amb::docedit::RigaDoc& l = righe.righe[static_cast<size_t>(r)];
        if (!vb::trim(l.codice).empty() || !vb::trim(l.descrizione).empty() || l.prezzo != 0)
            ultima = r;
    }
    for (int k = 1; ultima + k <= righeOrdine; ++k) {
        amb::archives::RigaOrdine q = d.righe[static_cast<size_t>(k)];
        // The new deposit has returned nothing yet.
        q.evaso = 0;
        riga(righe.righe[static_cast<size_t>(ultima + k)], q);
    }
    aggiornatotali();
    righe.VScroll1_Change();
}

amb::archives::SceltaPrezzo RigheDeposito::sceltaprezzo() const
{
    return prezz[0].value()   ? amb::archives::SceltaPrezzo::Prezzo1
           : prezz[1].value() ? amb::archives::SceltaPrezzo::Prezzo2
                              : amb::archives::SceltaPrezzo::Nessuna;
}

void RigheDeposito::indeposito(amb::archives::Ordine& d, const amb::docheader::DocHeader& h,
                               const amb::archives::CondizioniOrdine& condizioni) const
{
    d.numero = h.Text3[0].text();
    d.data = vb::ymdFromShown(vb::trim(h.Text3[1].text()));
    d.dataevasione = vb::ymdFromShown(vb::trim(h.Text3[2].text()));
    for (int i = 0; i < 3; ++i) {
        d.testi[0][static_cast<size_t>(i)] = h.Text3[3 + i].text();
        d.testi[1][static_cast<size_t>(i)] = h.Text2[8 + i].text();
        d.testi[3][static_cast<size_t>(i)] = h.Text2[17 + i].text();
    }
    d.testi[2][0] = h.Text2[11].text();
    d.testi[2][1] = h.Text2[12].text();
    d.condizioni = condizioni;
    for (int r = 1; r <= righeOrdine; ++r)
        d.righe[static_cast<size_t>(r)] =
            amb::docedit::rigaordine(righe.righe[static_cast<size_t>(r)]);
}

} // namespace ambdep
