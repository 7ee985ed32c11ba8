/*
 * Opens and closes the company's archives as one set and answers two questions over them: which
 * ledger account number is free, and whether a document still refers to a customer. Both answers
 * take their record counts from the counters file `tot`, so the archives must be open first. The
 * search yields a `Reference`, and `referenceMessage` turns it into the text shown to the user.
 */
#include "masters/ambcli/customer_files.h"

#include "common/archives/chart.h"
#include "common/archives/reference_search.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace ambcli {

using amb::records::CounterSlot;

void CustomerFiles::open(const vb::Installation& install, int company)
{
    // Builds a name such as `ambrelo.cli` in the folder of `company`; the lambda captures by
    // reference and is used only inside this call.
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    cli.open(path("cli"));
    src.open(path("src"));
    con.open(path("con"));
    fte.open(path("fte"));
    f2e.open(path("f2e"));
    ric.open(path("ric"));
    orc.open(path("orc"));
    prv.open(path("prv"));
    mag.open(path("mag"));
}

void CustomerFiles::close()
{
    tot.close();
    cli.close();
    src.close();
    con.close();
    fte.close();
    f2e.close();
    ric.close();
    orc.close();
    prv.close();
    mag.close();
}

// The `Conti` counter is passed as the length of the chart. With 05030001, 05030002 and 05030004
// in the chart, group 5 and ledger 3 give 3, the first gap.
long firstFreeAccount(CustomerFiles& files, long group, long ledger)
{
    return amb::archives::firstFreeAccount(files.con, files.tot.read(CounterSlot::Conti).count,
                                           group, ledger);
}

Reference findReference(CustomerFiles& files, long numcli)
{
    using amb::archives::Search;
    using namespace amb::records;
    auto count = [&](CounterSlot s) { return static_cast<long>(files.tot.read(s).count); };
    // Serves both invoices and receipts, since the two archives hold the same record type; it
    // reads just the customer number from the raw bytes.
    auto invoice = [&](vb::RecordBytes<RecFattura> f) {
        return f.get<&RecFattura::numcli>() == numcli;
    };
    // A movement's counterparty is the customer of an issue (a sale) and the supplier of a
    // receipt: only issues point into the customers.
    auto sale = [&](vb::RecordBytes<RecMovMag> m) {
        // Suppliers and customers are numbered separately: a movement with `tipo` 0 and
        // `anagrafica` 2 is a purchase from supplier 2 and must not block customer 2.
        return m.get<&RecMovMag::tipo>() != 0 && m.get<&RecMovMag::anagrafica>() == numcli;
    };
    // Generic because order rows and quote rows are different types that both have a `cliente`
    // field.
    auto header = [&](const auto& r) { return r.cliente == numcli; };
    Search s = amb::archives::anyRecord(files.fte, count(CounterSlot::FattureEmesse), invoice);
    Reference found = Reference::Invoice;
    // Each later search runs only while the result is still `NotFound`, so a hit and a failed read
    // both end the chain. `found` is set together with each search and therefore names the archive
    // that gave `s`.
    if (s == Search::NotFound) {
        s = amb::archives::anyRecord(files.ric, count(CounterSlot::RicevuteFiscali), invoice);
        found = Reference::Receipt;
    }
    if (s == Search::NotFound) {
        s = amb::archives::anyRecord(files.mag, count(CounterSlot::MovimentiMagazzino), sale);
        found = Reference::Movement;
    }
    if (s == Search::NotFound) {
        // An order takes a block of `recordsPerDocument` records and the counter counts documents,
        // not rows: with a count of 2, the heads tested are those of orders 1 and 2.
        s = amb::archives::anyBlockHead(files.orc, count(CounterSlot::OrdiniClienti),
                                        recordsPerDocument, header);
        found = Reference::Order;
    }
    if (s == Search::NotFound) {
        s = amb::archives::anyBlockHead(files.prv, count(CounterSlot::Preventivi),
                                        recordsPerDocument, header);
        found = Reference::Quote;
    }
    return amb::archives::searchOutcome(s, found, Reference::None, Reference::Unreadable);
}

std::string referenceMessage(Reference r)
{
    switch (r) {
    case Reference::Invoice:
        return "Sono state rilevate fatture a carico dell'anagrafica selezionata";
    case Reference::Receipt:
        return "Sono state rilevate ricevute fiscali a carico dell'anagrafica selezionata";
    case Reference::Movement:
        return "Sono stati rilevati movimenti di magazzino a carico dell'anagrafica selezionata";
    case Reference::Order:
        return "Sono stati rilevati ordini a carico dell'anagrafica selezionata";
    case Reference::Quote:
        return "Sono stati rilevati preventivi a carico dell'anagrafica selezionata";
    case Reference::None:
    case Reference::Unreadable: // said with the file by the caller
        break;
    }
    return {};
}

} // namespace ambcli
