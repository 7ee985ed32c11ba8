// The inventory's period quantity over a company of 3,000, 10,000 and 30,000 articles and as
// many warehouse movements: the sums of one pass over the movements alone, and the whole
// recalculation, each article's period quantity put under its lock; each beside a floor that
// makes the same sums, and takes the same locks, reads and writes.

#include "bench/ours_and_floor.h"
#include "common/archives/counters_file.h"
#include "common/archives/period_stock.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/installation.h"
#include "platform/vb/lock.h"
#include "platform/vb/member_numbers.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecMovMag;

class Company
{
public:
    explicit Company(long count)
        : count(count),
          root_(std::filesystem::temp_directory_path() /
                ("amb_period_bench_" + std::to_string(::getpid()) + "_" + std::to_string(count))),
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

    std::string file(const std::string& name) const { return install_.companyFile(0, name); }
    const long count;

private:
    std::filesystem::path root_;
    vb::Installation install_;
    vb::Err err_;

public:
    amb::archives::CountersFile tot;
    vb::Archive<RecArticolo> art;
    vb::Archive<RecMovMag> mag;
};

// The sums by hand: the movements read once in runs, of each its date as stored, then its
// cancelled mark, article, kind and quantity at their offsets; a load adds to its article's
// period quantity, any other movement takes from it.
void sumsFloor(Company& c, std::vector<double>& out)
{
    out.assign(static_cast<size_t>(c.count), 0.0);
    bench::FileRuns mag(c.file("ambrelo.mag"), RecMovMag::length);
    for (long m = 1; m <= c.count; ++m) {
        const std::string_view r = mag.record(m);
        const std::string_view d = r.substr(0, std::min<size_t>(8, r.size()));
        if (r.empty() || d < "20240101" || d > "20241231")
            continue;
        const long a = vb::numberAt<&RecMovMag::articolo>(r);
        if (vb::numberAt<&RecMovMag::annullato>(r) == 1 || a < 1 || a > c.count)
            continue;
        const double q = vb::numberAt<&RecMovMag::quantita>(r);
        out[static_cast<size_t>(a - 1)] += vb::numberAt<&RecMovMag::tipo>(r) == 0 ? q : -q;
    }
}

void BM_PeriodSums(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    std::vector<double> out, floor;
    bool read = true;
    bench::listAgainstFloor(
        state,
        [&] {
            read = amb::archives::quantitaperiodo(c.mag, c.count, c.count, "20240101", "20241231",
                                                  out) &&
                   read;
        },
        [&] { sumsFloor(c, floor); }, [&] { return out == floor; }, c.count, "movements");
    if (!read)
        state.SkipWithError("the movements could not be read");
}
BENCHMARK(BM_PeriodSums)->Apply(bench::atThreeSizes);

// The recalculation by hand on its own copy of the articles (`floor.art`): the counters' slot
// read, the sums as above, then for each article its record locked, read whole and written
// back whole with its period quantity put at its offset.
void recalculationFloor(Company& c, vb::Archive<RecArticolo>& art)
{
    amb::records::RecContatore slot;
    if (c.tot.read(CounterSlot::MovimentiMagazzino, slot) == vb::ReadStatus::Failed)
        throw std::runtime_error("cannot read the counters");
    std::vector<double> q;
    sumsFloor(c, q);
    std::string record;
    for (long n = 1; n <= c.count; ++n) {
        vb::FileLock lock = vb::lockRecord(art, n);
        if (!lock.locked())
            throw std::runtime_error("cannot lock the floor's articles");
        art.file().readRun(n, 1, record);
        if (record.size() != static_cast<size_t>(RecArticolo::length))
            throw std::runtime_error("cannot read the floor's articles");
        vb::putNumberAt<&RecArticolo::giacenzaperiodo>(record.data(),
                                                       q[static_cast<size_t>(n - 1)]);
        if (!art.file().writeRun(n, record))
            throw std::runtime_error("cannot write the floor's articles");
    }
}

void BM_PeriodRecalculation(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    vb::Err err;
    if (!vb::copyFile(err, c.file("ambrelo.art"), c.file("floor.art"))) {
        state.SkipWithError("cannot copy the articles for the floor");
        return;
    }
    vb::Archive<RecArticolo> floorArt(err);
    if (!floorArt.open(c.file("floor.art"))) {
        state.SkipWithError("cannot open the floor's articles");
        return;
    }
    std::string failed;
    auto ours = [&] {
        const auto r =
            amb::archives::ricalcolaperiodo(c.art, c.mag, c.tot, c.count, "20240101", "20241231");
        if (!r.ok)
            failed = r.failed;
    };
    auto floor = [&] { recalculationFloor(c, floorArt); };
    ours();
    floor();
    if (vb::readFile(err, c.file("ambrelo.art")) != vb::readFile(err, c.file("floor.art"))) {
        state.SkipWithError("the floor's articles are not the archive's");
        return;
    }
    bench::oursAgainstFloor(state, ours, floor, c.count);
    if (!failed.empty())
        state.SkipWithError(("failed on " + failed).c_str());
    state.counters["articles"] = static_cast<double>(c.count);
    state.counters["movements"] = static_cast<double>(c.count);
}
BENCHMARK(BM_PeriodRecalculation)->Apply(bench::atThreeSizes);

} // namespace
