// The warehouse movements of a company of 30,000: the posting of 30,000 movements on 1,000
// articles in one batch through the warehouse writer, and the re-sort of an archive of 30,000
// movements (one in ten cancelled, dates in no order) by date.

#include "bench/bench_company.h"
#include "common/archives/counters_file.h"
#include "common/archives/movement_resort.h"
#include "common/archives/warehouse_movements.h"
#include "common/archives/write_guard.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecMovMag;

constexpr long movementCount = 30000;
constexpr long articleCount = 1000;

class Company
{
public:
    Company() : tot_(err_), mag_(err_), art_(err_)
    {
        if (!tot_.open(path("ambrelo.tot")) || !mag_.open(path("ambrelo.mag")) ||
            !art_.open(path("ambrelo.art")))
            throw std::runtime_error("cannot open the company's files");
    }
    std::string path(const std::string& name) const { return company_.companyFile(name); }

    // Empty movements, articleCount articles at stock 0.
    void reset()
    {
        std::string articles;
        for (long n = 1; n <= articleCount; ++n) {
            RecArticolo a;
            a.codice = "ART" + std::to_string(n);
            articles += vb::encodeRecord(a);
        }
        company_.writeFile("ambrelo.art", articles);
        company_.writeFile("ambrelo.mag", "");
        amb::records::RecContatore slot;
        slot.count = static_cast<int16_t>(articleCount);
        company_.setSlot(CounterSlot::Articoli, slot);
        company_.setSlot(CounterSlot::MovimentiMagazzino, amb::records::RecContatore{});
        // The files were replaced whole: the channels open them again.
        mag_.close();
        art_.close();
        if (!mag_.open(path("ambrelo.mag")) || !art_.open(path("ambrelo.art")))
            throw std::runtime_error("cannot open the company's files");
    }

    std::vector<RecMovMag> batch() const
    {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> article(1, articleCount);
        std::uniform_int_distribution<int> day(1, 28);
        std::uniform_int_distribution<int> month(1, 12);
        std::vector<RecMovMag> out;
        for (long n = 1; n <= movementCount; ++n) {
            RecMovMag m;
            char date[9];
            std::snprintf(date, sizeof date, "2024%02d%02d", month(random), day(random));
            m.data = date;
            m.descrizione = "Movimento " + std::to_string(n);
            m.articolo = static_cast<int16_t>(article(random));
            m.quantita = 1 + n % 7;
            m.tipo = static_cast<int16_t>(n % 2);
            m.progressivi = 1;
            m.prezzo = 2.5;
            out.push_back(m);
        }
        return out;
    }

    void post(const std::vector<RecMovMag>& movements)
    {
        amb::archives::MovementChange change;
        change.movements = movements;
        amb::archives::WriteGuard guard;
        if (!amb::archives::changeMovements(tot_, mag_, art_, guard, change))
            throw std::runtime_error("the movements were not posted");
        guard.commit();
    }

    // The posted archive with one movement in ten cancelled.
    void cancelSome()
    {
        for (long n = 10; n <= movementCount; n += 10) {
            RecMovMag m = mag_.get(n);
            m.annullato = 1;
            if (!mag_.put(n, m))
                throw std::runtime_error("cannot cancel");
        }
    }

    amb::archives::CountersFile& tot() { return tot_; }

private:
    bench::Company company_;
    vb::Err err_;
    amb::archives::CountersFile tot_;
    vb::Archive<RecMovMag> mag_;
    vb::Archive<RecArticolo> art_;
};

Company& company()
{
    static Company c;
    return c;
}

void BM_PostMovements(benchmark::State& state)
{
    Company& c = company();
    const std::vector<RecMovMag> movements = c.batch();
    for (auto _ : state) {
        state.PauseTiming();
        c.reset();
        state.ResumeTiming();
        c.post(movements);
    }
    state.counters["movements"] = static_cast<double>(movementCount);
}
BENCHMARK(BM_PostMovements)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ResortMovements(benchmark::State& state)
{
    Company& c = company();
    c.reset();
    c.post(c.batch());
    c.cancelSome();
    vb::Err readErr;
    const std::string posted = vb::readFile(readErr, c.path("ambrelo.mag"));
    if (readErr)
        throw std::runtime_error("cannot read the archive");
    long kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vb::Err err;
        if (!vb::writeFile(err, c.path("ambrelo.mag"), posted))
            throw std::runtime_error("cannot put the archive back");
        amb::records::RecContatore slot = c.tot().read(CounterSlot::MovimentiMagazzino);
        slot.count = static_cast<int16_t>(movementCount);
        if (!c.tot().write(CounterSlot::MovimentiMagazzino, slot))
            throw std::runtime_error("cannot write the count");
        state.ResumeTiming();
        const amb::archives::Resort done =
            amb::archives::riordinamovimenti(c.tot(), c.path("ambrelo.mag"), c.path("ambrelo.$$$"));
        if (!done)
            throw std::runtime_error("the re-sort failed");
        kept = done.kept;
    }
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_ResortMovements)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
