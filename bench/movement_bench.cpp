// The warehouse movements at 3,000, 10,000 and 30,000 movements on 1,000 articles, each path
// beside a floor on a twin company whose files are checked byte for byte against ours before
// the timing: the posting of the movements in one batch through the warehouse writer, and the
// re-sort of the posted archive (one in ten cancelled, dates in no order) by date.

#include "bench/bench_company.h"
#include "bench/document_floor.h"
#include "bench/ours_and_floor.h"
#include "common/archives/counters_file.h"
#include "common/archives/movement_resort.h"
#include "common/archives/warehouse_movements.h"
#include "common/archives/write_guard.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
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
using amb::records::RecContatore;
using amb::records::RecMovMag;
using bench::putValue;
using bench::valueOf;

// Batch article numbers run from 1 to this. It also goes into an int16_t count and sizes the
// floor's table of kept articles.
constexpr long articleCount = 1000;

std::vector<RecMovMag> batchOf(long movements)
{
    // The seed is fixed, so a given size draws the same batch at each call within one build.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> article(1, articleCount);
    // Days stop at 28, so each month drawn gives a real date.
    std::uniform_int_distribution<int> day(1, 28);
    std::uniform_int_distribution<int> month(1, 12);
    std::vector<RecMovMag> out;
    for (long n = 1; n <= movements; ++n) {
        RecMovMag m;
        // Eight digits and the closing zero: "20240307" fills the nine bytes exactly.
        char date[9];
        std::snprintf(date, sizeof date, "2024%02d%02d", month(random), day(random));
        m.data = date;
        m.descrizione = "Movimento " + std::to_string(n);
        m.articolo = static_cast<int16_t>(article(random));
        // Quantities run from 1 to 7 and the kinds alternate. Movement 1 takes out 2 pieces (tipo
        // 1), movement 2 brings in 3 (tipo 0), movement 7 takes out 1.
        m.quantita = 1 + n % 7;
        m.tipo = static_cast<int16_t>(n % 2);
        // With this at 1 each movement also changes its article's bought or sold totals, so the
        // posting does its longer path throughout.
        m.progressivi = 1;
        m.prezzo = 2.5;
        out.push_back(m);
    }
    return out;
}

class Company
{
public:
    Company() : tot_(err_), mag_(err_), art_(err_), counters_(err_)
    {
        // ambrelo.tot is opened twice: tot_ serves the calls of the program's own archives,
        // counters_ the slot read and written by hand.
        if (!tot_.open(path("ambrelo.tot")) || !mag_.open(path("ambrelo.mag")) ||
            !art_.open(path("ambrelo.art")) || !counters_.open(path("ambrelo.tot")))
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
        // The empty archive and its zeroed slot go together: the next batch is placed by the
        // slot's count, so a count left at 3,000 would put it at record 3,001 of an empty file.
        company_.writeFile("ambrelo.mag", "");
        RecContatore slot;
        slot.count = static_cast<int16_t>(articleCount);
        company_.setSlot(CounterSlot::Articoli, slot);
        company_.setSlot(CounterSlot::MovimentiMagazzino, RecContatore{});
        // The files were replaced whole: the channels open them again.
        mag_.close();
        art_.close();
        if (!mag_.open(path("ambrelo.mag")) || !art_.open(path("ambrelo.art")))
            throw std::runtime_error("cannot open the company's files");
    }

    // The posting through the program's own writer. The commit is reached only when
    // changeMovements reports success; a failure throws before it.
    void post(const std::vector<RecMovMag>& movements)
    {
        amb::archives::MovementChange change;
        change.movements = movements;
        amb::archives::WriteGuard guard;
        if (!amb::archives::changeMovements(tot_, mag_, art_, guard, change))
            throw std::runtime_error("the movements were not posted");
        guard.commit();
    }

