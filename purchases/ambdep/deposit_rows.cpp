/*
 * Moves deposit lines between the archive rows and the line editor and keeps the totals in step
 * with them. `caricatabelle` has to run before totals are computed or an article is taken, because
 * it fills the VAT rates both use. Lines are numbered from 1, so element 0 of the line arrays is
 * not touched here. The window shows part of the lines at a time, so the methods that change them
 * call `VScroll1_Change` to bring the visible cells up to date.
 */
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

// The base is built before `program_` is set, so its arguments are taken from the parameter.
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
    // Needs the tables loaded by the call above, and must itself come before `aliquoterighe`,
    // which derives the line rates from `tabelle_`.
    tabelle_ = amb::report::leggetabelledoc(program_.install(), program_.codiceazienda,
                                            program_.tabelle(), program_.impostazionipdf,
                                            program_.settings(), amb::report::tipoDdt);
    amb::report::aliquoterighe(tabelle_, aliquote_, righe);
    griglia_ =
        amb::report::leggelayout(program_.install(), program_.codiceazienda, amb::report::tipoDdt);
}

void RigheDeposito::impostacliente()
{
    // The customer's value is an option index, not a price number: "1" selects `prezz[1]`, which
    // `sceltaprezzo` returns as Prezzo2, while "0" or a blank selects `prezz[0]`, Prezzo1.
    prezz[vb::val(bufcliente_.prezzo) == 1 ? 1 : 0].setValue(true);
    // Ticked only if the customer asks for it and the general setting is not zero.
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
    // Called directly, so the emptied lines are shown even if the bar already stood at 1.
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

void RigheDeposito::righedadeposito(const amb::archives::Ordine& d)
{
    for (int r = 1; r <= righeOrdine; ++r)
        amb::docedit::rigadaordine(righe.righe[static_cast<size_t>(r)],
                                   d.righe[static_cast<size_t>(r)], program_.files().art);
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
        amb::docedit::rigadaordine(righe.righe[static_cast<size_t>(ultima + k)], q,
                                   program_.files().art);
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
    amb::docheader::intestazioneordine(d, h);
    d.condizioni = condizioni;
    // Writes all 200 rows, blank ones too, so no earlier row of `d` survives.
    for (int r = 1; r <= righeOrdine; ++r)
        d.righe[static_cast<size_t>(r)] =
            amb::docedit::rigaordine(righe.righe[static_cast<size_t>(r)]);
}

} // namespace ambdep
