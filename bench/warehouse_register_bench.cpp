// The warehouse register of a company of 30,000 movements on 1,000 articles (one in ten
// cancelled, dates in no order): the list filled with every movement, and the re-sort of the
// archive by date started from the register's button, up to the list filled again.

#include "bench/bench_company.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "platform/vb/files.h"
#include "sales/ambmag/ambmag.h"
#include "sales/ambmag/program.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using amb::records::CounterSlot;

constexpr long movementCount = 30000;
constexpr long articleCount = 1000;

// The company is made once; `movements` keeps the unsorted archive to put back before each
// re-sort.
struct Register
{
    bench::Company company;
    std::string movements;
};

Register& company()
{
    static Register r;
    static const bool filled = [](Register* made) {
        {
            auto art = made->company.archive<amb::records::RecArticolo>("ambrelo.art");
            for (long n = 1; n <= articleCount; ++n) {
                amb::records::RecArticolo a;
                a.codice = "ART" + std::to_string(n);
                a.descrizione = "Articolo " + std::to_string(n);
                art.put(n, a);
            }
            auto mag = made->company.archive<amb::records::RecMovMag>("ambrelo.mag");
            std::mt19937 random(7);
            std::uniform_int_distribution<int> article(1, articleCount);
            std::uniform_int_distribution<int> day(1, 28);
            std::uniform_int_distribution<int> month(1, 12);
            for (long n = 1; n <= movementCount; ++n) {
                amb::records::RecMovMag m;
                char date[9];
                std::snprintf(date, sizeof date, "2024%02d%02d", month(random), day(random));
                m.data = date;
                m.descrizione = "Movimento " + std::to_string(n);
                m.articolo = static_cast<int16_t>(article(random));
                m.quantita = static_cast<double>(1 + n % 7);
                m.tipo = static_cast<int16_t>(n % 2);
                m.annullato = n % 10 == 0 ? 1 : 0;
                mag.put(n, m);
            }
        }
        made->company.setCounts({{CounterSlot::Articoli, articleCount},
                                 {CounterSlot::MovimentiMagazzino, movementCount}});
        vb::Err err;
        made->movements = vb::readFile(err, made->company.companyFile("ambrelo.mag"));
        if (made->movements.size() !=
            static_cast<size_t>(movementCount * amb::records::RecMovMag::length))
            throw std::runtime_error("cannot read the movements");
        return true;
    }(&r);
    (void)filled;
    return r;
}

// The unsorted archive and its count put back.
void putBack(Register& r)
{
    vb::Err err;
    if (!vb::writeFile(err, r.company.companyFile("ambrelo.mag"), r.movements))
        throw std::runtime_error("cannot write the movements");
    r.company.setCounts({{CounterSlot::MovimentiMagazzino, movementCount}});
}

void BM_RegisterFillOf30000(benchmark::State& state)
{
    Register& r = company();
    std::unique_ptr<ambmag::Program> program;
    r.company.start(program);
    int rows = 0;
    for (auto _ : state) {
        program->ambmag().caricamovimenti();
        rows = program->ambmag().righeelenco();
    }
    state.counters["rows"] = rows - 1;
    std::printf("the register lists %d of %ld movements\n", rows - 1, movementCount);
    program->endProgram();
}
BENCHMARK(BM_RegisterFillOf30000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RegisterResortOf30000(benchmark::State& state)
{
    Register& r = company();
    r.company.host.answerWhenShown("Confermi il riordino?", forms::MsgResult::Yes);
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        putBack(r);
        std::unique_ptr<ambmag::Program> program;
        r.company.start(program);
        state.ResumeTiming();
        program->ambmag().bottone[ambmag::bottoneRiordina].click();
        state.PauseTiming();
        rows = program->ambmag().righeelenco();
        program->endProgram();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows - 1;
    std::printf("re-sorted %ld movements, one in ten cancelled: %d listed after\n", movementCount,
                rows - 1);
}
BENCHMARK(BM_RegisterResortOf30000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
