/*
 * Gives each stored invoice of a company its entry in the journal, then writes the headings of the
 * journal book. An invoice is read with its second record and its customer or supplier, turned
 * into a proposed entry by the suite's routines, and posted under a time stamp kept in both
 * invoice and entry, which is what links the two. The issued register is worked through before the
 * received one, on the same open archives. The first failure ends the work with its message, and
 * entries posted up to then stay.
 */
#include "shell/ambdemo/demo_journal_book.h"

#include "common/archives/chart.h"
#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/archives/journal_headings.h"
#include "common/archives/rows_file.h"
#include "common/archives/unique_stamp.h"
#include "common/docedit/fee_note.h"
#include "common/invoices/ledger_proposal.h"
#include "common/payments/entry.h"
#include "common/payments/journal.h"
#include "common/printing/settings.h"
#include "common/records/account.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/records/supplier.h"
#include "platform/forms/file_error.h"
#include "platform/vb/archive.h"
#include "platform/vb/date.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_failures.h"
#include "shell/ambdemo/demo_payments.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace ambdemo {

// The invoices, their customers and suppliers, the chart and the code tables must be stored before
// this is called, since it only reads them, apart from the stamp it writes into an invoice.
// `today` dates a stamp only when an invoice's registration date can't be parsed. A second run
// adds no duplicates: a stamped invoice is looked up in the journal first.
std::optional<std::string> postDemoInvoiceEntries(const vb::Installation& install, int company,
                                                  const vb::Date& today)
{
    using amb::records::CounterSlot;
    auto path = [&](const std::string& name) { return install.companyFile(company, name); };
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecConto> con(err);
    vb::Archive<amb::records::RecMovimento> gio(err);
    vb::Archive<amb::records::RecMovMag> mag(err);
    vb::Archive<amb::records::RecCliente> cli(err);
    vb::Archive<amb::records::RecFornitore> forn(err);
    vb::Archive<amb::records::RecFattura> fte(err);
    vb::Archive<amb::records::RecFattura2> f2e(err);
    vb::Archive<amb::records::RecFattura> ftr(err);
    vb::Archive<amb::records::RecFattura2> f2r(err);
    // The list is built whole before the loop starts, so all the opens are attempted, and the
    // message names the first in list order that failed.
    for (auto [ok, name] : {std::pair{tot.open(path("ambrelo.tot")), "ambrelo.tot"},
                            std::pair{con.open(path("ambrelo.con")), "ambrelo.con"},
                            std::pair{gio.open(path("ambrelo.gio")), "ambrelo.gio"},
                            std::pair{mag.open(path("ambrelo.mag")), "ambrelo.mag"},
                            std::pair{cli.open(path("ambrelo.cli")), "ambrelo.cli"},
                            std::pair{forn.open(path("ambrelo.for")), "ambrelo.for"},
                            std::pair{fte.open(path("ambrelo.fte")), "ambrelo.fte"},
                            std::pair{f2e.open(path("ambrelo.f2e")), "ambrelo.f2e"},
                            std::pair{ftr.open(path("ambrelo.ftr")), "ambrelo.ftr"},
                            std::pair{f2r.open(path("ambrelo.f2r")), "ambrelo.f2r"}})
        if (!ok)
            return cannotWrite(err, path(name));
    amb::archives::CodeTables tables;
    if (auto failed = readCodeTables(install, company, tables))
        return failed;
    // The settings must be loaded before the issued tables, which are built from
    // `settings.generale`.
    amb::printing::Settings settings(install, company);
    settings.caricaconfig();
    const auto issuedTables = amb::invoices::InvoicePostingTables::load(tables, settings.generale);
    const auto receivedTables = amb::invoices::ReceivedPostingTables::load(tables);

    // Each invoice of a register: its stamp taken and stored, then its entry posted with it.
    auto post = [&](vb::Archive<amb::records::RecFattura>& invoices,
                    vb::Archive<amb::records::RecFattura2>& seconds,
                    bool issued) -> std::optional<std::string> {
        // Read once for the register: the loop adds entries to the journal, not invoices, so the
        // count holds until the end.
        const long count =
            tot.read(issued ? CounterSlot::FattureEmesse : CounterSlot::FattureRicevute).count;
        const std::string file = issued ? "ambrelo.fte" : "ambrelo.ftr";
        for (long n = 1; n <= count; ++n) {
            amb::records::RecFattura f;
            if (auto failure = readDemoRecord(invoices, n, f))
                return failure;
            // Deleted invoices keep their place in the register and are passed over here, as are
            // records with no customer or supplier number, which would have no accounts to post
            // to.
            if (f.eliminata == 1 || f.numcli <= 0)
                continue;
            amb::records::RecFattura2 second;
            if (auto failure = readDemoRecord(seconds, n, second))
                return failure;
            // A second record without the marker was not written as one, so it is reset before its
            // fields reach the withholdings sum and the proposal.
            if (second.marcatore != amb::records::marcatoreFattura2)
                amb::records::azzeraest(second);
            double ritenute = 0;
            for (double r : second.ritenuta)
                ritenute += r;
            // The entry takes the registration date; the issue date goes into the proposals of
            // issued documents as a separate value.
            const std::string date = vb::shownFromYmd(f.dataregistrazione);
            amb::payments::ProposedEntry proposal;
            // A fee note is posted as the fee notes post theirs, from its rows file.
            const bool feeNote = issued && f.flagparcella != 0;
            if (feeNote) {
                amb::records::RecCliente c;
                if (auto failure = readDemoRecord(cli, f.numcli, c))
                    return failure;
                // The rows file is found through the invoice's `link`, not through its record
                // number `n`.
                const std::string rowsFile =
                    path(amb::archives::rowsFileName(amb::archives::RowsKind::FeeNote, f.link));
                const std::optional<amb::archives::FeeRows> fee =
                    amb::archives::readFeeRows(err, rowsFile);
                if (!fee)
                    return cannotWrite(err, rowsFile);
                // The first two cells of a row stay text, the other three are converted to
                // numbers.
                std::vector<amb::docedit::RigaParcella> righe;
                for (const auto& cells : fee->righe)
                    righe.push_back({cells[0], cells[1], amb::archives::valvirgola(cells[2]),
                                     amb::archives::valvirgola(cells[3]),
                                     amb::archives::valvirgola(cells[4])});
                // The rows file keeps each VAT code less one.
                const auto code = [](double stored) { return static_cast<int>(stored) + 1; };
                // Totals are worked out again from the rows. The three VAT codes are shifted back
                // first: a stored 0 is passed as code 1, a stored 3 as code 4.
                const auto totals = amb::docedit::scomponiparcella(
                    righe, {code(fee->ivaono), code(fee->ivaspe), code(fee->ivaant)},
                    amb::docedit::aliquoteParcella(tables), tables.applicaIva(), settings);
                proposal = amb::invoices::proponiParcella(
                    issuedTables, {f,
                                   {c.contocliente, c.contoricavi, c.contoiva, c.contoesenti},
                                   totals,
                                   vb::trim(f.numero),
                                   vb::shownFromYmd(f.dataemissione),
                                   date,
                                   "",
                                   c.ragsoc1});
            } else if (issued) {
                amb::records::RecCliente c;
                if (auto failure = readDemoRecord(cli, f.numcli, c))
                    return failure;
                proposal = amb::invoices::proponiFattura(
                    issuedTables, {f,
                                   second,
                                   {c.contocliente, c.contoricavi, c.contoiva, c.contoesenti},
                                   false,
                                   ritenute,
                                   vb::trim(f.numero),
                                   vb::shownFromYmd(f.dataemissione),
                                   date,
                                   "",
                                   c.ragsoc1});
            } else {
                // In the received register `numcli` holds a supplier number, so it indexes the
                // suppliers' archive.
                amb::records::RecFornitore s;
                if (auto failure = readDemoRecord(forn, f.numcli, s))
                    return failure;
                proposal = amb::invoices::proponiFatturaRicevuta(
                    receivedTables,
                    {f,
                     second,
                     {s.contofornitore, s.contocosti, s.contoiva, s.contoesenti},
                     ritenute,
                     s.nome,
                     date},
                    settings);
            }
            std::array<amb::payments::PostingRow, amb::payments::entryRows> rows{};
            if (auto failed = proposedRows(tot, con, proposal, rows))
                return failed;
            // With no account on any row there is nothing to post. Leaving before the stamp is
            // taken means an unstamped invoice stays unstamped.
            if (std::all_of(rows.begin(), rows.end(),
                            [](const amb::payments::PostingRow& r) { return r.codice.empty(); }))
                continue;
            // For number 12 the text is "Fattura emessa n. 12" or "Fattura ricevuta n. 12"; a fee
            // note has its opening words replaced by `descrizioneParcella`.
            const std::string kind = issued ? "Fattura emessa n. " : "Fattura ricevuta n. ";
            const std::string text =
                (feeNote ? amb::invoices::descrizioneParcella(kind) : kind) + vb::trim(f.numero);
            // Tells the two registers apart in the journal. The search for an existing entry and
            // the posting must use the same value, or the search would miss what was posted.
            const std::string origine = issued ? "1" : "2";
            std::optional<std::string> failure;
            // Shared by both paths below. It answers only yes or no, as the stamp lock's callback
            // must, so the message is left in `failure`.
            auto entry = [&](double stamp) {
                amb::records::RecMovimento working;
                const auto posted = amb::payments::registramovimento(
                    tot, con, gio, working, {date, text, vb::trim(f.numero)}, rows,
                    amb::payments::invoiceEntry(stamp, 0, origine));
                if (!posted)
                    failure = posted.message();
                return static_cast<bool>(posted);
            };
            if (f.marcatempo != 0) {
                // A stamped invoice gets its entry unless the journal has one already.
                const auto found = amb::payments::findInvoiceEntry(tot, gio, f.marcatempo, origine);
                // Ruled out before `numero` is looked at: an unreadable journal must not pass for
                // one without the entry, which would be posted twice.
                if (found.readFailed())
                    return cannotWrite(err, found.unreadable);
                if (found.numero == 0 && !entry(f.marcatempo))
                    return failure;
                continue;
            }
            bool lockFailed = false;
            vb::Err stampErr;
            // The stamp is asked for at 9:00 on the registration date, so it follows the invoice's
            // own day rather than the moment the demo is made.
            const vb::Date when = vb::Date::parse(date).isValid() ? vb::Date::parse(date) : today;
            const bool done = amb::archives::underStampLock(
                tot, mag.file(), path, vb::dateTimeSerial(when, vb::TimeOfDay{9, 0, 0}),
                [&](double stamp) {
                    // The stamp is stored in the invoice before the entry is posted. If the
                    // posting then fails, the invoice is left stamped without an entry, a state
                    // the branch for stamped invoices completes on a later run.
                    if (!vb::updateRecord(invoices, n, [&](amb::records::RecFattura& r) {
                            r.marcatempo = stamp;
                            return true;
                        })) {
                        failure = cannotWrite(err, path(file));
                        return false;
                    }
                    return entry(stamp);
                },
                lockFailed, stampErr);
            // Looked at before `done`, because a failure inside the callback has the more precise
            // message.
            if (failure)
                return failure;
            // Here the callback reported nothing, so the trouble lay in the locking or stamping
            // itself; the counters file is named when `stampErr` holds no file.
            if (!done)
                return cannotWrite(err, stampErr.file().empty() ? path("ambrelo.tot") : stampErr.file());
        }
        return std::nullopt;
    };
    // Each register goes with its own second-records archive, and the flag must match the pair: it
    // selects the counter, the customer or supplier archive and the origin.
    if (auto failed = post(fte, f2e, true))
        return failed;
    return post(ftr, f2r, false);
}

// The headings are written last, so a failed posting leaves them untouched. Nothing is returned
// when both steps succeed.
std::optional<std::string> addDemoJournalBook(const vb::Installation& install, int company,
                                              const vb::Date& today)
{
    if (auto failed = postDemoInvoiceEntries(install, company, today))
        return failed;
    vb::Err err;
    const std::string headings = install.companyFile(company, "ambrelo.itg");
    const DemoCompany& c = demoCompany();
    // Three heading lines: the company's name, its address and city joined by a dash, and the
    // book's title with the VAT number.
    if (!amb::archives::scriviintestazionigiornale(
            err, headings,
            {c.denominazione, std::string(c.indirizzo) + " - " + c.citta,
             std::string("Libro giornale - P.IVA ") + c.partitaIva}))
        return cannotWrite(err, headings);
    return std::nullopt;
}

} // namespace ambdemo
