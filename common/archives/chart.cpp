// The chart-of-accounts invariant kept here: records 1 .. count of counters slot 6 stand in
// ascending order of their ten-character code compared by character code. creacontocli and
// insertAccount insert in place; the customer program's account proposal relies on the order
// to find the lowest free number of a ledger.

#include "common/archives/chart.h"

#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace amb::archives {

using records::CounterSlot;
using records::RecConto;

long findAccount(vb::Archive<records::RecConto>& con, long count, const std::string& code)
{
    const double wanted = vb::val(code);
    if (wanted == 0)
        return 0;
    for (long i = 1; i <= count; ++i)
        if (vb::val(con.get(i).codice) == wanted)
            return i;
    return 0;
}

bool creacontocli(CountersFile& tot, vb::Archive<records::RecConto>& con,
                  const records::RecCliente& customer, long numcli)
{
    const std::string code = vb::trim(customer.contocliente);
    long n = tot.read(CounterSlot::Conti).count;
    for (long i = 1; i <= n; ++i) {
        if (vb::trim(con.get(i).codice) == code)
            return false;
    }
    RecConto account;
    account.codice = vb::padRight(customer.contocliente, 10);
    account.descrizione = customer.ragsoc1;
    account.cliente = static_cast<int16_t>(numcli);
    // The count is raised first, under the slot's lock; the place is then found on the
    // chart as it stood.
    bool raised = tot.update(CounterSlot::Conti, [&](records::RecContatore& slot) {
        n = slot.count;
        slot.count = static_cast<int16_t>(slot.count + 1);
        return true;
    });
    if (!raised)
        return false;
    const std::string newCode = vb::toCp1252(account.codice);
    long place = n + 1;
    for (long i = 1; i <= n; ++i) {
        if (vb::toCp1252(vb::padRight(con.get(i).codice, 10)) > newCode) {
            place = i;
            break;
        }
    }
    for (long i = n; i >= place; --i)
        con.put(i + 1, con.get(i));
    con.put(place, account);
    return true;
}

bool insertAccount(CountersFile& tot, vb::Archive<records::RecConto>& con,
                   const records::RecConto& account)
{
    const std::string newCode = vb::toCp1252(vb::padRight(account.codice, 10));
    return tot.update(CounterSlot::Conti, [&](records::RecContatore& slot) {
        const long n = slot.count;
        long place = n + 1;
        for (long i = 1; i <= n; ++i) {
            if (vb::toCp1252(vb::padRight(con.get(i).codice, 10)) > newCode) {
                place = i;
                break;
            }
        }
        for (long i = n; i >= place; --i)
            if (!con.put(i + 1, con.get(i)))
                return false;
        if (!con.put(place, account))
            return false;
        slot.count = static_cast<int16_t>(n + 1);
        return true;
    });
}

long nameRecord(int group, int ledger)
{
    return ledger == 0 ? group : 99L * group + ledger;
}

} // namespace amb::archives