    // The posting by hand: under slot 11's lock the count checked against the archive's
    // limit and the bytes where the batch goes kept; each movement's article, as ours reads
    // it afresh for each movement, locked, read, its first bytes kept for a rollback, the
    // movement's effect put on its members and written back; then the movements in one run
    // and the slot with its count and its changed flag.
    void postByHand(const std::vector<RecMovMag>& movements)
    {
        // Held until the method returns, so the count read below is still the one in force when
        // the new count is written.
        const vb::FileLock slotLock = bench::lockSlot(counters_, CounterSlot::MovimentiMagazzino);
        RecContatore moved = bench::slotOf(counters_, CounterSlot::MovimentiMagazzino);
        const long count = moved.count, batch = static_cast<long>(movements.size());
        // The count is stored as int16_t. A batch of 30,000 fits an empty archive, but a second
        // one without a reset would make 60,000 and throw here.
        if (count + batch > 32767)
            throw std::runtime_error("the movements are full");
        const std::string keptMovements = mag_.file().readRun(count + 1, batch);
        // Indexed by article number, so entry 0 stays unused; an empty entry means that article
        // has not been kept yet.
        std::vector<std::string> keptArticles(articleCount + 1);
        std::string posted;
        posted.reserve(static_cast<size_t>(batch) * RecMovMag::length);
        for (const RecMovMag& m : movements) {
            posted += vb::encodeRecord(m);
            // The lock belongs to one turn of the loop: it covers the read, the change and the
            // write of this article, and is let go before the next movement.
            const vb::FileLock lock = vb::lockRecord(art_, m.articolo);
            bool exists = false;
            std::string a = art_.file().read(m.articolo, &exists);
            if (!lock.locked() || err_)
                throw std::runtime_error("cannot read the floor's article");
            // The movement is already in the posted bytes, so one that names a missing article is
            // still archived; only its effect on stock is passed over.
            if (!exists)
                continue;
            std::string& kept = keptArticles[static_cast<size_t>(m.articolo)];
            // Only the first read is kept. At an article's second movement the bytes already carry
            // the first one's effect and would no longer be those from before the batch.
            if (kept.empty())
                kept = a;
            const double q = m.quantita;
            if (m.tipo == 0) {
                // Tipo 0 brings goods in. For 3 pieces at 2.5 on a fresh article, disponibile and
                // qtaacquistata become 3 and importoacquisti 7.5.
                putValue<&RecArticolo::disponibile>(a, valueOf<&RecArticolo::disponibile>(a) + q);
                if (m.progressivi == 1) {
                    putValue<&RecArticolo::qtaacquistata>(
                        a, valueOf<&RecArticolo::qtaacquistata>(a) + q);
                    putValue<&RecArticolo::importoacquisti>(
                        a, valueOf<&RecArticolo::importoacquisti>(a) + q * m.prezzo);
                }
            } else {
                // Any other tipo takes goods out, with no stop at zero: 2 pieces at 2.5 on a fresh
                // article leave disponibile at -2, qtavenduta at 2 and importovendite at 5.
                putValue<&RecArticolo::disponibile>(a, valueOf<&RecArticolo::disponibile>(a) - q);
                if (m.progressivi == 1) {
                    putValue<&RecArticolo::qtavenduta>(a, valueOf<&RecArticolo::qtavenduta>(a) + q);
                    putValue<&RecArticolo::importovendite>(
                        a, valueOf<&RecArticolo::importovendite>(a) + q * m.prezzo);
                }
            }
            if (!art_.file().writeRun(m.articolo, a))
                throw std::runtime_error("cannot write the floor's article");
        }
        // Records are numbered from 1, so the batch starts at count + 1. It is written before the
        // slot, so the count never covers movements that are not yet in the archive.
        if (err_ || !mag_.file().writeRun(count + 1, posted))
            throw std::runtime_error("cannot write the floor's movements");
        moved.count = static_cast<int16_t>(count + batch);
        moved.changed = 1;
        if (!counters_.put(static_cast<long>(CounterSlot::MovimentiMagazzino), moved))
            throw std::runtime_error("cannot write the counters");
        // Nothing reads the kept copies afterwards; this stops the compiler from dropping the work
        // of making them, which belongs to the time measured.
        benchmark::DoNotOptimize(keptMovements.data());
        benchmark::DoNotOptimize(keptArticles.data());
    }

    // The posted archive with one movement in ten cancelled.
    void cancelSome(long movements)
    {
        // Cancels movements 10, 20, 30 and so on, 300 out of 3,000. Only the flag changes: the
        // articles' stock and the slot's count stay as posted.
        for (long n = 10; n <= movements; n += 10) {
            RecMovMag m = mag_.get(n);
            m.annullato = 1;
            if (!mag_.put(n, m))
                throw std::runtime_error("cannot cancel");
        }
    }

    amb::archives::CountersFile& tot() { return tot_; }
    vb::Archive<RecArticolo>& art() { return art_; }

private:
    // The order of these members matters: company_ gives the paths the constructor opens, and err_
    // is handed to the four channels, so both must be built before them and outlive them.
    bench::Company company_;
    vb::Err err_;
    amb::archives::CountersFile tot_;
    vb::Archive<RecMovMag> mag_;
    vb::Archive<RecArticolo> art_;
    vb::Archive<RecContatore> counters_;
};

// One batch and two separate companies, so both postings start from equal files and neither sees
// the other's writes.
struct Twins
{
    explicit Twins(long movements) : batch(batchOf(movements)) {}
    std::vector<RecMovMag> batch;
    Company ours, floor;
    bool same(std::initializer_list<const char*> names) const
    {
        for (const char* name : names) {
            vb::Err a, b;
            // A failed read counts as a difference; otherwise two unreadable files could pass as
            // equal.
            if (vb::readFile(a, ours.path(name)) != vb::readFile(b, floor.path(name)) || a || b) {
                std::fprintf(stderr, "%s: the floor's bytes are not ours\n", name);
                return false;
            }
        }
        return true;
    }
};

