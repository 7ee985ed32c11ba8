/*
 * Runs the rows window of invoice issuing as a small step machine. Activation looks at
 * `attivazione` and `passoemissione` in the shared document and starts a blank document, applies
 * an import, prints again or saves and prints. Row edits flow through the common rows editor into
 * `totalirigheemf`, which keeps the document's totals by VAT code. Going forward passes sums,
 * commission and a text copy of the rows to the finalisation window, which comes back here with a
 * step to carry out. Whoever wants a step done must have `attivazione` at 0 before this window is
 * activated, since activation sets it to 1 and ignores further activations.
 */
#include "sales/ambemf/ambemfx.h"

#include "common/archives/vat_register_settings.h"

#include "common/docedit/article_taking.h"
#include "common/docedit/stored_articles.h"
#include "common/docedit/row_totals.h"
#include "common/docedit/window_behaviour.h"
#include "common/invoices/agent_lookup.h"
#include "common/invoices/invoice_store.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambemf/ambemf.h"
#include "sales/ambemf/ambemff.h"
#include "sales/ambemf/ambemfr.h"
#include "sales/ambemf/ambemft.h"
#include "common/ambinc/ambxord.h"
#include "sales/ambemf/imports.h"
#include "sales/ambemf/invoice_print.h"
#include "sales/ambemf/pdf_handoff.h"
#include "sales/ambemf/issue_save.h"
#include "sales/ambemf/program.h"

#include <optional>
#include <vector>

namespace ambemf {

using amb::docedit::LineEditor;
using amb::docedit::RigaDoc;
using amb::docedit::svuotariga;
using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

// `clientedoc_` is a member and so is constructed after the base: the base constructor may bind a
// reference to it but must not read it. The captions, grid size and event handlers are set in the
// body, when all the controls exist.
Ambemfx::Ambemfx(Program& program)
    : amb::docedit::RowsWindow(program.app(), amb::docedit::rowsWindowFiles(program), clientedoc_,
                               [] {
                                   auto s = amb::docedit::invoiceRowsSetup("ambemfx",
                                                                           "Emissione fattura");
                                   // A click in the VAT list picks nothing (Enter in it does).
                                   s.vatListClick = false;
                                   return s;
                               }()),
      program_(program)
{
    Label2.setCaption("Importa:");
    static const char* const commands[8] = {"Indietro", "Avanti",  "Inserisci riga",
                                            "Cancella riga", "DDT", "Ricevute",
                                            "Fattura",  "Preventivo"};
    for (int i = 0; i < 8; ++i)
        comando[i].setCaption(commands[i]);
    forms::pressedLook(comando, 8010, 8030);
    elenco2.setVisible(false);
    // One row more than the document has, so that grid row r holds document row r: with 500 rows
    // the grid has 501, and row 0 is not filled by `avanti`.
    elenco2.setRows(righeDocumento + 1);
    elenco2.setCols(11);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // Closing the window goes through the same `lasciarighe` question as the back button; a
    // refusal cancels the unload, and only an accepted one brings the customer window back.
    QueryUnload = [this](bool& cancel, forms::UnloadMode) {
        cancel = !lasciarighe(program_.documento().nome());
        if (!cancel)
            program_.ambemf().show();
    };
    postael.Click = [this] { avvisapostaemf(program_); };
    comando.Click = [this](int i) { comando_Click(i); };
    scorporo.Click = [this] { totalirigheemf(); };
}

// Loads what stays the same from one document to the next: code tables, print layout, and whether
// the archives of articles, receipts and transport documents hold anything. The counts are read
// only here, so an archive that was empty at load keeps its flag at 0 until the window is loaded
// again.
void Ambemfx::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    caricatabelleemfx();
    caricalayoutemf(program_);
    IssueFiles& f = program_.files();
    articolipresenti_ = f.tot.read(CounterSlot::Articoli).count != 0 ? 1 : 0;
    ricevutepresenti_ = f.tot.read(CounterSlot::RicevuteFiscali).count != 0 ? 1 : 0;
    ddtpresenti_ = f.tot.read(CounterSlot::DocumentiTrasporto).count != 0 ? 1 : 0;
}

