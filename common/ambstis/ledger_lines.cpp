/*
 * Fills all the ledgers asked for in one pass over the journal: a row's code is looked up by
 * number among the accounts, and a match updates that account's totals and, inside the period,
 * appends its lines. The lines are views into one store of texts that the accounts share, so the
 * store must not move a string once a line points at it. With a cut, a prefix-sum tree over the
 * accounts gives the row a line would fall on, and a line past the cut is counted without being
 * built.
 */
#include "common/ambstis/ledger_lines.h"

#include "common/archives/account_code.h"
#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <deque>
#include <unordered_map>

namespace amb::ambstis {

// Each entry with lines once (its date, description and document one after the other), each
// counterpart's text once by its code as stored.
struct LedgerTexts
{
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // A deque, since adding at the back leaves the earlier strings where they are; a vector would
    // move them as it grows and leave the lines' views dangling.
    std::deque<std::string> voci;
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> contropartite;
};

namespace {

// The rows the accounts before a given one take, as their lines come in any order: a sum over
// the accounts in their order, updated and asked in log(accounts) steps.
class RowsBefore
{
public:
    explicit RowsBefore(size_t accounts) : tree_(accounts + 1, 0) {}
    void add(size_t account, long rows)
    {
        // A Fenwick tree numbered from 1, where i & (~i + 1) is the lowest set bit of i. With 3
        // accounts, account 0 adds to nodes 1 and 2, and before(2) reads node 2 alone.
        for (size_t i = account + 1; i < tree_.size(); i += i & (~i + 1))
            tree_[i] += rows;
    }
    long before(size_t account) const
    {
        long sum = 0;
        for (size_t i = account; i > 0; i -= i & (~i + 1))
            sum += tree_[i];
        return sum;
    }

private:
    std::vector<long> tree_;
};

} // namespace

bool ledgerLines(vb::Archive<records::RecMovimento>& gio, long count, const LedgerPeriod& periodo,
                 bool regi, const std::function<std::string(const std::string&)>& descrizione,
                 std::vector<AccountLedger>& conti, const LedgerCut& cut)
{
    using records::RecMovimento;
    const auto testi = std::make_shared<LedgerTexts>();
    // Each account by the number its code reads as; two records of one number both get lines.
    std::unordered_multimap<double, size_t> byNumber;
    for (size_t j = 0; j < conti.size(); ++j) {
        AccountLedger& a = conti[j];
        // Lines left from an earlier pass must go, because replacing testi below may free the
        // strings they point at.
        a.righe.clear();
        a.totdare = a.totavere = a.saldo = 0;
        a.troncato = false;
        a.testi = testi;
        // "05010001" and "5010001" both read as 5010001 and match the same rows; a code that reads
        // as 0 gets no line.
        const double n = vb::val(a.codice);
        if (n > 0)
            byNumber.emplace(n, j);
    }
    const bool tagliate = cut.righe != LONG_MAX;
    RowsBefore rows(tagliate ? conti.size() : 0);
    std::vector<long> counted(tagliate ? conti.size() : 0, 0); // lines, built or not
    // Whether account j's next line falls inside the cut; counts it either way.
    auto inside = [&](size_t j) {
        if (!tagliate)
            return true;
        if (counted[j] == 0)
            rows.add(j, cut.dopoConto);
        // With dopoConto 2, an account 0 of 5 lines takes 7 rows, so account 1 starts at row 8
        // and, with righe 10, its third line is the last inside. Lines of earlier accounts met
        // later in the journal only push this row further down, so a line refused here would not
        // have fitted in the end either.
        const bool in = 1 + rows.before(j) + counted[j] <= cut.righe;
        ++counted[j];
        rows.add(j, 1);
        if (!in)
            conti[j].troncato = true;
        return in;
    };
    auto counterpart = [&](std::string_view stored) -> std::string_view {
        // descrizione is called once for each distinct code. The map keeps its elements in place
        // as it grows, so the view returned stays good.
        auto it = testi->contropartite.find(stored);
        if (it == testi->contropartite.end()) {
            const std::string code = vb::fromCp1252(stored);
            it = testi->contropartite
                     .emplace(std::string(stored),
                              amb::archives::contomostrato(code) + " " + descrizione(code))
                     .first;
        }
        return it->second;
    };
    static constexpr std::string_view riporto = "Riporto iniziale";
    const bool read = vb::scan(gio, 1, count, [&](long i, vb::RecordBytes<RecMovimento> e) {
        if (e.empty() || !records::movimentoInVigore(e.get<&RecMovimento::annullato>()))
            return;
        const records::RigheMovimento righe(e.bytes());
        std::string d;
        bool letta = false;
        std::string_view data, testo, documento;
        bool decodificata = false;
        for (int k = 1; k <= records::righeMovimento; ++k) {
            const records::RigheMovimento::Riga& r = righe.riga(k);
            if (r.codice <= 0)
                continue;
            auto [first, last] = byNumber.equal_range(r.codice);
            for (auto it = first; it != last; ++it) {
                const size_t j = it->second;
                AccountLedger& a = conti[j];
                if (!letta) {
                    d = e.get<&RecMovimento::data>();
                    letta = true;
                }
                const bool debit = r.segno == 0;
                // Dates as "yyyymmdd" compare as text in date order. A carried-forward row that
                // comes in the journal after the period's first row gets no line and is not in the
                // opening line; it shows only in the balances after it.
                if (d < periodo.dal) {
                    if (d < periodo.riportoDal)
                        continue;
                    (debit ? a.totdare : a.totavere) += r.importo;
                    a.saldo += debit ? r.importo : -r.importo;
                    continue;
                }
                if (d > periodo.al)
                    continue;
                // With a cut the opening line may have been counted but not built, so an empty
                // righe would not tell that its turn has passed.
                const bool opening = tagliate ? counted[j] == 0 : a.righe.empty();
                if (opening && inside(j)) {
                    LedgerLine o;
                    o.tipo = LedgerLineKind::Riporto;
                    o.descrizione = riporto;
                    o.totdare = a.totdare;
                    o.totavere = a.totavere;
                    o.saldo = a.saldo;
                    a.righe.push_back(o);
                }
                (debit ? a.totdare : a.totavere) += r.importo;
                a.saldo += debit ? r.importo : -r.importo;
                const bool built = inside(j);
                if (built && !decodificata) {
                    std::string& v = testi->voci.emplace_back(d);
                    v += e.get<&RecMovimento::descrizione>();
                    const size_t doc = v.size();
                    v += e.get<&RecMovimento::documento>();
                    // The views are taken after the last append, which may still have moved the
                    // string's characters.
                    data = std::string_view(v).substr(0, d.size());
                    testo = std::string_view(v).substr(d.size(), doc - d.size());
                    documento = std::string_view(v).substr(doc);
                    decodificata = true;
                }
                LedgerLine m;
                if (built) {
                    m.registrazione = i;
                    m.data = data;
                    m.descrizione = testo;
                    m.documento = documento;
                    m.dare = debit;
                    m.importo = r.importo;
                    m.totdare = a.totdare;
                    m.totavere = a.totavere;
                    m.saldo = a.saldo;
                    a.righe.push_back(m);
                }
                if (!regi)
                    continue;
                // Past the cut the counterpart lines are only counted.
                for (int o = 1; o <= records::righeMovimento; ++o) {
                    const records::RigheMovimento::Riga& c = righe.riga(o);
                    // inside(j) must come before !built, because it also counts the line. An
                    // account on two rows of one entry gets two movements, each with the other row
                    // as its counterpart.
                    if (o == k || c.importo == 0 || !inside(j) || !built)
                        continue;
                    LedgerLine cp = m;
                    cp.tipo = LedgerLineKind::Contropartita;
                    cp.descrizione = counterpart(c.conto);
                    cp.documento = {};
                    cp.dare = c.segno == 0;
                    cp.importo = c.importo;
                    a.righe.push_back(cp);
                }
            }
        }
    });
    return read && !gio.file().err();
}

} // namespace amb::ambstis
