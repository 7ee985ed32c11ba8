/*
 * Carries an order's lines between the archive, the line editor and the printout. The load step
 * reads the tables, VAT rates and form grid that the totals and the print later rely on, so it
 * must come first. Edits and imports go into the editor's lines, from which the totals are worked
 * out again; the print uses those stored totals. Lines count from 1, and element 0 of the arrays
 * is passed over.
 */
#include "sales/amborc/order_rows.h"

#include "common/docedit/article_taking.h"
#include "common/docedit/order_lines.h"
#include "common/report/document_output.h"
#include "common/report/document_pdf.h"
#include "common/report/order_page.h"
#include "common/report/print_file.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/amborc/order_header.h"
#include "sales/amborc/program.h"

#include <span>

namespace amborc {

using amb::archives::righeOrdine;

using forms::MsgIcon;
using forms::MsgStyle;

RigheOrdine::RigheOrdine(Program& program, std::string name, std::string caption, bool evaso)
    : amb::docedit::RowsWindow(
          program.app(),
          {program.files().tot, program.files().art, program.files().blocchiArticoli,
           program.files().srb, program.settings().generale},
          bufcliente_, amb::docedit::orderRowsSetup(std::move(name), std::move(caption), evaso)),
      program_(program)
{
    // Orders are priced net of VAT.
    scorporo.setVisible(false);
}

void RigheOrdine::caricatabelle()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // The program's tables must be loaded before the document tables are read from them, and the
    // VAT rates of the lines are then taken from those document tables.
    program_.caricatabelle();
    tabelle_ = amb::report::leggetabelledoc(program_.install(), program_.codiceazienda,
                                            program_.tabelle(), program_.impostazionipdf,
                                            program_.settings(), amb::report::tipoOrdine);
    amb::report::aliquoterighe(tabelle_, aliquote_, righe);
    griglia_ = amb::report::leggelayout(program_.install(), program_.codiceazienda,
                                        amb::report::tipoOrdine);
}

void RigheOrdine::impostacliente()
{
    // Only a customer value of 1 selects the second price; an empty or different value falls back
    // to the first.
    prezz[vb::val(bufcliente_.prezzo) == 1 ? 1 : 0].setValue(true);
    // The box is ticked only when the customer is marked "1" and the setting is not zero; either
    // one alone is not enough.
    postael.setValue(bufcliente_.postael == "1" && vb::val(program_.settings().config[9]) != 0
                         ? forms::CheckBox::Checked
                         : forms::CheckBox::Unchecked);
}

long RigheOrdine::articoli()
{
    return program_.files().tot.read(amb::records::CounterSlot::Articoli).count;
}

// The PDF is made from the print file, so it is offered only if stampapronta is 1 after the
// copies. It is cleared first, so a file from an earlier print does not count.
void RigheOrdine::stampacopie(const OrderHeader& h, const char* titolo)
{
    stampapronta = 0;
    amb::report::stampacopie(app(), {"Stampare l'ordine?", titolo, "Stampa ordine"},
                             [&] { return stampaordine(h); });
    if (stampapronta == 1)
        generapdf(h);
}