// Copies the VAT tables into the document, where the totals and the VAT list read them, then loads
// the register flags and the PDF settings. The tables of the program are loaded first because the
// copies below are taken from them.
void Ambemfx::caricatabelleemfx()
{
    program_.caricatabelle();
    const amb::archives::CodeTables& t = program_.tabelle();
    Composizione& doc = program_.documento();
    // Positions run from 1 to 12 and element 0 is left alone; each position carries a rate, its
    // withholding and, separately, an exemption description.
    for (int i = 1; i <= 12; ++i) {
        const auto k = static_cast<size_t>(i);
        const amb::archives::VatCodeIssued c = t.vatCodeIssued(i);
        doc.aliquote.aliquote[k] = c.iva;
        doc.aliquote.ritenute[k] = c.ra;
        doc.descrizioninonimponibili[k] = vb::trim(t.exemptionIssued(i).descrizione);
    }
    // Exemption codes follow the twelve rate codes, so 12 is taken off to reach their description:
    // code 13 reads element 1 and code 24 element 12.
    righe.caricalistaiva(
        [&doc](int code) { return doc.aliquote.aliquote[static_cast<size_t>(code)]; },
        [&doc](int code) { return doc.aliquote.ritenute[static_cast<size_t>(code)]; },
        [&doc](int code) { return doc.descrizioninonimponibili[static_cast<size_t>(code - 12)]; });
    // The VAT-register flags of the sales positions; a missing file leaves them empty.
    {
        // The flags are copied even after a read error, which has been shown by then; loading goes
        // on in either case.
        amb::archives::FlagCodiciIva ilx;
        vb::Err err;
        const std::string path = program_.companyFile("ambrelo.ilx");
        if (!ilx.leggi(err, path))
            forms::showFileError(app(), err, path);
        for (size_t i = 1; i <= 12; ++i) {
            program_.flagilx1[i] = ilx.flagaliquote[i][amb::archives::FlagCodiciIva::senzaIvaVendite];
            program_.flagilx2[i] = ilx.flagesenzioni[i][0];
        }
    }
    // The PDF settings: the background of issued invoices, and their PDF folder ("C:" when
    // none is set) in element 7 of the printing settings.
    program_.impostazionipdf = amb::archives::PdfSettings::read(program_.install(), program_.codazienda);
    const std::string cartellapdf = vb::trim(program_.impostazionipdf.element(
        static_cast<int>(amb::archives::PdfKind::FattureEmesse), 2));
    program_.settings().config[7] = cartellapdf.empty() ? std::string("C:") : cartellapdf;
}

// Carries out the pending step once. The flag goes to 1 before `doEvents` and before any message
// box, so an activation arriving while the step runs returns at once instead of starting it a
// second time.
void Ambemfx::Form_Activate()
{
    Composizione& doc = program_.documento();
    if (doc.attivazione != 0)
        return;
    doc.attivazione = 1;
    Picture1.setVisible(false);
    app().doEvents();
    switch (doc.passoemissione) {
    case Passo::Nuovo:
        nuovodocumento();
        break;
    case Passo::Righe:
        righe.artic[0].setFocus();
        break;
    case Passo::ImportaDdt:
        avvisa(importaddt(program_));
        break;
    case Passo::ImportaRicevute:
        avvisa(importaricevute(program_));
        break;
    case Passo::ImportaPreventivo:
        avvisa(importapreventivo(program_));
        break;
    case Passo::ImportaFattura:
        // With a blank element 10 in the settings the invoice import is skipped without a message
        // and the rows stay as they are.
        if (!vb::trim(program_.settings().config[10]).empty())
            avvisa(importafattura(program_));
        break;
    case Passo::Abbandona:
        // Set back to 0 so that the next showing of this window carries out its step; left at 1,
        // the activation would do nothing.
        doc.attivazione = 0;
        hide();
        program_.ambemf().show();
        break;
    case Passo::Emetti:
        emetti();
        break;
    // The print turn lives until the end of this block, so it covers the copies and is still held
    // while the finalisation window is shown again.
    case Passo::Ristampa: {
        amb::report::TurnoStampa turno(app(), program_.install());
        stampacopieemf(program_, filestampato_, turno);
        hide();
        program_.ambemft().show();
        break;
    }
    }
}

