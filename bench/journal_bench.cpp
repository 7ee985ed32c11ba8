// The journal program over 30,000 entries (one in ten cancelled) and a chart of 2,000
// accounts: the fill of the journal list, the reorder that drops the cancelled entries and
// numbers the others by date, and the look-up of an account by its code.

#include "accounting/ambgio/ambgio.h"
#include "accounting/ambgio/program.h"
#include "bench/bench_company.h"
#include "common/archives/chart.h"
#include "common/records/account.h"
#include "common/records/journal.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using amb::records::CounterSlot;

constexpr long entries = 30000;
constexpr long accounts = 2000;

std::string code(long n)
{
    std::string digits = std::to_string(n);
    return "0201" + std::string(4 - digits.size(), '0') + digits;
}

// Entries in no date order, every tenth cancelled, each on two accounts of the chart.
void putJournal(const bench::Company& company)
{
    auto gio = company.archive<amb::records::RecMovimento>("ambrelo.gio");
    for (long n = 1; n <= entries; ++n) {
        amb::records::RecMovimento m;
        m.data = "2024" + std::to_string(10 + n % 3) + std::to_string(10 + n * 7 % 19);
        m.descrizione = "MOVIMENTO " + std::to_string(n);
        m.setRiga(1, {0, code(1 + n % accounts), 10.5});
        m.setRiga(2, {1, code(1 + (n * 13) % accounts), 10.5});
        m.annullato = n % 10 == 0 ? 1 : 0;
        gio.put(n, m);
    }
}

class Journal
{
public:
    Journal()
    {
        {
            auto con = company.archive<amb::records::RecConto>("ambrelo.con");
            for (long n = 1; n <= accounts; ++n) {
                amb::records::RecConto a;
                a.codice = code(n);
                a.descrizione = "CONTO " + std::to_string(n);
                con.put(n, a);
            }
        }
        putJournal(company);
        company.setCounts(
            {{CounterSlot::Conti, accounts}, {CounterSlot::MovimentiContabili, entries}});
    }
    bench::Company company;
};

void JournalListFillOf30000(benchmark::State& state)
{
    Journal j;
    std::unique_ptr<ambgio::Program> program;
    j.company.start(program);
    for (auto _ : state)
        program->ambgio().caricagiornale();
    state.counters["righe"] = program->ambgio().righeelenco() - 1;
}
BENCHMARK(JournalListFillOf30000)->Unit(benchmark::kMillisecond);

void JournalReorderOf30000(benchmark::State& state)
{
    Journal j;
    std::unique_ptr<ambgio::Program> program;
    j.company.start(program);
    j.company.host.answerWhenShown("Confermi il riordino?", forms::MsgResult::Yes);
    for (auto _ : state) {
        state.PauseTiming();
        putJournal(j.company);
        j.company.setCounts({{CounterSlot::MovimentiContabili, entries}});
        state.ResumeTiming();
        program->ambgio().bottone[ambgio::bottoneRiordina].click();
    }
    state.counters["tenuti"] = static_cast<double>(program->contatoregio.count);
}
BENCHMARK(JournalReorderOf30000)->Unit(benchmark::kMillisecond)->Iterations(3);

void AccountLookUpAmong2000(benchmark::State& state)
{
    Journal j;
    vb::Err err;
    vb::Archive<amb::records::RecConto> con(err);
    con.open(j.company.companyFile("ambrelo.con"));
    long found = 0;
    for (auto _ : state) {
        found = amb::archives::findAccount(con, accounts, code(accounts));
        benchmark::DoNotOptimize(found);
    }
    state.counters["record"] = static_cast<double>(found);
}
BENCHMARK(AccountLookUpAmong2000)->Unit(benchmark::kMicrosecond);

} // namespace
