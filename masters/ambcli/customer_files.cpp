#include "masters/ambcli/customer_files.h"

#include "common/archives/chart.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace ambcli {

using amb::records::CounterSlot;

void CustomerFiles::open(const vb::Installation& install, int company)
{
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
    err.dismiss(
        "an archive that cannot be opened lists as empty and fails, said, at its first write");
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

long firstFreeAccount(CustomerFiles& files, long group, long ledger)
{
    return amb::archives::firstFreeAccount(files.con, files.tot.read(CounterSlot::Conti).count,
                                           group, ledger);
}

long findAccountByNumber(CustomerFiles& files, const std::string& code)
{
    return amb::archives::findAccount(files.con, files.tot.read(CounterSlot::Conti).count, code);
}

Reference findReference(CustomerFiles& files, long numcli)
{
    auto count = [&](CounterSlot s) { return static_cast<long>(files.tot.read(s).count); };
    for (long i = 1, n = count(CounterSlot::FattureEmesse); i <= n; ++i)
        if (files.fte.get(i).numcli == numcli)
            return Reference::Invoice;
    for (long i = 1, n = count(CounterSlot::RicevuteFiscali); i <= n; ++i)
        if (files.ric.get(i).numcli == numcli)
            return Reference::Receipt;
    // A movement's counterparty is the customer of an issue (a sale) and the supplier of a
    // receipt: only issues point into the customers.
    for (long i = 1, n = count(CounterSlot::MovimentiMagazzino); i <= n; ++i) {
        auto m = files.mag.get(i);
        if (m.tipo != 0 && m.anagrafica == numcli)
            return Reference::Movement;
    }
    for (long d = 1, n = count(CounterSlot::OrdiniClienti); d <= n; ++d)
        if (files.orc.get(amb::records::firstRecordOfDocument(d)).cliente == numcli)
            return Reference::Order;
    for (long d = 1, n = count(CounterSlot::Preventivi); d <= n; ++d)
        if (files.prv.get(amb::records::firstRecordOfDocument(d)).cliente == numcli)
            return Reference::Quote;
    return Reference::None;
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
        break;
    }
    return {};
}

} // namespace ambcli