// Saves the document, then prints it, makes the PDF and hands the accounting movement to
// `ambxord`. Each failure or refusal returns before the printing, with the finalisation window
// shown and the rows still in place.
void Ambemfx::emetti()
{
    Composizione& doc = program_.documento();
    // The date is the program's working date while the time comes from the system clock, so the
    // two may belong to different days.
    doc.momentoregistrazione = vb::dateTimeSerial(vb::today(program_.install()),
                                                  vb::TimeOfDay::systemNow());
    // The save marks the imported DDT and receipts invoiced, checked under their locks, so two
    // desks never invoice one; the marks are put back unless the document is stored.
    EsitoEmissione saved = salvafatemf(program_);
    // Another desk stored a later-dated document of the register after the question: the
    // question is asked again with its date, and the document saved again on Yes. Nothing is
    // marked or written while the box is open.
    while (saved.dataSuccessiva) {
        Ambemft& finale = program_.ambemft();
        const vb::Date data = vb::Date::parse(vb::trim(finale.text3[1].text()));
        if (app().msgBox(amb::invoices::domandaDataPrecedente(data, *saved.dataSuccessiva),
                         MsgStyle::YesNo | MsgIcon::Question,
                         "Attenzione") != forms::MsgResult::Yes) {
            // As No to the question: nothing stored, back on the date of the finalisation.
            hide();
            finale.show();
            finale.text3[1].setFocus();
            return;
        }
        // The accepted date goes into the document before the save is tried again. For example, a
        // document of 10 March is told of one dated 12 March: Yes records the 12th, and if the new
        // save reports the 14th the loop asks once more with that date.
        doc.dataAccettata = saved.dataSuccessiva;
        saved = salvafatemf(program_);
    }
    if (!saved.ok) {
        // Nothing follows a save that failed, and nothing of it is stored: the document goes
        // back to the finalisation.
        app().msgBox(saved.message, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        program_.err().dismiss("said by the message, naming the file");
        // A number above 0 means the save proposes another document number; it is put in the
        // finalisation boxes before that window is shown, and 0 leaves them as typed.
        if (saved.numeroProposto > 0)
            program_.ambemft().proponinumero(saved.numeroProposto);
        hide();
        program_.ambemft().show();
        return;
    }
    if (!saved.message.empty())
        app().msgBox(saved.message, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
    {
        // The print file is this invoice's from its copies to the end of its PDF.
        amb::report::TurnoStampa turno(app(), program_.install());
        // `stampacopieemf` reports through `filestampato_` whether there is a print file; the PDF
        // is made only when it is 1, and inside the same print turn.
        stampacopieemf(program_, filestampato_, turno);
        if (filestampato_ == 1)
            creapdfemf(program_);
    }
    hide();
    // The document is finished, so the flag is cleared for the next one. The movement is generated
    // before `riempi`, which takes it from the document.
    doc.attivazione = 0;
    generamovemf(program_);
    program_.ambxord().riempi(doc.movimento);
    program_.ambxord().show();
}

// Empties the rows and sets the window up for the chosen customer. The customer is read into a
// local record first, so a failed read leaves the previous rows, totals and `clientedoc_`
// untouched.
void Ambemfx::nuovodocumento()
{
    Composizione& doc = program_.documento();
    IssueFiles& f = program_.files();
    // A customer that cannot be read is said naming its file and no document is begun for an
    // empty one.
    amb::records::RecCliente cliente;
    if (!forms::readRecord(app(), f.cli, doc.numcliente, cliente)) {
        doc.attivazione = 0;
        hide();
        program_.ambemf().show();
        return;
    }
    righe.artic[0].setFocus();
    // Rows are counted from 1, as in the grid; element 0 is not cleared. `codice2` is filled with
    // 15 blanks after the clearing, which would otherwise overwrite it.
    for (int r = 1; r <= righeDocumento; ++r) {
        RigaDoc& l = righe.righe[static_cast<size_t>(r)];
        svuotariga(l);
        l.codice2 = std::string(15, ' ');
    }
    doc.totaliiva = {};
    righe.VScroll1.setValue(1);
    mostrarighe(0);
    if (doc.tipodocumento == tipoFattura)
        setCaption("Emissione fattura");
    else if (doc.tipodocumento == tipoNotaCredito)
        setCaption("Emissione nota credito");
    // Tested last on purpose of order: an electronic invoice replaces the caption chosen above by
    // document type.
    if (doc.fatturaPA())
        setCaption("Emissione fatturaPA");
    doc.ddtimportati = 0;
    doc.ricevuteimportate = 0;
    armato_ = 1;
    righe.statolista = -1;
    righe.Combo1.setVisible(false);
    // Must come before the calls below, which take the flags, the price choice and the e-mail tick
    // from this customer.
    clientedoc_ = cliente;
    program_.ambemft().nuovodocumento(clientedoc_);
    postael.setEnabled(true);
    // Transport documents are offered only if the archive had some at load and the document is not
    // a credit note; receipts are also withheld from electronic invoices.
    comando[comandoDdt].setVisible(ddtpresenti_ != 0 && doc.tipodocumento != tipoNotaCredito);
    comando[comandoRicevute].setVisible(ricevutepresenti_ != 0 &&
                                        doc.tipodocumento != tipoNotaCredito && !doc.fatturaPA());
    scorporo.setValue(program_.settings().generale.autoscorporo != 0 ? forms::CheckBox::Checked
                                                                     : forms::CheckBox::Unchecked);
    // The barcode box and the article list follow the general record and the archive.
    righe.apriDocumento();
    // A customer price code that reads as a number other than 0 picks the second price button;
    // blank or 0 picks the first. `prendi` passes this choice on when an article is taken.
    if (vb::val(clientedoc_.prezzo) != 0)
        prezz[1].setValue(true);
    else
        prezz[0].setValue(true);
    // Unticked first, so that a tick for a customer without an address is told each time.
    postael.setValue(forms::CheckBox::Unchecked);
    postael.setValue(clientedoc_.postael == "1" ? forms::CheckBox::Checked
                                                : forms::CheckBox::Unchecked);
    // Comes after the customer's own setting so that it wins: an electronic invoice ends up
    // unticked and with the box disabled.
    if (doc.fatturaPA()) {
        postael.setValue(forms::CheckBox::Unchecked);
        postael.setEnabled(false);
    }
    totalirigheemf();
    righe.artic[0].setFocus();
    mostrarighe(0);
}

// Recomputes the totals from all the rows rather than adjusting them, so it can be called after
// any change. The span starts at element 1 and covers the 500 document rows. The result is stored
// in the document, where `avanti` reads it, and the weight goes to the customer window only when
// `autopeso` is 1.
void Ambemfx::totalirigheemf()
{
    Composizione& doc = program_.documento();
    const auto& all = righe.righe;
    const std::span<const RigaDoc> rows(all.data() + 1, righeDocumento);
    doc.totaliiva = amb::docedit::totalirighe(
        rows, doc.aliquote, scorporo.value() == forms::CheckBox::Checked, program_.settings());
    const amb::docedit::TotaliRighe& t = doc.totaliiva;
    mostratotali(t, program_.settings());
    if (program_.settings().generale.autopeso == 1)
        program_.ambemf().Text3[3].setText(amb::printing::formpeso(program_.settings(), t.peso));
}

void Ambemfx::mostrarighe(int from)
{
    righe.mostrarighe(from);
}

// Moves between windows or edits rows. The import buttons leave `attivazione` at 1, so coming back
// here runs no step unless it has been set to 0 in the meantime; the back button clears it, and
// only once `lasciarighe` has agreed.
void Ambemfx::comando_Click(int index)
{
    Composizione& doc = program_.documento();
    switch (index) {
    case comandoIndietro:
        if (!lasciarighe(doc.nome()))
            break;
        doc.attivazione = 0;
        hide();
        program_.ambemf().show();
        break;
    case comandoAvanti:
        avanti();
        break;
    case comandoInserisci:
    case comandoCancella:
        spostarighe(index == comandoInserisci);
        break;
    case comandoDdt:
    case comandoRicevute:
    case comandoFattura: {
        app().doEvents();
        if (index == comandoDdt)
            program_.ambemfb().show();
        else if (index == comandoRicevute)
            program_.ambemfr().show();
        else
            program_.ambemff().show();
        hide();
        break;
    }
    case comandoPreventivo:
        app().doEvents();
        hide();
        program_.ambemfp().show();
        break;
    default:
        break;
    }
}

void Ambemfx::avvisa(const std::string& message)
{
    if (!message.empty())
        app().msgBox(message, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
}

// Hands the document to the finalisation window: amounts, commission, then rows. A zero total only
// warns and the passage goes on. The totals are worked out again first, so the figures handed over
// match the rows as they stand.
void Ambemfx::avanti()
{
    Composizione& doc = program_.documento();
    totalirigheemf();
    const amb::docedit::TotaliRighe& t = doc.totaliiva;
    if (t.totaleComplessivo == 0)
        app().msgBox("Il totale del documento è pari a zero!",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    double imponibile = 0, imposta = 0, esente = 0;
    for (size_t i = 1; i <= 12; ++i) {
        imponibile += t.riepilogoiva[i].imponibile;
        imposta += t.riepilogoiva[i].imposta;
        esente += t.riepilogoiva[i].esente;
    }
    // With 1000 taxable, 220 tax and 50 exempt the total is 1270; a withholding of 200 leaves 1070
    // as the amount due, while the total itself stays 1270.
    const double totale = imponibile + imposta + esente;
    program_.ambemft().riepilogo(imponibile, imposta, esente, totale,
                                 totale - t.importoritenuta);
    // The commission of the customer's agent, on the taxable and exempt amounts.
    IssueFiles& f = program_.files();
    const amb::invoices::AgenteTrovato agente =
        amb::invoices::trovaagente(f.tot, f.age, clientedoc_.agente);
    // An agent that cannot be read is said naming its file: no commission is worked out and
    // the rows stay.
    if (agente.illeggibile)
        return forms::showArchiveError(app(), f.age);
    // The tax is left out of the commission base: in an invoice of 1000 taxable, 220 tax and 50
    // exempt it is 1050.
    program_.ambemft().provvigione(agente.agente.commissionPercent, imponibile + esente);
    // Cleared only after the agent has been read, so that a failed read leaves this window showing
    // with its state unchanged. From here the finalisation can send a step back to this window.
    doc.attivazione = 0;
    for (int r = 1; r <= righeDocumento; ++r) {
        const RigaDoc& l = righe.righe[static_cast<size_t>(r)];
        const std::string cells[11] = {vb::str(l.numart),
                                       amb::docedit::campotesto(l.codice, 15),
                                       amb::docedit::campotesto(l.descrizione, 60),
                                       amb::docedit::campotesto(l.um, 2),
                                       vb::str(l.sconto1),
                                       vb::str(l.sconto2),
                                       vb::str(l.iva),
                                       vb::str(l.quantita),
                                       vb::str(l.prezzo),
                                       vb::str(l.peso),
                                       vb::str(l.evaso)};
        // Columns go by position, from article number in 0 to `evaso` in 10, so the order of
        // `cells` must agree with whoever reads the grid. Empty rows are written too, which
        // overwrites what an earlier document left there.
        for (int c = 0; c < 11; ++c)
            elenco2.setTextMatrix(r, c, cells[c]);
    }
    hide();
    program_.ambemft().show();
}

// Reads into a local record and copies it only on success, so a cancelled choice or a failed read
// keeps the article held in `bufarticolo_` and leaves the row alone.
void Ambemfx::dallalista(std::optional<long> numero)
{
    amb::records::RecArticolo a;
    if (!numero || !forms::readRecord(app(), program_.files().art, *numero, a))
        return;
    bufarticolo_ = a;
    prendi(numero, bufarticolo_.codice);
}

void Ambemfx::dalbarcode(long numero, const amb::records::RecArticolo& articolo)
{
    // A row found by its barcode shows the barcode.
    bufarticolo_ = articolo;
    prendi(numero, vb::trim(articolo.codicebarre));
}

// Expects `bufarticolo_` to hold the article already, as both callers see to. The row is the first
// one on view plus the current line: 13 and 2 give row 15. A row past 500 takes nothing, and the
// test comes before the description is read. The number is checked first because the later
// conditions dereference it.
void Ambemfx::prendi(std::optional<long> numero, const std::string& codice)
{
    const int r = primariga() + righe.rigacorrente;
    amb::records::RecDescrizione d;
    // An extended description that cannot be read is said and the line takes nothing.
    if (numero && r <= righeDocumento &&
        forms::readRecord(app(), program_.files().prx, *numero, d)) {
        const amb::docedit::ArticoloScelto a{*numero, bufarticolo_, codice};
        amb::docedit::prendiarticolo(righe.righe, r, a, clientedoc_.sostituzioneiva,
                                     !prezz[0].value(),
                                     scorporo.value() == forms::CheckBox::Checked,
                                     program_.documento().aliquote, program_.settings(), d);
    }
    // Runs whether or not the article was taken: the visible rows are drawn again from the stored
    // ones and the cursor goes to the quantity of the current line.
    righe.VScroll1_Change();
    righe.quantita[righe.rigacorrente].setFocus();
}

} // namespace ambemf