bool RigheOrdine::stampaordine(const OrderHeader& h)
{
    // Declining is not a failure, so it returns true and leaves stampapronta alone: if copy 1 was
    // written and copy 2 is declined, the PDF is still offered.
    if (app().msgBox("Iniziare la stampa?", MsgStyle::YesNo | MsgIcon::Question, "Stampa ordine") !=
        forms::MsgResult::Yes)
        return true;
    // A print that fails leaves no print file for the PDF.
    stampapronta = 0;
    amb::report::DatiOrdine d;
    // Takes the totals as aggiornatotali last left them, so that must have run since the last
    // change to the lines.
    amb::docheader::datiinstampa(h, tabelle_, bufcliente_.banca, totaliiva_,
                                 {righe.righe.data() + 1, righeOrdine}, d);
    d.dataprevista = h.Text3[2].text();
    vb::Err err;
    const amb::report::EsitoPagine e =
        amb::report::stampasufile(app(), program_.install(), [&](const std::string& rto) {
            return amb::report::stampaordine(app().printer(), err, rto, program_.settings(), d,
                                             tabelle_.tracciato, griglia_);
        });
    if (!e.scritto) {
        app().msgBox("Impossibile scrivere il file di stampa: il PDF non è stato generato",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        err.clear();
        return false;
    }
    stampapronta = 1;
    return true;
}

void RigheOrdine::generapdf(const OrderHeader& h)
{
    amb::report::offripdf(app(), program_.startProgram, [&] {
        amb::report::RichiestaPdf r;
        r.ordine = true;
        r.codazienda = program_.codiceazienda;
        r.numero = h.Text3[0].text();
        r.postael = postael.value() == forms::CheckBox::Checked;
        // The header shows the order's customer, also one changed after the opening.
        r.email = h.Text2[16].text();
        r.cartella = program_.settings().config[7];
        r.sfondo = program_.impostazionipdf[static_cast<size_t>(
            amb::report::vocepdf(amb::report::tipoOrdine) + 21 * 3)];
        const amb::report::ConsegnaPdf c = amb::report::preparapdf(r, {});
        return amb::report::RigaPdf{c.riga, c.messaggio};
    });
}

void RigheOrdine::svuotarighe()
{
    Picture1.setVisible(false);
    righe.Combo1.setVisible(false);
    for (int r = 1; r <= righeOrdine; ++r)
        amb::docedit::svuotariga(righe.righe[static_cast<size_t>(r)]);
    righe.VScroll1.setValue(1);
    // Called outright so that the emptied lines are shown even if the bar already stood at 1.
    righe.VScroll1_Change();
}

void RigheOrdine::aggiornatotali()
{
    const std::span<const amb::docedit::RigaDoc> rows(righe.righe.data() + 1, righeOrdine);
    totaliiva_ = amb::docedit::totalirighe(rows, aliquote_, false, program_.settings());
    mostratotali(totaliiva_, program_.settings());
}

void RigheOrdine::dallalista(std::optional<long> numero)
{
    // No number means nothing was picked, and the line stays as it is.
    if (!numero)
        return;
    OrderFiles& f = program_.files();
    const int r = primariga() + righe.rigacorrente;
    if (r < 1 || r > righeOrdine)
        return;
    const amb::records::RecArticolo a = f.art.get(*numero);
    amb::docedit::prendiarticolo(righe.righe, r, {*numero, a, vb::trim(a.codice)},
                                 bufcliente_.sostituzioneiva, prezz[1].value(), false, aliquote_,
                                 program_.settings(), f.prx.get(*numero));
    righe.VScroll1_Change();
    // The boxes are indexed by row on screen, not by document line, hence rigacorrente and not r.
    righe.quantita[righe.rigacorrente].setFocus();
}

void RigheOrdine::riga(amb::docedit::RigaDoc& l, const amb::archives::RigaOrdine& q) const
{
    amb::docedit::rigadaordine(l, q, program_.files().art);
}

void RigheOrdine::righedaordine(const amb::archives::Ordine& o)
{
    for (int r = 1; r <= righeOrdine; ++r)
        riga(righe.righe[static_cast<size_t>(r)], o.righe[static_cast<size_t>(r)]);
    // The totals are worked out from the lines, so they come after the whole copy.
    aggiornatotali();
    righe.VScroll1_Change();
}

void RigheOrdine::inordine(amb::archives::Ordine& o, const OrderHeader& h) const
{
    amb::docheader::intestazioneordine(o, h);
    o.impegnati = impegno.value() == forms::CheckBox::Checked;
    // If neither price option is set, the order is stored with no price choice rather than with
    // the first price.
    o.condizioni = h.condizioni(prezz[0].value()   ? amb::archives::SceltaPrezzo::Prezzo1
                                : prezz[1].value() ? amb::archives::SceltaPrezzo::Prezzo2
                                                   : amb::archives::SceltaPrezzo::Nessuna);
    // Every row is overwritten, blank ones included, so a line emptied in the editor does not keep
    // its old content in the order.
    for (int r = 1; r <= righeOrdine; ++r)
        o.righe[static_cast<size_t>(r)] =
            amb::docedit::rigaordine(righe.righe[static_cast<size_t>(r)]);
}

} // namespace amborc
