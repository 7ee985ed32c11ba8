/*
 * Makes a collection or payment in one call, in two stages. registraIncasso first has its caller
 * fill in dates and amounts for an invoice and stores them on the invoice's two records; it then
 * proposes the journal entry from the header just stored and hands it to postProposed, which finds
 * the chart records through proposedRows before posting. The invoice is written first, so a
 * failure in the second stage leaves the collection stored and its entry not posted. The invoice
 * and its counterpart come from one company, the settings, tables and journal from another, which
 * may be the same.
 */
#include "shell/ambdemo/demo_payments.h"

#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/archives/write_guard.h"
#include "common/payments/entry.h"
#include "common/records/account.h"
#include "common/records/customer.h"
#include "common/records/journal.h"
#include "common/records/supplier.h"
#include "platform/forms/file_error.h"
#include "platform/vb/archive.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/demo_failures.h"

namespace ambdemo {

namespace {

using amb::payments::Side;

// The customer's or supplier's name and accounts the entry window proposes the entry with.
std::optional<std::string> counterpartOf(const vb::Installation& install, Side side, int company,
                                         int16_t party, amb::payments::Counterpart& out)
{
    // Reads either kind of party: the type of record selects the archive's layout, and the two
    // member pointers select the name and account fields, which are called differently for
    // customers and suppliers. The record passed in serves as the read buffer.
    auto read = [&](auto record, const char* file, auto name, auto account) {
        vb::Err err;
        vb::Archive<decltype(record)> archive(err);
        if (auto failed = openAll(install, company, std::pair{&archive, file}))
            return failed;
        if (auto failure = readDemoRecord(archive, party, record))
            return failure;
        out = {vb::trim(record.*name), record.*account, record.contoiva};
        // Spelled out because a lambda without a declared return type needs the same type in all
        // its returns; a bare nullopt would not compile beside the failures above.
        return std::optional<std::string>{};
    };
    if (side == Side::Collections)
        return read(amb::records::RecCliente{}, "ambrelo.cli", &amb::records::RecCliente::ragsoc1,
                    &amb::records::RecCliente::contocliente);
    return read(amb::records::RecFornitore{}, "ambrelo.for", &amb::records::RecFornitore::nome,
                &amb::records::RecFornitore::contofornitore);
}

} // namespace

std::optional<std::string> DemoBooks::open(const vb::Installation& install, int company)
{
    return openAll(install, company, std::pair{&tot, "ambrelo.tot"}, std::pair{&con, "ambrelo.con"},
                   std::pair{&gio, "ambrelo.gio"});
}

std::optional<std::string> readCodeTables(const vb::Installation& install, int company,
                                          amb::archives::CodeTables& tables)
{
    const std::string tab = install.companyFile(company, "ambrelo.tab");
    if (tables.leggitabelle(tab) != amb::archives::CodeTables::ReadStatus::Ok)
        return "Non è stato possibile leggere il file " + tab;
    return std::nullopt;
}

std::optional<std::string> postProposed(DemoBooks& books,
                                        const amb::payments::ProposedEntry& proposal,
                                        const amb::payments::EntryKind& kind)
{
    // Cleared here because proposedRows leaves the rows it skips untouched; they must reach the
    // posting with no account and no amounts.
    std::array<amb::payments::PostingRow, amb::payments::entryRows> rows{};
    if (auto failed = proposedRows(books.tot, books.con, proposal, rows))
        return failed;
    amb::records::RecMovimento working;
    // The accounts are all found by now, so one missing from the chart stops the entry before
    // anything is posted.
    const auto posted = amb::payments::registramovimento(
        books.tot, books.con, books.gio, working,
        {proposal.data, proposal.descrizione, proposal.documento}, rows, kind);
    if (!posted)
        return posted.message();
    return std::nullopt;
}

std::optional<std::string>
proposedRows(amb::archives::CountersFile& tot, vb::Archive<amb::records::RecConto>& con,
             const amb::payments::ProposedEntry& proposal,
             std::array<amb::payments::PostingRow, amb::payments::entryRows>& rows)
{
    for (size_t r = 0; r < rows.size(); ++r) {
        const amb::payments::EntryRow& row = proposal.rows[r];
        const std::string code = row.cn1 + row.cn2 + row.cn3;
        // A row needs a code and at least one amount. A skipped row keeps its place, so rows[r]
        // still answers to row r of the proposal.
        if (code.empty() || (row.dare.empty() && row.avere.empty()))
            continue;
        bool illeggibile = false;
        rows[r] = {amb::payments::trovaconto(tot, con, code, illeggibile), code,
                   amb::payments::amountOf(row.dare), amb::payments::amountOf(row.avere)};
        // Tested before the account number, so that a chart that cannot be read is not reported as
        // one lacking the account.
        if (illeggibile)
            return forms::fileErrorText(con.file().err(), con.path());
        if (rows[r].account == 0)
            return "Il conto " + code + " manca nel piano dei conti " + con.path();
    }
    return std::nullopt;
}

std::optional<std::string> registraIncasso(const vb::Installation& install, Side side,
                                           int documents, int books, long n,
                                           const TypeCollection& type)
{
    const amb::payments::Variant& v = amb::payments::variant(side);
    const std::string invoicesPath = install.companyFile(documents, v.invoiceArchive);
    vb::Err err;
    vb::Archive<amb::records::RecFattura> invoices(err);
    vb::Archive<amb::records::RecFattura2> seconds(err);
    if (auto failed = openAll(install, documents, std::pair{&invoices, v.invoiceArchive},
                              std::pair{&seconds, v.secondArchive}))
        return failed;
    amb::printing::Settings settings(install, books);
    settings.caricaconfig();

    // The collection window: the typed rows stored on both records under their locks, the
    // second record put back when the header cannot be written.
    amb::payments::CollectionBoxes boxes;
    // Set inside the update below and needed after it: header is the invoice as stored, and unread
    // holds a failure that the callback's false alone could not explain.
    amb::records::RecFattura header;
    amb::archives::WriteGuard guard;
    std::optional<std::string> unread;
    const bool stored = vb::updateRecord(invoices, n, [&](amb::records::RecFattura& f) {
        type(settings, f, boxes.dver, boxes.ver);
        amb::records::RecFattura2 second;
        unread = readDemoRecord(seconds, n, second);
        if (unread)
            return false;
        // A second record of an earlier layout, or none yet, is initialised as the window does.
        if (second.marcatore != amb::records::marcatoreFattura2)
            amb::records::azzeraest(second);
        // Works on the two records in memory. Its tiva is kept in the boxes because the entry is
        // proposed from them later, and the header is copied only after this call so that it
        // includes the collection.
        const amb::payments::StoreOutcome out = amb::payments::storeCollection(
            settings, f, second, amb::payments::CollectionEntry::fromTexts(boxes.dver, boxes.ver));
        boxes.tiva = out.tiva;
        header = f;
        // The old second record must be kept before the new one overwrites it, or there would be
        // nothing to put back if the header, written after this callback, fails. When keeping it
        // fails, the put is not tried.
        return guard.keep(seconds, n) && seconds.put(n, second);
    });
    // Looked at before stored, which is false in this case too, because its message names the
    // actual cause.
    if (unread)
        return unread;
    // With no file noted in err, the invoice archive is the one named.
    if (!stored)
        return cannotWrite(err.file().empty() ? invoicesPath : err.file());
    // Both records are written, so the second one is no longer to be put back; the returns above
    // leave without this call.
    guard.commit();
    invoices.close();
    seconds.close();

    // The entry window: the entry it proposes, posted to the journal of the company in use.
    amb::payments::Counterpart counterpart;
    // The party number on the invoice belongs to the company holding the invoice, so it is looked
    // up in documents even when the entry goes to books.
    if (auto failure = counterpartOf(install, side, documents, header.numcli, counterpart))
        return failure;
    DemoBooks journal(err);
    if (auto failed = journal.open(install, books))
        return failed;
    amb::archives::CodeTables tables;
    if (auto failed = readCodeTables(install, books, tables))
        return failed;
    return postProposed(
        journal, amb::payments::proponimov(side, amb::payments::EntryTables::load(tables, side),
                                           header, counterpart, boxes, settings));
}

std::optional<std::string> registraPrimaRata(const vb::Installation& install, Side side,
                                             int company, long n, const vb::Date& date)
{
    return registraIncasso(install, side, company, company, n,
                           [&](const amb::printing::Settings&, const amb::records::RecFattura& f,
                               CollectionTexts& dates, CollectionTexts& amounts) {
                               // Only the first instalment's boxes are filled; the others stay
                               // empty. The amount comes from the invoice as the update passes it
                               // in, not from an earlier reading.
                               dates[0] = date.format();
                               amounts[0] = amb::payments::amountText(f.rata[0]);
                           });
}

} // namespace ambdemo
