/*
 * Runs the work that surrounds a stored received invoice. After a save, dopoMemorizzazione reads
 * the stored records back, gets the supplier a customer through fortocli when it has none, and
 * passes that customer to creaautofattura. It relies on the rigarc, tiporc and numregistrazione
 * that the save left in the program. mostraMovimento then picks the next window, and eliminafatftr
 * marks an invoice deleted before offering to undo its journal entry and stock movements, both
 * found by its stamp. Failures are told here, and the files' shared error is then dismissed or
 * cleared so that a later step does not take it for its own.
 */
#include "purchases/ambftr/received_posting.h"

#include "common/archives/warehouse_movements.h"
#include "common/invoices/invoice_store.h"
#include "common/invoices/self_invoice.h"
#include "common/masters/customer_copy.h"
#include "common/payments/entry.h"
#include "common/payments/journal.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "purchases/ambftr/ambftea.h"
#include "purchases/ambftr/ambftec.h"
#include "purchases/ambftr/ambftr.h"
#include "purchases/ambftr/program.h"
#include "purchases/ambftr/received_save.h"

namespace ambftr {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

bool contabilitaAttiva(Program& program)
{
    // The editor's tables say it, read once when the editor is loaded.
    Ambftea& editor = program.ambftea();
    // Loading comes first because it is what fills the tables read on the next line.
    editor.load();
    return editor.tabelle.contattiva == 1;
}

bool fortocli(Program& program, long numfor, amb::records::RecFornitore& loaded,
              amb::records::RecFornitore& supplier)
{
    ReceivedFiles& f = program.files();
    vb::Err err;
    const amb::masters::CustomerCopy copy = amb::masters::appendCustomerFromSupplier(
        err, f.tot, program.install(), program.company, supplier);
    // These two refusals have fixed texts of their own and are sorted out before the general
    // failure below, which reports a file error.
    if (copy.status == amb::masters::CustomerCopyStatus::SupplierDeleted ||
        copy.status == amb::masters::CustomerCopyStatus::ArchiveFull) {
        program.app().msgBox(copy.status == amb::masters::CustomerCopyStatus::ArchiveFull
                                 ? amb::masters::customersFullMessage
                                 : amb::masters::deletedSupplierCopyMessage,
                             MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return false;
    }
    if (!copy) {
        // The copy's own error is preferred; the files' shared one is shown only when that is
        // empty.
        forms::showFileError(program.app(), err ? err : f.err, program.companyFile("ambrelo.cli"));
        f.err.dismiss("said by the message, naming the file");
        return false;
    }
    // The customer has to be appended first, since its number is what the link stores.
    supplier.clientecopia = static_cast<int16_t>(copy.numero);
    f.err.clear();
    // Takes the supplier both as read and as changed; any status other than Written counts as a
    // failure.
    if (vb::saveRecord(f.forn, numfor, loaded, supplier) != vb::SaveStatus::Written) {
        forms::showFileError(program.app(), f.err, program.companyFile("ambrelo.for"));
        f.err.clear();
        return false;
    }
    return true;
}

bool creaautofattura(Program& program, const amb::records::RecFattura& ricevuta,
                     const amb::records::RecFattura2& ricevuta2, int16_t cliente)
{
    // The first due date is stored as ddmmyyyy: "05032024" becomes "05/03/2024". Any other length,
    // a blank date included, gives an empty string.
    const std::string scadenza = vb::trim(ricevuta.scadenza[0]);
    const std::string prima =
        scadenza.size() == 8
            ? scadenza.substr(0, 2) + "/" + scadenza.substr(2, 2) + "/" + scadenza.substr(4, 4)
            : std::string();
    const std::vector<int> righe =
        amb::invoices::righeIntegrate(ricevuta, ricevuta2, program.tabelle(), program.tiporc);
    auto [fattura, fattura2] = amb::invoices::autofattura(
        {ricevuta, ricevuta2, righe, program.tiporc, cliente, prima, ricevuta.registroiva});
    auto files = amb::invoices::InvoiceFiles::of(program);
    const auto saved = amb::invoices::creaAutofattura(
        files, fattura, fattura2, vb::today(program.install()), vb::TimeOfDay::systemNow());
    program.files().err.dismiss("said by the result's message, naming the file");
    if (!saved) {
        program.app().msgBox(saved.message(), MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return false;
    }
    // Set only once the self-invoice is stored; after a failure datainsaf keeps its earlier value.
    program.datainsaf = fattura.marcatempo;
    return true;
}

bool dopoMemorizzazione(Program& program, bool nuova)
{
    // Nothing to do counts as success. The save resets rigarc to 0 when no VAT line qualifies or
    // the person declines, but a changed invoice can still have it above 0, hence the test of
    // nuova.
    if (!nuova || program.rigarc <= 0 || program.numregistrazione <= 0)
        return true;
    ReceivedFiles& f = program.files();
    program.caricatabelle();
    const amb::records::RecFattura ricevuta = f.ftr.get(program.numregistrazione);
    amb::records::RecFattura2 ricevuta2 = f.f2r.get(program.numregistrazione);
    amb::records::inizializzaest(ricevuta2);
    const long numfor = ricevuta.numcli;
    amb::records::RecFornitore loaded = f.forn.get(numfor);
    if (f.err) {
        forms::showFileError(program.app(), f.err, program.companyFile("ambrelo.for"));
        f.err.clear();
        return false;
    }
    // loaded stays as read while supplier takes the new link, because the save in fortocli needs
    // both.
    amb::records::RecFornitore supplier = loaded;
    // A supplier already linked to a customer skips the copy. Otherwise fortocli puts the new
    // number into supplier, so the call below finds a valid customer either way.
    if (supplier.clientecopia <= 0 && !fortocli(program, numfor, loaded, supplier))
        return false;
    return creaautofattura(program, ricevuta, ricevuta2, supplier.clientecopia);
}

void mostraMovimento(Program& program, int modomovimento)
{
    if (!contabilitaAttiva(program)) {
        program.ambftr().show();
        return;
    }
    // The mode is set before the window shows, so it is already in place when the window opens.
    program.modomovimento = modomovimento;
    program.ambftec().show();
}

// The invoice is marked deleted first. From then on the result is true even if the journal entry
// or the stock movements could not be undone, as those failures are only told.
bool eliminafatftr(Program& program, long numrec, amb::records::RecFattura& loaded,
                   amb::records::RecFattura& header)
{
    forms::Application& app = program.app();
    const char* const title = "Eliminazione fattura";
    if (app.msgBox("Sei proprio sicuro?", MsgStyle::YesNo | MsgIcon::Question, title) !=
        MsgResult::Yes)
        return false;
    ReceivedFiles& f = program.files();
    app.setMousePointer(forms::MousePointer::Hourglass);
    auto files = archiviRicevute(program);
    const auto deleted = amb::invoices::eliminaFattura(files, numrec, loaded, header);
    f.err.dismiss("said by the result's message, naming the file");
    if (!deleted) {
        app.setMousePointer(forms::MousePointer::Default);
        app.msgBox(deleted.message(), MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return false;
    }
    // Set as soon as the deletion is stored, so the register is refreshed whatever happens in the
    // optional steps.
    program.aggiornaelenco = 1;
    const double stamp = header.marcatempo;
    // The stamp is the only key to the entry, so 0 skips the search; the question is not asked
    // without the ledger module.
    if (stamp != 0 && contabilitaAttiva(program) &&
        app.msgBox("Desideri eliminare anche l'eventuale movimento contabile?",
                   MsgStyle::YesNo | MsgIcon::Question, title) == MsgResult::Yes) {
        const amb::payments::FoundEntry entry =
            amb::payments::findInvoiceEntry(f.tot, f.gio, stamp, "2");
        const long found = entry.numero;
        // Tested before the number, so that an unreadable file is not reported as an invoice
        // without an entry.
        if (entry.readFailed()) {
            app.msgBox("Impossibile leggere il file " + entry.unreadable +
                           ": il movimento contabile non è stato eliminato",
                       MsgStyle::OkOnly | MsgIcon::Critical, title);
        } else if (found <= 0) {
            app.msgBox("Non è stato trovato alcun movimento contabile associato alla fattura",
                       MsgStyle::OkOnly | MsgIcon::Critical, title);
        } else {
            const auto annulled =
                amb::payments::annullamovimento(f.tot, f.con, f.gio, found, stamp);
            f.err.dismiss("said by the result's message, naming the file");
            if (annulled)
                app.msgBox("Il movimento associato alla fattura è stato eliminato. Riordinare "
                           "l'archivio dei movimenti contabili.",
                           MsgStyle::OkOnly | MsgIcon::Information, title);
            else
                app.msgBox(annulled.message("il movimento non è stato eliminato"),
                           MsgStyle::OkOnly | MsgIcon::Critical, title);
        }
    }
    // Offered whatever became of the journal entry, and also without the ledger module.
    if (stamp != 0 &&
        app.msgBox("Desideri annullare anche gli eventuali movimenti di magazzino della fattura?",
                   MsgStyle::YesNo | MsgIcon::Question, title) == MsgResult::Yes) {
        const auto undone =
            amb::archives::annullaPropri(f.tot, f.mag, f.art, movimentiRicevuta(header), true);
        f.err.dismiss("said by the result's message, naming the file");
        if (!undone)
            app.msgBox(undone.message(), MsgStyle::OkOnly | MsgIcon::Critical, title);
    }
    app.setMousePointer(forms::MousePointer::Default);
    return true;
}

} // namespace ambftr
