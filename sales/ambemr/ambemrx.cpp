/*
 * Drives the rows window of a receipt and, through its activation, the steps chosen in the header
 * window. A step travels in `passo` with `attivato` at 0, and both must be set before this window
 * is shown, because the activation consumes them once. The usual path is the set-up, the typed
 * rows, the checks and sums of conferma, the header window, and then salvastampa, which stores the
 * receipt before it prints copies and offers the PDF. The totals and the customer kept here feed
 * both the stored data and the printout.
 */
#include "sales/ambemr/ambemrx.h"

#include "common/archives/companies.h"
#include "common/archives/pdf_settings.h"
#include "common/docedit/article_taking.h"
#include "common/invoices/receipt_save.h"
#include "common/layouts/document_kinds.h"
#include "common/printing/number_format.h"
#include "common/report/article_codes.h"
#include "common/report/document_pdf.h"
#include "common/report/print_file.h"
#include "platform/forms/application.h"
#include "platform/forms/record_read.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambemr/ambemr.h"
#include "sales/ambemr/ambemrt.h"
#include "sales/ambemr/program.h"

namespace ambemr {

using amb::archives::PdfKind;
using amb::invoices::EsitoRicevuta;
using amb::invoices::ReceiptFiles;
using amb::invoices::rigaIvaNonAmmessa;
using amb::invoices::righeRicevuta;
using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

// Document kind of the receipt for its layout and form grid.
constexpr int tipoRicevuta = 2;

// True only for the ticked state; whatever else the box may hold counts as not ticked.
bool spuntato(const forms::CheckBox& c)
{
    return c.value() == forms::CheckBox::Checked;
}

} // namespace

// The base class is built before program_, so the callback handed to it captures the parameter and
// not the member.
Ambemrx::Ambemrx(Program& program)
    : MovementRows(amb::docedit::MovementRowsContext::of(
                       program,
                       [&program] {
                           // Set before the show, because the window activated next runs its
                           // set-up only when it finds 0.
                           program.attivato = 0;
                           program.ambemr().show();
                       },
                       nullptr),
                   "ambemrx", "Emissione ricevuta fiscale", true),
      program_(program)
{
    // The receipt has no movement description, reference or date of its own.
    for (int i = 0; i < 3; ++i)
        etichetta[i].setVisible(false);
    Text1[0].setVisible(false);
    Text1[1].setVisible(false);
    text.setVisible(false);
    scorporo.setVisible(true);
    scorporo.Click = [this] { aggiornatotali(); };
    // The activation carries out the step the header window set.
    auto nuova = Activate;
    // The base handler was copied first, since this assignment replaces it; eseguipasso calls the
    // copy for a new receipt only.
    Activate = [this, nuova] { eseguipasso(nuova); };
}

void Ambemrx::eseguipasso(const std::function<void()>& impostazioneNuova)
{
    if (program_.attivato != 0)
        return;
    // Set before the step runs, so that another activation in the meantime returns at the test
    // above. Steps that leave for the start window put it back to 0.
    program_.attivato = 1;
    const int passo = program_.passo;
    // The step is taken out before it runs. A later activation with `attivato` at 0 then finds
    // passoNessuno and does nothing, where a leftover passoConferma would store the receipt a
    // second time.
    program_.passo = passoNessuno;
    switch (passo) {
    case passoNuova:
        if (impostazioneNuova)
            impostazioneNuova();
        return;
    // The base set-up is not run here, so the rows typed so far stay as they were.
    case passoRighe:
        righe.artic[0].setFocus();
        return;
    case passoAbbandona:
        program_.attivato = 0;
        hide();
        program_.ambemr().show();
        return;
    case passoSoloStampa: {
        // copie only ever raises this to 1, so each round of copies has to start from 0.
        stampata = 0;
        amb::report::TurnoStampa turno(app(), program_.install());
        copie(turno);
        // `attivato` stays 1, so the header window comes back without a new set-up and keeps what
        // was typed in it.
        hide();
        program_.ambemrt().show();
        return;
    }
    case passoConferma:
        salvastampa();
        return;
    default:
        return;
    }
}

