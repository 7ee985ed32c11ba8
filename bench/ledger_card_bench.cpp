// The ledger card of one account over journals of 3,000, 10,000 and 30,000 entries on a chart
// of 100 accounts (the account on about one entry in fifty), its period 2024 and its
// carry-forward counted from 2023, with the other rows of each entry shown: ours beside a floor.

#include "bench/floor_records.h"
#include "bench/journal_company.h"
#include "bench/ours_and_floor.h"
#include "common/ambstis/ambstis.h"
#include "common/archives/counters_file.h"
#include "common/printing/number_format.h"
#include "common/printing/settings.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "platform/forms/application.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using amb::records::CounterSlot;

constexpr long accounts = 100;
constexpr long cardAccount = 7;

class Card
{
public:
    explicit Card(long count) : entries(count)
    {
        bench::putChart(company, accounts);
        bench::putJournal(company, entries, accounts);
        company.setCounts(
            {{CounterSlot::Conti, accounts}, {CounterSlot::MovimentiContabili, entries}});
        if (!tot.open(company.companyFile("ambrelo.tot")) ||
            !con.open(company.companyFile("ambrelo.con")))
            throw std::runtime_error("cannot open the counters or the chart");
        settings.caricaconfig();
        card = std::make_unique<amb::ambstis::Ambstis>(amb::ambstis::LedgerCardContext{
            app, company.install(), companyNumber, settings, tot, con, codconto, desconto, run});
        card->show();
        card->text1[0].setText("01/01/2024");
        card->text1[1].setText("31/12/2024");
        card->text1[2].setText("01/01/2023");
        card->regi.setValue(1);
    }
    ~Card() { card.reset(); }

    long entries;
    bench::Company company;
    forms::Application app{company.host};
    int companyNumber = 0;
    amb::printing::Settings settings{company.install(), 0};
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<amb::records::RecConto> con{err};
    std::string codconto = bench::accountCode(cardAccount);
    std::string desconto = "CONTO 7";
    amb::report::ProgramRun run = [](const std::string&) { return vb::ProcessStatus{}; };
    std::unique_ptr<amb::ambstis::Ambstis> card;
};

// The card's floor: the journal's (in runs, see FileRuns, into a buffer kept from one fill to the
// next) and the chart's bytes read once; the chart's descriptions (converted: they are shown) by
// the number of their code, the first account of a number kept, each converted on its first use;
// of each entry the ten rows' account compared with the card's as stored (read as its number by
// hand only when its bytes are not plain digits), nothing else of an entry without a row of the
// account; for one with, its date, its description when the row falls in the period and the
// other rows' accounts as the counterparts; the same sums in the same order and the card's six
// cells a row, written into the cells of the fill before (their room kept), no record copied.
// Less cannot find the rows and the carry-forward the card shows.
class CardFloor
{
public:
    CardFloor(Card& c, int decimals) : c_(c), decimals_(decimals) {}

