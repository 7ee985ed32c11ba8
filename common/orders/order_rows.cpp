/*
 * Runs the rows window of an order: it loads the tables, keeps lines and totals in step, exchanges
 * them with the order record, and saves, deletes and prints. Load starts with caricatabelle,
 * because totals and article lookup use the VAT rates it fills. Rows then come from righedaordine
 * or from articles picked in the list, and go back through inordine to one of the save methods.
 * Printing passes its outcome to the PDF step through stampapronta. The supplier variant changes
 * prices, cell handlers and the commitment of articles throughout.
 */
#include "common/orders/order_rows.h"

#include "common/archives/rows_file.h"
#include "common/docedit/article_taking.h"
#include "common/docedit/order_lines.h"
#include "common/report/document_output.h"
#include "common/report/document_pdf.h"
#include "common/report/order_page.h"
#include "common/report/print_file.h"
#include "common/report/unread_settings.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/kept_listings.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <span>

namespace amb::orders {

using archives::righeOrdine;

using forms::MsgIcon;
using forms::MsgStyle;

RigheOrdine::RigheOrdine(const OrderProgram& program, const VarianteRighe& variante,
                         std::string name, std::string caption, bool evaso)
    : docedit::RowsWindow(program.core.app(),
                          {program.tot, program.art, program.blocchiArticoli, program.srb,
                           program.core.settings().generale},
                          bufcliente_,
                          [&] {
                              // The base class is built before ordini_ and variante_, so this
                              // setup may read the constructor's parameters but not those members.
                              docedit::RowsWindowSetup s;
                              s.name = std::move(name);
                              s.caption = std::move(caption);
                              s.height = 8580;
                              s.lines = righeOrdine;
                              if (variante.fornitori) {
                                  s.price1 = "Vendita 1";
                                  s.price2 = "Vendita 2";
                                  s.price3 = "Acquisto";
                              } else {
                                  docedit::prezziBrevi(s);
                              }
                              s.blankBeforeTotals = true;
                              s.evaso = evaso;
                              return s;
                          }()),
      ordini_(program), variante_(variante)
{
    // Orders are priced net of VAT.
    scorporo.setVisible(false);
    // A supplier order commits nothing.
    if (variante_.fornitori) {
        impegno.setVisible(false);
        celleFornitori();
    }
}

void RigheOrdine::celleFornitori()
{
    righe.civ.GotFocus = [this](int r) { righe.prezzo[r].setFocus(); };
    // This handler replaces the cell's earlier one, so it has to store the price in the line and
    // refresh the totals itself.
    righe.prezzo.Change = [this](int r) {
        docedit::RigaDoc& l = righe.line(r);
        l.prezzo = archives::valvirgola(righe.prezzo[r].text());
        // The default VAT code goes in when the price is not zero and the line has no code yet:
        // typing "0,03" on a line with code 0 fills it, while a code taken from an article stays.
        if (l.prezzo != 0 && l.iva == 0) {
            const std::string& iva = ordini_.core.settings().generale.ivadefault;
            righe.civ[r].setText(iva);
            l.iva = static_cast<int16_t>(vb::val(iva));
        }
        aggiornatotali();
    };
    for (auto* cell : {&righe.sc1, &righe.sc2}) {
        // The earlier handler is copied before it is replaced and runs when "Acquisto" is off. It
        // may be empty, hence the test before the call.
        auto entered = cell->GotFocus;
        cell->GotFocus = [this, entered](int r) {
            // The option is asked at each entry, so changing the price choice takes effect without
            // setting the handlers again.
            if (acquisto())
                righe.prezzo[r].setFocus();
            else if (entered)
                entered(r);
        };
    }
    // On the stored order Enter in the quantity goes on to the received quantity, as it does
    // everywhere; from there, or from the quantity of a new order, to the price or discounts.
    auto& last = righe.evaso.count() > 0 ? righe.evaso : righe.quantita;
    last.KeyPress = [this](int r, int& key) {
        if (key != 13)
            return;
        // Zeroing the key consumes the Enter, so the text box does not handle it as well.
        key = 0;
        if (acquisto())
            righe.prezzo[r].setFocus();
        else
            righe.sc1[r].setFocus();
    };
    prezz.Click = [this](int) { coloresconti(); };
}

void RigheOrdine::coloresconti()
{
    if (!variante_.fornitori)
        return;
    // The colours belong to the visible cells, not to the order's lines, and the option holds for
    // the whole order, so scrolling needs no repainting.
    for (int r = 0; r < docedit::LineEditor::visibleRows; ++r)
        for (auto* cell : {&righe.sc1, &righe.sc2})
            (*cell)[r].setBackColor(acquisto() ? forms::Color{0xDDDDDD} : righe.um[r].backColor());
}

void RigheOrdine::caricatabelle()
{
    program::ProgramCore& p = ordini_.core;
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // The tables, heading and layouts come from one folder.
    const vb::KeptListings kept;
    // The order matters: the program's tables are loaded first because the document tables are
    // read with them, and the VAT rates of the rows are then drawn from tabelle_.
    p.caricatabelle();
    tabelle_ = report::leggetabelledoc(p.install(), ordini_.codiceazienda, p.tabelle(),
                                       ordini_.impostazionipdf, p.settings(), variante_.tipodoc);
    report::aliquoterighe(tabelle_, aliquote_, righe);
    griglia_ = report::leggelayout(p.install(), ordini_.codiceazienda, variante_.tipodoc);
}

void RigheOrdine::impostacliente()
{
    // Choice "2" needs the third option: a supplier order selects "Acquisto", while a window with
    // two options falls back to the first. Blank or unknown values also give the first.
    const int scelta = static_cast<int>(vb::val(bufcliente_.prezzo));
    prezz[scelta == 1 ? 1 : scelta == 2 && prezz.count() > 2 ? 2 : 0].setValue(true);
    // The box is ticked when the counterparty asks for e-mail and the program's setting is not
    // zero; either one alone leaves it clear.
    postael.setValue(bufcliente_.postael == "1" && vb::val(ordini_.core.settings().config[9]) != 0
                         ? forms::CheckBox::Checked
                         : forms::CheckBox::Unchecked);
}

archives::SceltaPrezzo RigheOrdine::sceltaprezzo() const
{
    // Nessuna stands both for the third option of a supplier order and for no option chosen in a
    // customer order.
    return prezz[0].value()   ? archives::SceltaPrezzo::Prezzo1
           : prezz[1].value() ? archives::SceltaPrezzo::Prezzo2
                              : archives::SceltaPrezzo::Nessuna;
}

void RigheOrdine::mostraprezzo(archives::SceltaPrezzo p)
{
    // In a customer order Nessuna clears both options, and sceltaprezzo then reads Nessuna again,
    // so a stored choice survives loading and saving.
    prezz[0].setValue(p == archives::SceltaPrezzo::Prezzo1);
    prezz[1].setValue(p == archives::SceltaPrezzo::Prezzo2);
    if (prezz.count() > 2)
        prezz[2].setValue(p == archives::SceltaPrezzo::Nessuna);
    coloresconti();
}

long RigheOrdine::articoli()
{
    // Read from the counters at each call, not kept in a member, so each save passes a newly read
    // count.
    return ordini_.tot.read(records::CounterSlot::Articoli).count;
}

archives::ArticoliOrdine RigheOrdine::articoliordine()
{
    return {ordini_.art, articoli(), variante_.fornitori};
}

bool RigheOrdine::memorizzanuovo(vb::Archive<records::RecRigaOrd>& archivio,
                                 const archives::Ordine& o, forms::TextBox& numero)
{
    program::ProgramCore& p = ordini_.core;
    // The day comes from the installation's date and the time from the system clock, so the two
    // need not belong to the same calendar day.
    const double adesso = vb::dateTimeSerial(vb::today(p.install()), vb::TimeOfDay::systemNow());
    app().setMousePointer(forms::MousePointer::Hourglass);
    const auto esito = archives::nuovoordine(ordini_.tot, archivio, o, adesso, articoliordine());
    // The pointer goes back to normal before any message box opens.
    app().setMousePointer(forms::MousePointer::Default);
    // A block other than 0 means the order was stored; 0 leads to the failure message below.
    if (esito.block != 0)
        return true;
    // Set before the message, so the proposed number is already in the box when the person returns
    // to the window.
    if (esito.numeroUsato)
        numero.setText(std::to_string(esito.numeroUsato->proposed));
    app().msgBox(esito.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    p.err().dismiss("said by the message, naming the file");
    return false;
}

bool RigheOrdine::memorizzamodifica(vb::Archive<records::RecRigaOrd>& archivio, long n,
                                    const archives::Ordine& caricato, const archives::Ordine& o,
                                    forms::TextBox& numero)
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    // Both versions are passed: `caricato` as it was read, which lets a change made meanwhile be
    // noticed, and `o` as it is to be written.
    const auto esito = archives::salvaordine(ordini_.tot, archivio, articoliordine(), n, caricato, o);
    app().setMousePointer(forms::MousePointer::Default);
    // A conflict leaves the number box alone and has its own text; a used number is reported as
    // Failed, further down.
    if (esito.stato == vb::SaveStatus::Conflict) {
        app().msgBox("L'ordine è stato modificato da un altro programma dopo la sua apertura: "
                     "le modifiche non sono state memorizzate",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return false;
    }
    if (esito.stato == vb::SaveStatus::Failed) {
        if (esito.numeroUsato)
            numero.setText(std::to_string(esito.numeroUsato->proposed));
        app().msgBox(esito.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        ordini_.core.err().dismiss("said by the message, naming the file");
        return false;
    }
    return true;
}

bool RigheOrdine::eliminamemorizzato(vb::Archive<records::RecRigaOrd>& archivio, long n)
{
    // Any answer but Yes returns before the archive is touched, so false means either declined or
    // failed.
    if (app().msgBox("Sei proprio sicuro?", MsgStyle::YesNo | MsgIcon::Question,
                     "Eliminazione ordine") != forms::MsgResult::Yes)
        return false;
    app().setMousePointer(forms::MousePointer::Hourglass);
    const auto e = archives::eliminaordine(archivio, articoliordine(), n);
    app().setMousePointer(forms::MousePointer::Default);
    // The result holds a message when the deletion failed and is empty when it succeeded.
    if (e) {
        app().msgBox(*e, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        ordini_.core.err().dismiss("said by the message, naming the file");
        return false;
    }
    return true;
}

void RigheOrdine::stampacopie(const OrderHeader& h, const char* titolo)
{
    // Cleared so that an earlier printout of this window cannot bring up the PDF offer.
    stampapronta = 0;
    // The print file is this order's from its copies to the end of its PDF.
    report::TurnoStampa turno(app(), ordini_.core.install());
    // The callback runs for a copy and leaves its outcome in stampapronta, which is read once the
    // copies are done.
    report::stampacopie(app(), {"Stampare l'ordine?", titolo, "Stampa ordine"},
                        [&] { return stampaordine(h, turno); });
    if (stampapronta == 1)
        generapdf(h);
}

bool RigheOrdine::stampaordine(const OrderHeader& h, report::TurnoStampa& turno)
{
    program::ProgramCore& p = ordini_.core;
    // A heading or currency settings not read print nothing: said, naming the file.
    if (!report::impostazioniLette(app(), p.settings())) {
        stampapronta = 0;
        return false;
    }
    // Answering No returns true and leaves stampapronta as it was: after one printed copy and a
    // refused second, it is still 1 and the PDF is offered from the first.
    if (app().msgBox("Iniziare la stampa?", MsgStyle::YesNo | MsgIcon::Question, "Stampa ordine") !=
        forms::MsgResult::Yes)
        return true;
    // The turn is taken after the confirmation and before anything is written, so declining does
    // not claim the print file.
    if (!turno.prendi()) {
        stampapronta = 0;
        return false;
    }
    // A print that fails leaves no print file for the PDF.
    stampapronta = 0;
    report::DatiOrdine d;
    // Element 0 of the rows is unused, so the span starts at 1 and covers righeOrdine lines.
    docheader::datiinstampa(h, tabelle_, bufcliente_.banca, totaliiva_,
                            {righe.righe.data() + 1, righeOrdine}, d);
    d.dataprevista = h.Text3[2].text();
    vb::Err err;
    const report::EsitoPagine e =
        report::stampasufile(app(), p.install(), [&](const std::string& rto) {
            // The page routine receives the path `rto` to write to and records errors in `err`;
            // whether the copy counts is decided by e.scritto below.
            return report::stampaordine(
                app().printer(), err, rto, p.settings(), d, tabelle_.tracciato, griglia_,
                variante_.fornitori ? report::stampaOrdineFornitore : report::stampaOrdineCliente);
        });
    if (!e.scritto) {
        app().msgBox("Impossibile scrivere il file di stampa: il PDF non è stato generato",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        err.dismiss("said above: the print file was not written");
        return false;
    }
    stampapronta = 1;
    return true;
}

void RigheOrdine::generapdf(const OrderHeader& h)
{
    program::ProgramCore& p = ordini_.core;
    // The request is built inside the callback, so it takes the number, address and e-mail box as
    // they stand when the callback runs.
    report::offripdf(app(), p.install(), p.runProgram, [&] {
        report::RichiestaPdf r;
        r.ordine = !variante_.fornitori;
        r.ordineFornitore = variante_.fornitori;
        r.codazienda = ordini_.codiceazienda;
        r.numero = h.Text3[0].text();
        r.postael = postael.value() == forms::CheckBox::Checked;
        // The header shows the order's counterparty, also one changed after the opening.
        r.email = h.Text2[16].text();
        r.cartella = p.settings().config[7];
        // The 84 settings are read here as groups of 21: the offset 63 reaches the fourth, so
        // entry 2 of a group is element 65. The value of vocepdf must stay within 0 to 20.
        r.sfondo =
            ordini_
                .impostazionipdf[static_cast<size_t>(report::vocepdf(variante_.tipodoc) + 21 * 3)];
        return report::preparapdf(r, {});
    });
}

void RigheOrdine::aggiornatotali()
{
    // The totals are worked out from all the order's lines, including those scrolled out of view.
    const std::span<const docedit::RigaDoc> rows(righe.righe.data() + 1, righeOrdine);
    totaliiva_ = docedit::totalirighe(rows, aliquote_, false, ordini_.core.settings());
    mostratotali(totaliiva_, ordini_.core.settings());
}

void RigheOrdine::dallalista(std::optional<long> numero)
{
    // Without a number nothing was chosen, and the line stays as it is.
    if (!numero)
        return;
    const int r = primariga() + righe.rigacorrente;
    if (r < 1 || r > righeOrdine)
        return;
    docedit::ArticoloScelto a;
    records::RecDescrizione d;
    // The article is read in full before the line is changed, so a failed read leaves the line as
    // typed.
    if (!docedit::leggiscelto(app(), ordini_.art, ordini_.prx, *numero, a, d))
        return;
    // The two price flags tell which price to take: sale price 2 from the second option, purchase
    // price from the third where it exists. With neither set, the first option applies.
    docedit::prendiarticolo(righe.righe, r, a, bufcliente_.sostituzioneiva, prezz[1].value(), false,
                            aliquote_, ordini_.core.settings(), d,
                            prezz.count() > 2 && prezz[2].value());
    // The line was changed behind the cells, so they are refreshed before the focus moves to the
    // quantity.
    righe.VScroll1_Change();
    righe.quantita[righe.rigacorrente].setFocus();
}

bool RigheOrdine::righedaordine(const archives::Ordine& o)
{
    bool letti = true;
    // The call stands before `&& letti` on purpose: the other way round, the first unreadable
    // article would stop the remaining rows from being loaded.
    for (int r = 1; r <= righeOrdine; ++r)
        letti = docedit::rigadaordine(righe.righe[static_cast<size_t>(r)],
                                      o.righe[static_cast<size_t>(r)], ordini_.art) &&
                letti;
    aggiornatotali();
    righe.VScroll1_Change();
    // One message is shown after all rows are in place, however many articles failed.
    if (!letti)
        forms::showArchiveError(app(), ordini_.art);
    return letti;
}

void RigheOrdine::inordine(archives::Ordine& o, const OrderHeader& h) const
{
    h.inordine(o);
    // A supplier order stores false whatever the hidden box holds.
    o.impegnati = !variante_.fornitori && impegno.value() == forms::CheckBox::Checked;
    // The conditions join the header's list positions with the price choice of this window, not
    // the header's own option.
    o.condizioni = h.condizioni(sceltaprezzo());
    // All lines are written, blank ones too, so a line emptied in the editor replaces what `o`
    // held there.
    for (int r = 1; r <= righeOrdine; ++r)
        o.righe[static_cast<size_t>(r)] = docedit::rigaordine(righe.righe[static_cast<size_t>(r)]);
}

} // namespace amb::orders
