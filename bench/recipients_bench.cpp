// The mailing kit's recipient fill over 30,000 customers: the walk of the name index with
// every customer record read once, with no filter and with a city filter, and the main
// window's whole fill into its grid.

#include "bench/bench_company.h"
#include "common/launch/launch.h"
#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "kits/ambkmail/ambkmail.h"
#include "kits/ambkmail/program.h"
#include "kits/ambkmail/recipients.h"
#include "platform/vb/archive.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using amb::records::RecCliente;
using amb::records::RecIndice;

constexpr long customerCount = 30000;

// An installation whose company 000 holds 30,000 customers in index order, one in three in
// BERGAMO.
class Company : public bench::Company
{
public:
    Company()
    {
        installation().addCompany(0, "AZIENDA");
        {
            auto cli = archive<RecCliente>("ambrelo.cli");
            auto src = archive<RecIndice>("ambrelo.src");
            for (long n = 1; n <= customerCount; ++n) {
                RecCliente r;
                r.ragsoc1 = "CLIENTE " + std::to_string(100000 + n);
                r.indirizzo = "VIA ROMA " + std::to_string(n);
                r.citta = n % 3 == 0 ? "BERGAMO" : "MILANO";
                r.cap = "20100";
                cli.put(n, r);
                src.put(n, RecIndice{r.ragsoc1, static_cast<int16_t>(n)});
            }
        }
        setCounts({{amb::records::CounterSlot::Clienti, customerCount}});
    }
};

Company& company()
{
    static Company c;
    return c;
}

void walk(benchmark::State& state, const ambkmail::Filtri& filtri, long expected)
{
    Company& c = company();
    vb::Err err;
    vb::Archive<RecCliente> cli(err);
    vb::Archive<RecIndice> src(err);
    cli.open(c.install().companyFile(0, "ambrelo.cli"));
    src.open(c.install().companyFile(0, "ambrelo.src"));
    for (auto _ : state) {
        std::string illeggibile;
        auto rows =
            ambkmail::elaboradestinatari(src, cli, customerCount, filtri, 31999, illeggibile);
        if (!illeggibile.empty())
            state.SkipWithError(illeggibile.c_str());
        else if (static_cast<long>(rows.size()) != expected)
            state.SkipWithError("wrong number of recipients");
        benchmark::DoNotOptimize(rows);
    }
    state.counters["customers"] = static_cast<double>(customerCount);
}

void BM_RecipientWalkNoFilter(benchmark::State& state)
{
    walk(state, ambkmail::Filtri{}, customerCount);
}
BENCHMARK(BM_RecipientWalkNoFilter)->Unit(benchmark::kMillisecond);

void BM_RecipientWalkCityFilter(benchmark::State& state)
{
    ambkmail::Filtri f;
    f.citta = "berg";
    walk(state, f, customerCount / 3);
}
BENCHMARK(BM_RecipientWalkCityFilter)->Unit(benchmark::kMillisecond);

// The main window's refill button: the walk and the 30,000 rows into the grid.
void BM_RecipientListFill(benchmark::State& state)
{
    Company& c = company();
    std::unique_ptr<ambkmail::Program> program;
    c.start(program, amb::launch::kitArguments(amb::launch::readTokens(c.install()), 0),
            ambtest::Messages::Scripted);
    for (auto _ : state) {
        program->ambkmail().bottone[4].click();
        if (program->ambkmail().righeUsate() != customerCount + 1)
            state.SkipWithError("wrong number of rows");
    }
    state.counters["customers"] = static_cast<double>(customerCount);
}
BENCHMARK(BM_RecipientListFill)->Unit(benchmark::kMillisecond);

} // namespace