    void fill()
    {
        vb::Err err;
        bench::FileRuns gio(c_.company.companyFile("ambrelo.gio"),
                            amb::records::RecMovimento::length, buffer_);
        const std::string con = vb::readFile(err, c_.company.companyFile("ambrelo.con"));
        if (err)
            throw std::runtime_error("cannot read the journal or the chart");
        // The first account of each code number; its description converted when first shown.
        std::unordered_map<double, std::string_view> chart;
        for (long k = 1; k <= accounts; ++k) {
            const std::string_view a = bench::recordOf(con, k, amb::records::RecConto::length);
            const double code = bench::codeByHand(a.substr(0, 10));
            if (code > 0)
                chart.emplace(code, a);
        }
        std::unordered_map<double, std::string> names;
        auto name = [&](double number) -> const std::string& {
            static const std::string none;
            if (!(number > 0))
                return none;
            auto n = names.find(number);
            if (n != names.end())
                return n->second;
            const auto a = chart.find(number);
            return names
                .emplace(number, a == chart.end()
                                     ? std::string()
                                     : vb::decodeField<amb::records::RecConto, 1>(a->second))
                .first->second;
        };
        const std::string from = "20240101", to = "20241231", carried = "20230101";
        const double account = vb::val(c_.codconto);
        const std::string stored = vb::padRight(c_.codconto, 8).substr(0, 8);
        auto plainDigits = [](std::string_view t) {
            for (const char ch : t)
                if (ch < '0' || ch > '9')
                    return false;
            return true;
        };
        // The card's account: as stored, or by its number where the bytes are not plain digits
        // or the card's code is not stored as its number reads.
        const bool plainCard = plainDigits(stored) && bench::codeByHand(stored) == account;
        auto ofCard = [&](std::string_view conto) {
            if (plainCard && conto == stored)
                return true;
            if (plainCard && plainDigits(conto))
                return false;
            return bench::codeByHand(conto) == account;
        };
        auto amount = [&](std::string& cell, double v) {
            if (v == 0)
                cell.clear();
            else
                bench::amountInto(cell, v, decimals_);
        };
        size_t used = 0;
        auto row = [&]() -> std::string* {
            if (cells_.size() < used + 6)
                cells_.resize(used + 6);
            std::string* r = &cells_[used];
            used += 6;
            for (int c = 0; c < 6; ++c)
                r[c].clear();
            return r;
        };
        double debits = 0, credits = 0, balance = 0;
        bool opened = false;
        std::string date, text;
        for (long i = 1; i <= c_.entries; ++i) {
            const std::string_view e = gio.record(i);
            bool dated = false, described = false;
            for (int k = 0; k < amb::records::righeMovimento; ++k) {
                const bench::RowByHand r = bench::rowByHand(e, k + 1);
                if (!ofCard(r.conto))
                    continue;
                if (!dated) {
                    vb::fromCp1252(e.substr(0, 8), date);
                    dated = true;
                }
                const bool debit = r.segno == 0;
                if (date < from && date >= carried) {
                    (debit ? debits : credits) += r.importo;
                    balance += debit ? r.importo : -r.importo;
                    continue;
                }
                if (date < from || date > to)
                    continue;
                if (!opened) {
                    std::string* o = row();
                    o[2] = "Riporto iniziale";
                    amount(o[3], debits);
                    amount(o[4], credits);
                    amount(o[5], balance);
                    opened = true;
                }
                std::string* c = row();
                bench::numberInto(c[0], i);
                bench::shownDateInto(c[1], date);
                if (!described) {
                    vb::fromCp1252(e.substr(8, 40), text);
                    described = true;
                }
                c[2] = text;
                amount(c[debit ? 3 : 4], r.importo);
                (debit ? debits : credits) += r.importo;
                balance += debit ? r.importo : -r.importo;
                amount(c[5], balance);
                for (int m = 0; m < amb::records::righeMovimento; ++m) {
                    const bench::RowByHand o = bench::rowByHand(e, m + 1);
                    if (m == k || o.importo == 0)
                        continue;
                    std::string* x = row();
                    std::string& cell = x[2];
                    vb::fromCp1252(o.conto, cell);
                    const std::string code = cell;
                    cell.assign(code, 0, 2).push_back('.');
                    cell.append(code, 2, 2).push_back('.');
                    cell.append(code, 4, 4).push_back(' ');
                    cell += name(bench::codeByHand(o.conto));
                    std::string& value = x[o.segno == 0 ? 3 : 4];
                    amount(value, o.importo);
                    value.insert(value.begin(), '(');
                    value.push_back(')');
                }
            }
        }
        if (opened) {
            std::string* t = row();
            t[2] = "A riportare";
            amount(t[3], debits);
            amount(t[4], credits);
        }
        cells_.resize(used);
        benchmark::DoNotOptimize(cells_.data());
    }
    const std::vector<std::string>& cells() const { return cells_; }

private:
    Card& c_;
    int decimals_;
    std::string buffer_;
    std::vector<std::string> cells_;
};

void LedgerCardOfOneAccount(benchmark::State& state)
{
    Card& c = bench::companyOf<Card>(state.range(0));
    CardFloor floor(c, amb::printing::formimporto(c.settings, 1) == "1" ? 0 : 2);
    bench::listAgainstFloor(
        state, [&] { c.card->elaboramastrino(); }, [&] { floor.fill(); },
        [&] {
            return c.card->righe() == static_cast<int>(floor.cells().size() / 6) + 1 &&
                   bench::gridShows(c.card->elenco, floor.cells(), 6);
        },
        c.entries, "entries");
    state.counters["card_rows"] = static_cast<double>(floor.cells().size() / 6);
}
BENCHMARK(LedgerCardOfOneAccount)->Apply(bench::atThreeSizes)->Iterations(9);

} // namespace