// Posts the batch once each way from a reset company and compares movements, articles and
// counters; a difference skips the timing. The resets are then passed as the preparation of each
// side, since every posting needs an empty archive.
void PostMovements(benchmark::State& state)
{
    Twins& t = bench::companyOf<Twins>(state.range(0));
    t.ours.reset();
    t.ours.post(t.batch);
    t.floor.reset();
    t.floor.postByHand(t.batch);
    if (!t.same({"ambrelo.mag", "ambrelo.art", "ambrelo.tot"})) {
        state.SkipWithError("the floor's posting is not ours");
        return;
    }
    bench::preparedAgainstFloor(
        state, [&] { t.ours.reset(); }, [&] { t.ours.post(t.batch); }, [&] { t.floor.reset(); },
        [&] { t.floor.postByHand(t.batch); }, state.range(0));
    state.counters["movements"] = static_cast<double>(state.range(0));
}
BENCHMARK(PostMovements)->Apply(bench::atThreeSizes)->Iterations(5);

// The re-sort's floor (bench::resortByHand): the movements in force by the number their
// date's leading digits make, equal dates in their order, into a file of its own.
std::string cancelledMovement()
{
    RecMovMag m;
    m.annullato = 1;
    return vb::encodeRecord(m);
}

// Leaves its result in floor.mag, so the caller can compare it with the archive sorted by the
// program.
void resortByHand(Company& c)
{
    RecMovMag m;
    bench::resortByHand(
        c.path("ambrelo.tot"), CounterSlot::MovimentiMagazzino, c.path("ambrelo.mag"),
        c.path("floor.$$$"), c.path("floor.mag"), RecMovMag::length, cancelledMovement(),
        [&](std::string_view bytes) {
            // Only the flag is decoded, into one record reused for all the calls, as the filter
            // needs nothing else.
            vb::decodeMembers<RecMovMag, &RecMovMag::annullato>(bytes, m);
            return m.annullato != 1;
        },
        [](std::string_view bytes) {
            double key = 0;
            // The date opens the record. Its digits are read up to the eighth or the first other
            // character: "20240307" gives 20240307, a blank date 0.
            for (size_t i = 0; i < 8 && i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
                key = key * 10 + (bytes[i] - '0');
            return key;
        },
        [](RecContatore&) {});
}

// Both sorts work on the same company, one after the other, so the posted archive is kept in
// memory and put back before each run.
void ResortMovements(benchmark::State& state)
{
    const long movements = state.range(0);
    Twins& t = bench::companyOf<Twins>(movements);
    Company& c = t.ours;
    c.reset();
    c.post(t.batch);
    c.cancelSome(movements);
    vb::Err readErr;
    const std::string posted = vb::readFile(readErr, c.path("ambrelo.mag"));
    if (readErr)
        throw std::runtime_error("cannot read the archive");
    auto putBack = [&] {
        vb::Err err;
        if (!vb::writeFile(err, c.path("ambrelo.mag"), posted))
            throw std::runtime_error("cannot put the archive back");
        // A re-sort leaves out the cancelled movements, so the full count must return with the
        // bytes. The slot is read first so that its other members are kept.
        RecContatore slot = c.tot().read(CounterSlot::MovimentiMagazzino);
        slot.count = static_cast<int16_t>(movements);
        if (!c.tot().write(CounterSlot::MovimentiMagazzino, slot))
            throw std::runtime_error("cannot write the count");
    };
    long kept = 0;
    auto ours = [&] {
        const amb::archives::Resort done = amb::archives::riordinamovimenti(
            c.tot(), c.art(), c.path("ambrelo.mag"), c.path("ambrelo.$$$"));
        if (!done)
            throw std::runtime_error("the re-sort failed");
        kept = done.kept;
    };
    putBack();
    ours();
    // Read before the next putBack, which overwrites this file with the unsorted bytes.
    const std::string sorted = vb::readFile(readErr, c.path("ambrelo.mag"));
    putBack();
    resortByHand(c);
    // The count is checked as well as the bytes: of 3,000 movements 300 were cancelled, so 2,700
    // must remain.
    if (readErr || kept != movements - movements / 10 ||
        vb::readFile(readErr, c.path("floor.mag")) != sorted) {
        state.SkipWithError("the floor's re-sorted archive is not ours");
        return;
    }
    bench::preparedAgainstFloor(
        state, putBack, ours, putBack, [&] { resortByHand(c); }, movements);
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(ResortMovements)->Apply(bench::atThreeSizes)->Iterations(5);

} // namespace
