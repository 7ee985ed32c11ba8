/*
 * Drives the body window of a fee document as a small step machine. Form_Activate runs the step in
 * condivisi.passo once for each time condivisi.attivato is back at 0, and most handlers end by
 * hiding this window and showing the customer choice or the header window. Rows come in by typing,
 * from the service sheet or from a stored proforma; conferma turns them into program_.totali for
 * the header, and a later activation stores and prints them through emetti or prints them through
 * stampasolo. The sheet import leaves schedaLetta, schedaPresa and schedaCliente in the program,
 * and togliVoci needs them to find the imported rows again.
 */
#include "sales/ambemp/ambempx.h"

#include "common/ambinc/ambxord.h"
#include "common/archives/installed_programs.h"
#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambemp/ambemp.h"
#include "sales/ambemp/ambempt.h"
#include "sales/ambemp/fee_print.h"
#include "sales/ambemp/fee_save.h"
#include "sales/ambemp/proforma_pick.h"
#include "sales/ambemp/proforma_store.h"
#include "sales/ambemp/program.h"

#include <string>
#include <vector>

namespace ambemp {

using amb::docedit::RigaParcella;
using amb::records::RecScheda;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

// The row an entry of the service sheet gives the document.
RigaParcella rigaDaScheda(const RecScheda& v)
{
    // The import and the later search in togliVoci both pass through this conversion, so an
    // untouched row still equals the entry it came from. Cutting or filtering a field in only one
    // of the two places would make that search miss.
    RigaParcella r;
    r.data = amb::docedit::campoParcella(v.data, 10);
    r.descrizione = amb::docedit::campoParcella(v.descrizione, 50);
    r.spese = v.spese;
    r.anticipazioni = v.anticipazioni;
    r.onorari = v.onorari;
    return r;
}

} // namespace

Ambempx::Ambempx(Program& program)
    : FeeRowsForm({program.app(), program.install(), program.settings()}, "ambempx",
                  "Dettaglio documento"),
      program_(program)
{
    // The captions stand in the order of the comando indexes 0 to 5, the same numbers
    // comando_Click switches on; a new button needs its place in both.
    static const char* const commands[6] = {"Annulla",       "Conferma",           "Inserisci riga",
                                            "Cancella riga", "Scheda prestazioni", "Proforma"};
    for (int i = 0; i < 6; ++i)
        comando[i].setCaption(commands[i]);
    Label1.setCaption("Importa:");
    forms::pressedLook(comando, 8010, 8020);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // The close box goes back to the customer choice as "Annulla" does, once the person said so
    // when rows were typed since the window set them up for a new document.
    amb::docedit::closeBoxGoesBack(
        *this, [this] { return righeCambiate(); },
        [this] {
            program_.condivisi.attivato = 0;
            program_.ambemp().show();
        });
    comando.Click = [this](int i) { comando_Click(i); };
    List1.Click = [this] { copiaservizio(false); };
    artic.DblClick = [this](int i) { artic[i].setText(vb::today(program_.install()).format()); };
}

void Ambempx::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // Rates and VAT flag are taken at load and used by each conferma, so a change to the tables
    // made while the window is loaded does not reach the totals.
    aliquote_ = amb::docedit::aliquoteParcella(program_.tabelle());
    applicaIva_ = program_.tabelle().applicaIva();
    caricatpr(program_.companyFile("ambrelo.tpr"));
    program_.impostazionipdf =
        amb::archives::PdfSettings::read(program_.install(), program_.company);
    // This flag decides at the end of emetti whether a journal entry is generated or the flow
    // returns straight to the customer choice.
    program_.contabilita =
        amb::archives::InstalledPrograms::read(program_.install().programFile("ambrelo.prg"))
            .has("=PIA");
}

bool Ambempx::stampacopie(bool proforma, amb::report::TurnoStampa& turno)
{
    // Cleared first so that the result speaks of this run alone. Once a copy is printed it stays
    // 1: with one copy out and the second declined at the start question, the loop ends and the
    // function still returns true, so the PDF is offered.
    stampata = 0;
    while (stampaparcella(program_, proforma, turno)) {
        stampata = 1;
        if (app().msgBox("Stampa altra copia", MsgStyle::YesNo | MsgIcon::Question,
                         proforma ? "Stampa parcella proforma" : "Stampa parcella") !=
            forms::MsgResult::Yes)
            break;
    }
    return stampata == 1;
}

