#pragma once
// The journal the accounting benchmarks measure on: `entries` entries in no date order (one in
// three dated 2023, the others late in 2024, every tenth cancelled), each on two accounts of a
// chart of `accounts`, and what their floors share: the rows of an entry taken from its bytes.

#include "bench/bench_company.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "platform/vb/numbers.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace bench {

// Account n of the chart: group 02, ledger 01 and the account's four digits for the first
// 9,999, the ledger rising by one every 9,999 accounts after them.
inline std::string accountCode(long n)
{
    char code[48];
    std::snprintf(code, sizeof code, "02%02ld%04ld", 1 + (n - 1) / 9999, 1 + (n - 1) % 9999);
    return code;
}

inline void putJournal(const Company& company, long entries, long accounts)
{
    auto gio = company.archive<amb::records::RecMovimento>("ambrelo.gio");
    for (long n = 1; n <= entries; ++n) {
        amb::records::RecMovimento m;
        m.data = (n % 3 == 0 ? "2023" : "2024") + std::to_string(10 + n % 3) +
                 std::to_string(10 + n * 7 % 19);
        m.descrizione = "MOVIMENTO " + std::to_string(n);
        m.setRiga(1, {0, accountCode(1 + n % accounts), 10.5 + static_cast<double>(n % 7)});
        m.setRiga(2, {1, accountCode(1 + (n * 13) % accounts), 10.5 + static_cast<double>(n % 7)});
        m.annullato = n % 10 == 0 ? 1 : 0;
        gio.put(n, m);
    }
}

inline void putChart(const Company& company, long accounts)
{
    auto con = company.archive<amb::records::RecConto>("ambrelo.con");
    for (long n = 1; n <= accounts; ++n) {
        amb::records::RecConto a;
        a.codice = accountCode(n);
        a.descrizione = "CONTO " + std::to_string(n);
        con.put(n, a);
    }
}

// One row of an entry as a floor takes it from the entry's bytes: side, account as stored
// (8 bytes) and amount, at the offsets of the record's declaration.
struct RowByHand
{
    int16_t segno;
    std::string_view conto;
    double importo;
};
inline RowByHand rowByHand(std::string_view entry, int k)
{
    constexpr size_t first = 70, step = 18;
    const char* at = entry.data() + first + static_cast<size_t>(k - 1) * step;
    RowByHand r;
    std::memcpy(&r.segno, at, 2);
    r.conto = std::string_view(at + 2, 8);
    std::memcpy(&r.importo, at + 10, 8);
    return r;
}
// Whether a row's stored account is a code above zero, as its numeric value says: blanks then
// digits up to the end or a NUL (every code the programs write, and the empty rows) are read by
// hand, any other shape by vb::val.
inline bool accountByHand(std::string_view conto)
{
    size_t at = 0;
    while (at < conto.size() && (conto[at] == ' ' || conto[at] == '\t' || conto[at] == '\n'))
        ++at;
    bool any = false;
    for (; at < conto.size() && conto[at] != '\0'; ++at) {
        if (conto[at] < '0' || conto[at] > '9')
            return vb::val(conto) > 0;
        any = any || conto[at] != '0';
    }
    return any;
}
// The bytes of an account as the lists show it, GG.MM.CCCC, for eight plain characters.
inline std::string shownAccountByHand(std::string_view conto)
{
    std::string out;
    out.reserve(10);
    out.append(conto.substr(0, 2)).push_back('.');
    out.append(conto.substr(2, 2)).push_back('.');
    out.append(conto.substr(4, 4));
    return out;
}
inline int16_t annullatoByHand(std::string_view entry)
{
    int16_t v;
    std::memcpy(&v, entry.data() + 294, 2);
    return v;
}

} // namespace bench
