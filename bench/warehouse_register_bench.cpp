// The warehouse register of movements on 1,000 articles (one in ten cancelled, dates in no
// order): the list filled with every movement of 3,000, 10,000 and 30,000, and the re-sort of as
// many by date started from the register's button up to the list filled again, each beside its
// floor.

#include "bench/bench_company.h"
#include "bench/by_hand.h"
#include "bench/floor_bytes.h"
#include "bench/ours_and_floor.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"
#include "sales/ambmag/ambmag.h"
#include "sales/ambmag/program.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using amb::records::CounterSlot;

constexpr long articleCount = 1000;

// Articles 1 .. 1,000 and `movements` movements on them.
void fillRegister(bench::Company& company, long movements)
{
    {
        auto art = company.archive<amb::records::RecArticolo>("ambrelo.art");
        for (long n = 1; n <= articleCount; ++n) {
            amb::records::RecArticolo a;
            a.codice = "ART" + std::to_string(n);
            a.descrizione = "Articolo " + std::to_string(n);
            art.put(n, a);
        }
        auto mag = company.archive<amb::records::RecMovMag>("ambrelo.mag");
        std::mt19937 random(7);
        std::uniform_int_distribution<int> article(1, articleCount);
        std::uniform_int_distribution<int> day(1, 28);
        std::uniform_int_distribution<int> month(1, 12);
        for (long n = 1; n <= movements; ++n) {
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
    company.setCounts(
        {{CounterSlot::Articoli, articleCount}, {CounterSlot::MovimentiMagazzino, movements}});
}

// A register of `movements` movements with the program started on it.
struct RegisterList
{
    explicit RegisterList(long count) : movements(count)
    {
        fillRegister(company, movements);
        company.start(program);
    }
    long movements;
    bench::Company company;
    std::unique_ptr<ambmag::Program> program;
};

// The register's floor: the movements' (in runs, see FileRuns) and the articles' bytes (one run,
// its memory kept) read once;
// of each movement its cancelled flag, and of a live one its date, description, article, quantity
// and kind at their offsets (the texts converted: they are shown); each article's code and
// description converted on its first movement and kept; the register's nine cells (7 empty, 8 the
// stored date), the quantity with two decimals, written into the cells of the run before (their
// room kept), no record copied. Nothing less gives the cells the register shows.
class RegisterFloor
{
public:
    explicit RegisterFloor(RegisterList& r) : r_(r) {}

    // The cells of movements 1 .. count.
    void fill(long count)
    {
        using amb::records::RecArticolo;
        using amb::records::RecMovMag;
        bench::FileRuns mag(r_.company.companyFile("ambrelo.mag"), RecMovMag::length);
        // The articles in one run from record 1 into memory kept from one pass to the next.
        bench::FileRuns art(r_.company.companyFile("ambrelo.art"), RecArticolo::length,
                            articleBytes_, articleCount);
        art.record(1);
        seen_.assign(static_cast<size_t>(articleCount) + 1, 0);
        articles_.resize(seen_.size());
        cells_.resize(static_cast<size_t>(count) * 9);
        constexpr size_t cancelledAt = bench::offsetOf<&RecMovMag::annullato>();
        constexpr size_t articleAt = bench::offsetOf<&RecMovMag::articolo>();
        constexpr size_t quantityAt = bench::offsetOf<&RecMovMag::quantita>();
        constexpr size_t kindAt = bench::offsetOf<&RecMovMag::tipo>();
        for (long i = 1; i <= count; ++i) {
            const std::string_view m = mag.record(i);
            std::string* row = &cells_[static_cast<size_t>(i - 1) * 9];
            bench::numberInto(row[0], i);
            for (int c = 1; c < 9; ++c)
                row[c].clear();
            if (bench::numberAt<int16_t>(m, cancelledAt) == 1) {
                row[4] = "Movimento annullato";
                continue;
            }
            const auto a = bench::numberAt<int16_t>(m, articleAt);
            const bool known = a >= 1 && a <= articleCount;
            if (known && !seen_[static_cast<size_t>(a)]) {
                const std::string_view bytes = art.record(a);
                vb::fromCp1252(bytes.substr(0, 15), articles_[static_cast<size_t>(a)].first);
                vb::fromCp1252(bytes.substr(15, 40), articles_[static_cast<size_t>(a)].second);
                seen_[static_cast<size_t>(a)] = 1;
            }
            vb::fromCp1252(m.substr(0, 8), row[8]);
            bench::shownDateInto(row[1], row[8]);
            if (known) {
                row[2] = articles_[static_cast<size_t>(a)].first;
                row[3] = articles_[static_cast<size_t>(a)].second;
            }
            vb::fromCp1252(m.substr(8, 40), row[4]);
            const auto q = bench::numberAt<double>(m, quantityAt);
            if (q != 0)
                bench::amountInto(row[bench::numberAt<int16_t>(m, kindAt) == 0 ? 5 : 6], q, 2);
        }
        benchmark::DoNotOptimize(cells_.data());
    }
    const std::vector<std::string>& cells() const { return cells_; }

private:
    RegisterList& r_;
    std::string articleBytes_;
    std::vector<int> seen_;
    std::vector<std::pair<std::string, std::string>> articles_;
    std::vector<std::string> cells_;
};

void RegisterListFill(benchmark::State& state)
{
    RegisterList& r = bench::companyOf<RegisterList>(state.range(0));
    RegisterFloor floor(r);
    ambmag::Ambmag& list = r.program->ambmag();
    bench::listAgainstFloor(
        state, [&] { list.caricamovimenti(); }, [&] { floor.fill(r.movements); },
        [&] {
            return list.righeelenco() == r.movements + 1 &&
                   bench::gridShows(list.elenco, floor.cells(), 9);
        },
        r.movements, "movements");
}
BENCHMARK(RegisterListFill)->Apply(bench::atThreeSizes)->Iterations(9);

// A register of `movements` movements whose unsorted bytes are kept, to be put back before each
// re-sort; the program is started afresh for each one.
struct Resort : RegisterList
{
    explicit Resort(long count) : RegisterList(count)
    {
        program->endProgram();
        program.reset();
        company.host.answerWhenShown("Confermi il riordino?", forms::MsgResult::Yes);
        vb::Err err;
        bytes = vb::readFile(err, company.companyFile("ambrelo.mag"));
        if (err)
            throw std::runtime_error("cannot read the movements");
    }
    void putBack()
    {
        vb::Err err;
        if (!vb::writeFile(err, company.companyFile("ambrelo.mag"), bytes))
            throw std::runtime_error("cannot write the movements");
        company.setCounts({{CounterSlot::MovimentiMagazzino, movements}});
    }
    std::string bytes;
};

// The re-sort's floor: bench::resortByHand on the archive itself (the movements in force by the
// number their date's leading digits make, equal dates in their order; the work copy where ours
// keeps it), then the register's cells of the movements kept (RegisterFloor).
long resortByHand(Resort& r, RegisterFloor& list)
{
    using amb::records::RecMovMag;
    long kept = 0;
    RecMovMag cancelled;
    cancelled.annullato = 1;
    bench::resortByHand(
        r.company.companyFile("ambrelo.tot"), CounterSlot::MovimentiMagazzino,
        r.company.companyFile("ambrelo.mag"), r.company.companyFile("ambrelo.$$$"),
        r.company.companyFile("ambrelo.mag"), RecMovMag::length, vb::encodeRecord(cancelled),
        [](std::string_view bytes) {
            return vb::decodeField<RecMovMag, vb::fieldIndex<&RecMovMag::annullato>()>(bytes) != 1;
        },
        [](std::string_view bytes) {
            double key = 0;
            for (size_t i = 0; i < 8 && i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
                key = key * 10 + (bytes[i] - '0');
            return key;
        },
        [&](amb::records::RecContatore& k) { kept = k.count; });
    list.fill(kept);
    return kept;
}

// The re-sort by date from the register's button up to the list filled again, beside its floor:
// the floor must leave the same archive, count and cells.
void RegisterResort(benchmark::State& state)
{
    Resort& r = bench::companyOf<Resort>(state.range(0));
    RegisterFloor floor(r);
    const std::string mag = r.company.companyFile("ambrelo.mag");
    auto start = [&] {
        r.putBack();
        r.company.start(r.program);
    };
    auto ours = [&] { r.program->ambmag().bottone[ambmag::bottoneRiordina].click(); };
    auto stop = [&] {
        r.program->endProgram();
        r.program.reset();
        r.putBack();
    };
    long kept = 0;
    auto byHand = [&] { kept = resortByHand(r, floor); };
    vb::Err err;
    start();
    ours();
    const std::string sorted = vb::readFile(err, mag);
    const int rows = r.program->ambmag().righeelenco();
    r.putBack();
    byHand();
    const bool same = !err && vb::readFile(err, mag) == sorted && rows == kept + 1 &&
                      bench::gridShows(r.program->ambmag().elenco, floor.cells(), 9);
    stop();
    if (!same) {
        state.SkipWithError("the floor's archive or cells are not ours");
        return;
    }
    bench::pairedAgainstFloor(state, start, ours, stop, byHand, r.movements);
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(RegisterResort)->Apply(bench::atThreeSizes)->Iterations(5);

} // namespace