void Ambempx::stampasolo(bool proforma)
{
    {
        // The print file is this document's from its copies to the end of its PDF.
        amb::report::TurnoStampa turno(app(), program_.install());
        // Without a printed copy no PDF is offered. The turn ends with this block, before the
        // question about storing the proforma, so it is not held while that dialog waits.
        if (stampacopie(proforma, turno))
            creapdfparcella(program_, proforma ? pdfProforma : pdfParcella);
    }
    // Both proforma steps come here with proforma true. passoProforma offers to store the rows and
    // then goes back to the customer choice; passoStampaProforma does neither and returns to the
    // header.
    if (proforma && program_.condivisi.passo == passoProforma &&
        app().msgBox("Memorizzare la parcella proforma?", MsgStyle::YesNo | MsgIcon::Question,
                     "Parcella proforma") == forms::MsgResult::Yes)
        salvaproforma();
    hide();
    if (proforma && program_.condivisi.passo == passoProforma) {
        program_.condivisi.attivato = 0;
        program_.ambemp().show();
    } else {
        // Printed only: the header comes back as it was.
        program_.ambempt().show();
    }
}

// The order is: take the sheet again under lock, store the document, empty the sheet, release the
// lock, print, then go on to the accounts or the customer choice. Each failure leaves by its own
// return, so no later stage runs on a document that was not stored.
void Ambempx::emetti()
{
    program_.dataregistrazione =
        vb::dateTimeSerial(vb::today(program_.install()), vb::TimeOfDay::systemNow());
    // Read once, because the same answer must govern both how the sheet is taken again and whether
    // it is emptied after the save.
    const bool svuota = program_.ambempt().cansch.value() == forms::CheckBox::Checked;
    // The sheet's entries the document took are read again under the sheet's lock, held until
    // the sheet is emptied: another desk neither bills them twice nor changes them meanwhile.
    SchedaAllaSalvata scheda = riprendischeda(program_, svuota);
    if (!scheda.ok || !scheda.cambiate.empty()) {
        // The lock goes before the message box here and in the branches below, otherwise other
        // desks would wait on the sheet for as long as the message stays open.
        scheda.lock.reset();
        if (!scheda.ok) {
            app().msgBox(scheda.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            hide();
            program_.ambempt().show();
            return;
        }
        // What is left is confirmed again, its totals worked out anew.
        app().msgBox(togliVoci(scheda.cambiate), MsgStyle::OkOnly | MsgIcon::Exclamation,
                     "Attenzione");
        // The window stays open with attivato still 1 from Form_Activate, so being activated again
        // after the message does not run this step a second time. Only a new conferma sets it back
        // to 0.
        return;
    }
    const EsitoSalvataggio salvata = salvaparcella(program_);
    if (!salvata.ok) {
        // Nothing is stored: the header comes back as it was, to be corrected.
        scheda.lock.reset();
        app().msgBox(salvata.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        hide();
        program_.ambempt().show();
        return;
    }
    // The rows file went in with the document: the sheet is emptied when asked, under the lock
    // still held.
    const EsitoSalvataggio scritto =
        svuota ? azzerascheda(program_, scheda) : EsitoSalvataggio{true, {}};
    // Released before printing, since the copies loop waits for answers and the sheet is no longer
    // needed.
    scheda.lock.reset();
    if (!scritto.ok) {
        // The document is stored: the flow stops here, nothing more is done with it.
        app().msgBox(scritto.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        program_.condivisi.attivato = 0;
        hide();
        program_.ambemp().show();
        return;
    }
    {
        amb::report::TurnoStampa turno(app(), program_.install());
        if (stampacopie(false, turno))
            creapdfparcella(program_, pdfParcella);
    }
    hide();
    // Set for whichever window is shown next, the journal entry or the customer choice.
    program_.condivisi.attivato = 0;
    if (program_.contabilita) {
        generamovparcella(program_);
        program_.ambxord().show();
    } else {
        program_.ambemp().show();
    }
}

std::string Ambempx::togliVoci(const std::vector<int>& voci)
{
    std::string tolte;
    std::string rimaste;
    for (const int i : voci) {
        // Entries are numbered from 1 and the arrays from 0: entry 1 is at index 0.
        const auto at = static_cast<size_t>(i - 1);
        const RecScheda& v = program_.schedaLetta[at];
        // The mark is cleared even when no row matches below, so the entry counts as not taken at
        // the next confirmation.
        program_.schedaPresa[at] = false;
        const RigaParcella presa = rigaDaScheda(v);
        int trovata = 0;
        // Rows are numbered from 1, so 0 can mean not found. All five fields must agree: a row
        // edited after the import does not match, is left in place and is named in the message.
        // Two equal entries take out two equal rows, one for each pass.
        for (int r = 1; r <= righeNota && trovata == 0; ++r) {
            const RigaParcella& l = riga(r);
            if (l.data == presa.data && l.descrizione == presa.descrizione &&
                l.spese == presa.spese && l.anticipazioni == presa.anticipazioni &&
                l.onorari == presa.onorari)
                trovata = r;
        }
        const std::string voce = vb::trim(v.data) + " " + vb::trim(v.descrizione);
        if (trovata == 0) {
            rimaste += "\n" + voce;
            continue;
        }
        // Closes the gap: with 200 rows and a match at 3, rows 4 to 200 move to 3 to 199 and row
        // 200 is emptied. A match on the last row moves nothing and only empties it.
        for (int r = trovata; r < righeNota; ++r)
            riga(r) = riga(r + 1);
        amb::docedit::rigaVuota(riga(righeNota));
        tolte += "\n" + voce;
    }
    // The rows were changed directly and not through the fields on screen; importascheda and
    // leggeproforma end with the same call for the same reason.
    VScroll1_Change();
    std::string testo = "La scheda prestazioni del cliente è stata fatturata o cambiata da "
                        "un'altra postazione dopo che il documento l'ha ripresa: il documento non "
                        "è stato memorizzato.";
    if (!tolte.empty())
        testo += "\nLe righe di queste voci sono state tolte dal documento:" + tolte;
    if (!rimaste.empty())
        testo += "\nQueste voci non si trovano nel documento come erano state riprese: "
                 "controllarne le righe." +
                 rimaste;
    return testo + "\nConfermare di nuovo il documento per memorizzare ciò che resta.";
}

void Ambempx::mostraimportazioni(bool visibili)
{
    comando[comandoScheda].setVisible(visibili);
    comando[comandoProforma].setVisible(visibili);
    Label1.setVisible(visibili);
}

void Ambempx::Form_Activate()
{
    Condivisi& c = program_.condivisi;
    // Showing the window again or closing a message box can activate it too; only an activation
    // that finds 0 has a step to run.
    if (c.attivato != 0)
        return;
    // Must be set before doEvents: an activation handled in there would otherwise find 0 and start
    // the same step inside this one.
    c.attivato = 1;
    app().doEvents();
    switch (c.passo) {
    case passoNuovo: {
        pulisciparcella();
        righeAperte();
        static const char* const titoli[3] = {"Emissione parcella", "Emissione nota credito",
                                              "Emissione parcella proforma"};
        // A document type outside 0 to 2 takes the first title instead of reading past the array.
        setCaption(titoli[c.tipodoc >= 0 && c.tipodoc <= 2 ? c.tipodoc : 0]);
        // A customer that cannot be read is said naming its file: no fee is made out for an
        // empty one, the customer choice comes back as it was (not set up again over the file).
        if (!forms::readRecord(app(), program_.files().cli, c.numcliente, program_.cliente)) {
            c.attivato = 1;
            hide();
            program_.ambemp().show();
            return;
        }
        program_.ambempt().nuovodocumento(program_.cliente);
        // The customer's record only presets the box. creapdfparcella reads the box itself, so
        // what the person changes here holds for this document.
        postael.setValue(program_.cliente.postael == "1" ? forms::CheckBox::Checked
                                                         : forms::CheckBox::Unchecked);
        artic[0].setFocus();
        break;
    }
    // The rows are left as they were, unlike passoNuovo, which empties them.
    case passoRighe:
        artic[0].setFocus();
        break;
    case passoEmetti:
        emetti();
        break;
    case passoStampa:
        stampasolo(false);
        break;
    case passoProforma:
    case passoStampaProforma:
        stampasolo(true);
        break;
    case passoAnnulla:
        c.attivato = 0;
        hide();
        program_.ambemp().show();
        break;
    default:
        break;
    }
}

void Ambempx::comando_Click(int index)
{
    switch (index) {
    case comandoAnnulla:
        program_.condivisi.attivato = 0;
        hide();
        program_.ambemp().show();
        break;
    case comandoConferma:
        conferma();
        break;
    case comandoInserisci:
        inseriscirriga();
        break;
    case comandoCancella:
        cancellariga();
        break;
    case comandoScheda:
        app().doEvents();
        importascheda();
        break;
    case comandoProforma:
        app().doEvents();
        leggeproforma();
        break;
    default:
        break;
    }
}

void Ambempx::conferma()
{
    const Ambemp& scelta = program_.ambemp();
    // List positions start at 0 and codes at 1: the first regime gives code 1, and a list with
    // nothing chosen, at -1, gives 0.
    const amb::docedit::CodiciParcella codici{scelta.ivaono.listIndex() + 1,
                                              scelta.ivaspe.listIndex() + 1,
                                              scelta.ivaant.listIndex() + 1};
    // Worked out from all the rows at every confirmation, so nothing from an earlier one is
    // carried over.
    program_.totali = amb::docedit::scomponiparcella(righe(), codici, aliquote_, applicaIva_,
                                                     program_.settings());
    program_.condivisi.attivato = 0;
    hide();
    // A document that comes to zero, such as one with no amounts, goes back to the customer choice
    // and never reaches the header.
    if (program_.totali.totale() == 0) {
        program_.ambemp().show();
        return;
    }
    program_.ambempt().riepilogo(program_.totali.totale(), program_.totali.netto());
    program_.ambempt().show();
}

void Ambempx::salvaproforma()
{
    SceltaProforma& d = program_.ambemps();
    d.showModal();
    // An empty choice means the dialog was left without choosing, and nothing is written.
    if (d.scelta.empty())
        return;
    std::optional<VoceProforma> voce;
    // For "base" the entry stays unset, which is how the customer's base proforma is told from a
    // numbered one; a choice of "3" makes an entry numbered 3 with the typed description and
    // today's date.
    if (d.scelta != "base")
        voce = VoceProforma{static_cast<int>(vb::val(d.scelta)),
                            d.descrizione,
                            vb::today(program_.install()).format(),
                            {}};
    const std::string told =
        memorizzaproforma(program_.install(), program_.company, program_.condivisi.numcliente,
                          righe(), voce, d.elencata());
    if (!told.empty())
        app().msgBox(told, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
}

void Ambempx::leggeproforma()
{
    SceltaProforma& d = program_.ambempb();
    d.showModal();
    if (d.scelta.empty())
        return;
    // Element 0 of righe_ is not a document row, so the view starts at 1. The loaders write
    // through it straight into the document.
    const auto rows = std::span(righe_).subspan(1, righeNota);
    // A listed proforma is read through its entry; a null pointer means the base one, whose file
    // name is made without a number.
    if (const VoceProforma* elencata = d.elencata()) {
        const std::string told = caricaproformaelencata(
            program_.install(), program_.company, program_.condivisi.numcliente, *elencata, rows);
        if (!told.empty())
            app().msgBox(told, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    } else {
        const std::string path =
            program_.companyFile(nomeProforma(program_.condivisi.numcliente, std::nullopt));
        vb::Err err;
        if (!leggiProforma(err, path, false, rows)) {
            err.dismiss("said by the message: the proforma could not be read");
            app().msgBox("La parcella proforma selezionata non esiste oppure il file è corrotto",
                         MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        }
    }
    VScroll1_Change();
}

void Ambempx::importascheda()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    int ultima = 0;
    // Searched from the bottom, so empty rows between described ones are not filled. A description
    // that is blank once filtered and trimmed counts as none, and with no described row ultima
    // stays 0 and the entries start at row 1.
    for (int r = righeNota; r >= 1; --r)
        if (!vb::trim(amb::docedit::filtratesto(riga(r).descrizione)).empty()) {
            ultima = r;
            break;
        }
    const long cliente = program_.condivisi.numcliente;
    // The sheet is read whole first: an entry that cannot be read is said naming the file and
    // nothing of the sheet comes in (nor is it cleared after the issue).
    auto& sch = program_.files().sch;
    std::vector<RecScheda> lette(RecScheda::vociPerCliente);
    for (int i = 1; i <= RecScheda::vociPerCliente; ++i) {
        // Only Failed stops the import; with another status the entry goes on to the marcatore
        // test below.
        if (sch.read(RecScheda::record(cliente, i), lette[static_cast<size_t>(i - 1)]) ==
            vb::ReadStatus::Failed) {
            app().setMousePointer(forms::MousePointer::Default);
            forms::showArchiveError(app(), sch);
            return;
        }
    }
    int escluse = 0;
    // The marks go by position in the sheet, so those left by another customer would point at this
    // customer's entries.
    if (program_.schedaCliente != cliente)
        program_.schedaPresa.fill(false);
    program_.schedaCliente = cliente;
    for (int i = 1; i <= RecScheda::vociPerCliente; ++i) {
        const auto at = static_cast<size_t>(i - 1);
        const RecScheda& v = lette[at];
        // Kept before the marcatore test, so the whole sheet is remembered as read; togliVoci
        // rebuilds the imported row from this copy.
        program_.schedaLetta[at] = v;
        if (v.marcatore != RecScheda::voce)
            continue;
        // Each entry keeps its place in the sheet: with ultima 4 and entries 1 and 3 marked, they
        // go to rows 5 and 7 and row 6 is skipped. With ultima 150, entry 51 would need row 201
        // and is counted as left out, without being marked as taken.
        const int t = ultima + i;
        if (t > righeNota) {
            ++escluse;
            continue;
        }
        riga(t) = rigaDaScheda(v);
        program_.schedaPresa[at] = true;
    }
    app().setMousePointer(forms::MousePointer::Default);
    VScroll1_Change();
    // The current row may lie outside the visible ones, and artic has to be indexed within them.
    if (rigacorrente_ < 0 || rigacorrente_ >= visibili)
        rigacorrente_ = 0;
    artic[rigacorrente_].setFocus();
    if (escluse > 0)
        app().msgBox(std::to_string(escluse) +
                         " voci della scheda prestazioni non sono state importate: il documento "
                         "non ha più righe libere.",
                     MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
    app().doEvents();
}

} // namespace ambemp
