// The inventory's period quantity over a company of 30,000 articles and 30,000 warehouse
// movements: the sums of one pass over the movements alone, and the whole recalculation, each
// article's period quantity put under its lock.

#include "common/archives/counters_file.h"
#include "common/archives/period_stock.h"
#include "platform/vb/archive.h"
#include "platform/vb/installation.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecMovMag;

constexpr long count = 30000;

class Company
{
public:
    Company()
        : root_(std::filesystem::temp_directory_path() /
                ("amb_period_bench_" + std::to_string(::getpid()))),
          install_(root_.string()), tot(err_), art(err_), mag(err_)
    {
        std::filesystem::create_directories(install_.companyFolder(0));
        tot.open(install_.companyFile(0, "ambrelo.tot"));
        art.open(install_.companyFile(0, "ambrelo.art"));
        mag.open(install_.companyFile(0, "ambrelo.mag"));
        std::mt19937 random(7);
        std::uniform_int_distribution<long> article(1, count);
        std::uniform_int_distribution<int> day(1, 28);
        for (long n = 1; n <= count; ++n) {
            RecArticolo a;
            a.codice = "ART" + std::to_string(100000 + n);
            if (!art.put(n, a))
                throw std::runtime_error("cannot write the articles");
        }
        for (long m = 1; m <= count; ++m) {
            RecMovMag mov;
            const int mese = static_cast<int>(m % 12) + 1, giorno = day(random);
            mov.data = "2024" + std::string(mese < 10 ? "0" : "") + std::to_string(mese) +
                       (giorno < 10 ? "0" : "") + std::to_string(giorno);
            mov.articolo = static_cast<int16_t>(article(random));
            mov.quantita = 1 + m % 7;
            mov.tipo = m % 3 == 0 ? 1 : 0;
            mov.annullato = m % 50 == 0 ? 1 : 0;
            if (!mag.put(m, mov))
                throw std::runtime_error("cannot write the movements");
        }
        for (CounterSlot slot : {CounterSlot::Articoli, CounterSlot::MovimentiMagazzino}) {
            amb::records::RecContatore c;
            c.count = static_cast<int16_t>(count);
            if (!tot.write(slot, c))
                throw std::runtime_error("cannot write the counters");
        }
    }
    ~Company()
    {
        tot.close();
        art.close();
        mag.close();
        std::filesystem::remove_all(root_);
    }

private:
    std::filesystem::path root_;
    vb::Installation install_;
    vb::Err err_;

public:
    amb::archives::CountersFile tot;
    vb::Archive<RecArticolo> art;
    vb::Archive<RecMovMag> mag;
};

Company& company()
{
    static Company c;
    return c;
}

void BM_PeriodSums(benchmark::State& state)
{
    Company& c = company();
    std::vector<double> out;
    for (auto _ : state) {
        if (!amb::archives::quantitaperiodo(c.mag, count, count, "20240101", "20241231", out))
            state.SkipWithError("the movements could not be read");
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["movements"] = count;
}
BENCHMARK(BM_PeriodSums)->Unit(benchmark::kMillisecond);

void BM_PeriodRecalculation(benchmark::State& state)
{
    Company& c = company();
    for (auto _ : state) {
        const auto r =
            amb::archives::ricalcolaperiodo(c.art, c.mag, c.tot, count, "20240101", "20241231");
        if (!r.ok)
            state.SkipWithError(("failed on " + r.failed).c_str());
    }
    state.counters["articles"] = count;
    state.counters["movements"] = count;
}
BENCHMARK(BM_PeriodRecalculation)->Unit(benchmark::kMillisecond);

} // namespace