// Gives false when the customer cannot be read. By then the heading, layout and grid are already
// reloaded, while cliente_ and the boxes set at the end keep their earlier values.
bool Ambemrx::impostazione()
{
    program_.primaattivazione = 1;
    setCaption("Emissione ricevuta fiscale");
    const vb::Installation& install = program_.install();
    const int company = program_.azienda;
    amb::archives::CompanyHeader header;
    header.read(install.companyFile(company, "ambrelo.int"));
    // Emptied first, so a file with fewer than 20 lines leaves blanks and not lines of the company
    // used before. The file's lines count from 0 and these from 1: lines[0] goes to
    // intestazione_[1].
    intestazione_ = {};
    for (size_t i = 0; i < 20 && i < header.lines.size(); ++i)
        intestazione_[i + 1] = header.lines[i];
    layout_ = amb::layouts::readLayout(
                  install.companyFile(company, amb::layouts::layoutFileName(tipoRicevuta)))
                  .layout;
    griglia_ = amb::layouts::readGrid(
                   install.companyFile(company, amb::layouts::gridFileName(tipoRicevuta)))
                   .grid;
    amb::records::RecCliente cliente;
    if (!forms::readRecord(app(), program_.files().cli, program_.numcliente, cliente))
        return false;
    cliente_ = cliente;
    scorporo.setValue(forms::CheckBox::Checked);
    // The customer's code "1" selects the second price button and any other value the first;
    // prendi later passes the state of the second one on with the article.
    prezz[cliente_.prezzo == "1" ? 1 : 0].setValue(true);
    // Mailed when the customer asks for it and the receipts' PDF settings allow it.
    const amb::archives::PdfSettings pdf = amb::archives::PdfSettings::read(install, company);
    // vb::val gives 0 for a text that does not begin with a number, so such a setting leaves the
    // box unticked whatever the customer asks for.
    const bool posta = cliente_.postael == "1" &&
                       vb::val(pdf.element(static_cast<int>(PdfKind::RicevuteFiscali), 1)) != 0;
    postael.setValue(posta ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    return true;
}

void Ambemrx::aggiornatotali()
{
    // Rows count from 1, so the span starts past element 0: with 3 lines it covers elements 1 to
    // 3.
    std::span<const amb::docedit::RigaDoc> rows(righe.righe.data() + 1,
                                                static_cast<size_t>(righe.lines()));
    totali_ = amb::docedit::totalirighe(rows, aliquote_, spuntato(scorporo), program_.settings());
    mostratotali(totali_, program_.settings());
    const amb::printing::Settings& s = program_.settings();
    // While this setting is 1, a weight typed in the start window is overwritten at every
    // recalculation.
    if (s.generale.autopeso == 1)
        program_.ambemr().Text3[casellaPeso].setText(amb::printing::formpeso(s, totali_.peso));
}

// Shared end of the list and barcode paths. Everything that can fail comes before the row is
// touched, so a failed read leaves the row and the totals unchanged.
void Ambemrx::prendi(long numero, const amb::records::RecArticolo& a, const std::string& codice)
{
    // r is the row in the document, rigacorrente the position on the screen. With primariga() at
    // 11 and rigacorrente at 2 the article goes to row 13, while the focus below goes to quantity
    // box 2.
    const int r = primariga() + righe.rigacorrente;
    if (r < 1 || r > righe.lines())
        return;
    // An extended description that cannot be read is said and the line takes nothing.
    amb::records::RecDescrizione d;
    if (!forms::readRecord(app(), program_.files().prx, numero, d))
        return;
    amb::docedit::prendiarticolo(righe.righe, r, {numero, a, codice}, ivacliente(),
                                 prezz[1].value(), spuntato(scorporo), aliquote_,
                                 program_.settings(), d);
    // A code the receipt cannot hold, from the article or the customer, is refused at
    // "Conferma"; the list itself gives only codes it holds.
    righe.VScroll1_Change();
    aggiornatotali();
    righe.quantita[righe.rigacorrente].setFocus();
}

void Ambemrx::dallalista(std::optional<long> numero)
{
    // An empty value means that no article was chosen, and the current row stays as it is.
    if (!numero)
        return;
    amb::records::RecArticolo a;
    if (!forms::readRecord(app(), program_.files().art, *numero, a))
        return;
    prendi(*numero, a, vb::trim(a.codice));
}

void Ambemrx::dalbarcode(long numero, const amb::records::RecArticolo& a)
{
    // Hands on the barcode where the list hands on the article code, so the row is filled with the
    // code it was taken by.
    prendi(numero, a, vb::trim(a.codicebarre));
}

void Ambemrx::conferma()
{
    // The sums below read totali_, so it is recomputed from the rows as they stand now.
    aggiornatotali();
    // Checks a copy of the used rows only. A refusal leaves this window open with `attivato`
    // unchanged, so the rows can be corrected and confirmed again.
    const std::string rifiuto = rigaIvaNonAmmessa(std::vector<amb::docedit::RigaDoc>(
        righe.righe.begin() + 1, righe.righe.begin() + 1 + righe.lines()));
    if (!rifiuto.empty()) {
        app().msgBox(rifiuto, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    double t = 0, v = 0, e = 0;
    // Adds up the 12 VAT lines. Two pieces at 12.20 less 10 %, VAT included at 22 %, give t =
    // 18.00, v = 3.96, e = 0 and d = 21.96.
    for (size_t i = 1; i <= 12; ++i) {
        t += totali_.riepilogoiva[i].imponibile;
        v += totali_.riepilogoiva[i].imposta;
        e += totali_.riepilogoiva[i].esente;
    }
    const double d = t + v + e;
    // Zero may also come from rows that cancel each other out, so it is asked and not refused. Any
    // answer but Yes drops the receipt and returns to the start window.
    if (d == 0 &&
        app().msgBox("Il totale del documento è pari a zero: continuare?",
                     MsgStyle::YesNo | MsgIcon::Question, "Attenzione") != MsgResult::Yes) {
        program_.attivato = 0;
        hide();
        program_.ambemrt().hide();
        program_.ambemr().show();
        return;
    }
    // The header window is about to be shown and must find 0 to run its own set-up.
    program_.attivato = 0;
    Ambemrt& h = program_.ambemrt();
    const amb::printing::Settings& s = program_.settings();
    const double importi[4] = {t, v, e, d};
    for (int i = 0; i < 4; ++i)
        h.total[i].setCaption(amb::printing::formimporto(s, importi[i]) + " ");
    h.xxiva[0].setValue(forms::CheckBox::Unchecked);
    h.xxiva[1].setValue(forms::CheckBox::Unchecked);
    // Position 0 exists only when the list has entries.
    if (h.Combo7.listCount() > 0)
        h.Combo7.setListIndex(0);
    // The limit itself does not tick the box: 3600.00 leaves it clear and 3600.01 ticks it, unless
    // the customer's flag is "0".
    if (t + e + v > 3600 && cliente_.spesometro != "0")
        h.xxiva[0].setValue(forms::CheckBox::Checked);
    hide();
    h.show();
}

// Reads the windows as they stand at the call, so it has to run before any of them is set up for
// another receipt. The combos go over as list positions, whereas datistampa takes their visible
// text.
DatiRicevuta Ambemrx::datiricevuta() const
{
    const Ambemr& m = program_.ambemr();
    const Ambemrt& h = program_.ambemrt();
    DatiRicevuta d;
    d.numcliente = program_.numcliente;
    d.numero = h.Text2[0].text();
    d.dataemissione = h.text3[1].text();
    d.dataregistrazione = h.text3[2].text();
    for (int i = 0; i < 4; ++i) {
        d.dsca[static_cast<size_t>(i)] = h.dsca[i].text();
        d.sca[static_cast<size_t>(i)] = h.sca[i].text();
    }
    d.pagamento = h.Combo1.listIndex();
    d.pagato = spuntato(h.pga);
    d.riepilogativa = spuntato(h.fatrip);
    d.spesometro = spuntato(h.xxiva[0]);
    d.leasing = spuntato(h.xxiva[1]);
    d.veicolo = h.Combo7.listIndex();
    d.descrizioneMagazzino = m.magazzino.text();
    d.scorporo = spuntato(scorporo);
    // Copies the used rows without element 0, so row 1 of the window is element 0 of the saved
    // list.
    d.righe.assign(righe.righe.begin() + 1, righe.righe.begin() + 1 + righe.lines());
    d.totali = totali_;
    d.aliquote = aliquote_;
    // Set by salvastampa just before this call; otherwise the moment of an earlier receipt would
    // be stored.
    d.momento = program_.dataregistrazione;
    for (int i = 0; i < 6; ++i)
        d.spedizione[static_cast<size_t>(i)] = m.Text3[i].text();
    d.causale = m.Combo1.listIndex();
    d.aspetto = m.Combo2.listIndex();
    const int sped = m.spedizione();
    // Every value other than 0 and 1 becomes "2".
    d.sped = sped == 0 ? "0" : sped == 1 ? "1" : "2";
    return d;
}

amb::report::DatiFattura Ambemrx::datistampa() const
{
    const Ambemr& m = program_.ambemr();
    const Ambemrt& h = program_.ambemrt();
    amb::report::DatiFattura d;
    d.ricevuta = true;
    // Only the first 16 of the 20 heading lines go to the printout.
    for (size_t n = 1; n <= 16; ++n)
        d.intestazione[n] = vb::trim(intestazione_[n]);
    for (int i = 0; i < Ambemr::campiCliente; ++i)
        d.cliente[static_cast<size_t>(i)] = m.Text2[i].text();
    for (int i = 0; i < 6; ++i)
        d.trasporto[static_cast<size_t>(i)] = m.Text3[i].text();
    d.causale = m.Combo1.text();
    d.aspetto = m.Combo2.text();
    d.spedizione = amb::report::testoSpedizione(m.spedizione());
    d.iban = amb::report::ibanStampa(cliente_);
    d.email = cliente_.email;
    d.banca = cliente_.banca;
    d.numero = h.Text2[0].text();
    d.dataEmissione = h.text3[1].text();
    d.pagamento = h.Combo1.text();
    for (int i = 0; i < 4; ++i) {
        d.sca[static_cast<size_t>(i)] = h.sca[i].text();
        d.dsca[static_cast<size_t>(i)] = h.dsca[i].text();
    }
    const amb::archives::CodeTables& t = program_.tabelle();
    for (size_t k = 1; k <= 12; ++k) {
        const amb::docedit::LineaIva& l = totali_.riepilogoiva[k];
        d.riepiva[k] = {l.imponibile, l.imposta, l.esente};
        d.aliquota[k] = aliquote_.aliquote[k];
        d.esenzione[k] = vb::trim(t.cell(3, static_cast<int>(k), 0));
    }
    // The printout gets a fixed number of rows; those past the typed ones keep their default
    // values.
    d.righe.resize(righeRicevuta);
    for (size_t n = 1;
         n <= static_cast<size_t>(righeRicevuta) && n <= static_cast<size_t>(righe.lines()); ++n) {
        const amb::docedit::RigaDoc& r = righe.righe[n];
        // Window row n becomes printout row n - 1. The row carries the article's number, and
        // stamparicevuta has the codes looked up afterwards.
        d.righe[n - 1] = {r.numart,   r.descrizione, r.um,      r.iva,
                          r.quantita, r.prezzo,      r.sconto1, r.sconto2};
    }
    return d;
}

// Stores first and prints afterwards, so a declined or failed copy does not undo the stored
// receipt.
void Ambemrx::salvastampa()
{
    program_.attivato = 0;
    // Must come before datiricevuta(), which copies this moment into the data to be saved.
    program_.dataregistrazione =
        vb::dateTimeSerial(vb::today(program_.install()), vb::TimeOfDay::systemNow());
    RicFiles& f = program_.files();
    ReceiptFiles files{f.tot, f.ric, f.art, f.mag, program_.companyFile("")};
    const EsitoRicevuta e = salvaricevuta(files, program_.settings(), datiricevuta());
    if (!e) {
        // The message box below already tells the user, so the pending error is cleared and not
        // left for later code to find.
        program_.err().dismiss("said by the message, naming the file");
        app().msgBox(e.message, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        // Nothing was stored: the rows stay for another try.
        program_.attivato = 1;
        righe.artic[0].setFocus();
        return;
    }
    // The save may have changed the moment to keep it unique, so the stored value replaces the
    // proposed one.
    program_.dataregistrazione = e.marcatempo;
    stampata = 0;
    {
        // The print file is this receipt's from its copies to the end of its PDF.
        amb::report::TurnoStampa turno(app(), program_.install());
        // The PDF is offered only when at least one copy was printed, and while the print file is
        // still held by `turno`.
        copie(turno);
        if (stampata == 1)
            creapdfricevuta();
    }
    hide();
    program_.ambemr().show();
}

void Ambemrx::copie(amb::report::TurnoStampa& turno)
{
    // A copy declined (or not printed) ends the copies: no other copy is offered after it.
    while (stamparicevuta(turno)) {
        // Stays 1 when a later copy is declined: print, ask for another, then decline its start,
        // and the PDF is still offered for the first.
        stampata = 1;
        if (app().msgBox("Stampa altra copia", MsgStyle::YesNo | MsgIcon::Question,
                         "Stampa ricevuta fiscale") != MsgResult::Yes)
            break;
    }
}

bool Ambemrx::stamparicevuta(amb::report::TurnoStampa& turno)
{
    // Collected again for each copy, then completed with the article codes; if those cannot be
    // read, the copy ends before anything is printed.
    amb::report::DatiFattura d = datistampa();
    if (!amb::report::codiciarticoli(app(), program_.files().art, d))
        return false;
    return amb::report::stamparicevuta(
        app(), program_.install(), turno, program_.settings(), d, layout_, griglia_,
        ": la ricevuta è memorizzata ma la copia non è stata stampata");
}

void Ambemrx::creapdfricevuta()
{
    if (app().msgBox("Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?",
                     MsgStyle::YesNo | MsgIcon::Question, "Attenzione") != MsgResult::Yes)
        return;
    const vb::Installation& install = program_.install();
    const amb::archives::PdfSettings pdf =
        amb::archives::PdfSettings::read(install, program_.azienda);
    const int voce = static_cast<int>(PdfKind::RicevuteFiscali);
    amb::report::RichiestaPdf r;
    r.codazienda = program_.azienda;
    r.ricevuta = true;
    r.numero = program_.ambemrt().Text2[0].text();
    // Takes the box as it is now, so a change made by the user after the set-up counts.
    r.postael = spuntato(postael);
    r.email = cliente_.email;
    r.cartella = pdf.element(voce, 2);
    r.sfondo = pdf.element(voce, 3);
    amb::report::consegnapdf(app(), install, program_.runProgram, r);
}

} // namespace ambemr
