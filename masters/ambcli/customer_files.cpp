// The chart-of-accounts invariant kept here: records 1 .. count of counters slot 6 stand in
// ascending order of their ten-character code (creacontocli inserts in place), which the
// account proposal (firstFreeAccount) relies on to find the lowest free number of a ledger.

#include "masters/ambcli/customer_files.h"

#include "common/archives/chart.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace ambcli {

using amb::records::CounterSlot;
using amb::records::RecConto;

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
    err.clear();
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

bool creacontocli(CustomerFiles& files, const amb::records::RecCliente& customer, long numcli)
{
    const std::string code = vb::trim(customer.contocliente);
    long n = files.tot.read(CounterSlot::Conti).count;
    for (long i = 1; i <= n; ++i) {
        if (vb::trim(files.con.get(i).codice) == code)
            return false;
    }
    RecConto account;
    account.codice = vb::padRight(customer.contocliente, 10);
    account.descrizione = customer.ragsoc1;
    account.cliente = static_cast<int16_t>(numcli);
    // The count is raised first, under the slot's lock; the place is then found on the
    // chart as it stood.
    bool raised = files.tot.update(CounterSlot::Conti, [&](amb::records::RecContatore& slot) {
        n = slot.count;
        slot.count = static_cast<int16_t>(slot.count + 1);
        return true;
    });
    if (!raised)
        return false;
    const std::string newCode = vb::toCp1252(account.codice);
    long place = n + 1;
    for (long i = 1; i <= n; ++i) {
        if (vb::toCp1252(vb::padRight(files.con.get(i).codice, 10)) > newCode) {
            place = i;
            break;
        }
    }
    for (long i = n; i >= place; --i)
        if (!files.con.put(i + 1, files.con.get(i)))
            return false;
    return files.con.put(place, account);
}

long firstFreeAccount(CustomerFiles& files, long group, long ledger)
{
    long n = files.tot.read(CounterSlot::Conti).count;
    if (n <= 0)
        return 1;
    long last = 0;
    for (long i = 1; i <= n; ++i) {
        std::string code = files.con.get(i).codice;
        if (static_cast<long>(vb::val(vb::mid(code, 1, 2))) != group ||
            static_cast<long>(vb::val(vb::mid(code, 3, 2))) != ledger)
            continue;
        long a = static_cast<long>(vb::val(vb::mid(code, 5, 4)));
        if (a > last + 1)
            return last + 1;
        last = a;
    }
    return last + 1;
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
