// The article utilities over a company of 30,000 articles and 30,000 warehouse movements: the
// stock and valuation recalculation, the rebuild and sort of the barcode index, and the barcode
// pass of the search (two records read per article) for a barcode that only the last article
// has, each also at 3,000 and 10,000 articles and beside a lean floor (below).

#include "bench/ours_and_floor.h"
#include "common/archives/article_indexes.h"
#include "common/archives/warehouse_movements.h"
#include "common/printing/number_format.h"
#include "masters/ambart/article_files.h"
#include "masters/ambart/article_utilities.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/installation.h"
#include "platform/vb/member_numbers.h"
#include "platform/vb/records.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecIndiceBar;
using amb::records::RecIndiceCod;
using amb::records::RecMovMag;

class Company
{
public:
    explicit Company(long count)
        : count_(count),
          root_(std::filesystem::temp_directory_path() /
                ("amb_article_bench_" + std::to_string(::getpid()) + "_" + std::to_string(count))),
          install_(root_.string()), files_(err_)
    {
        std::filesystem::create_directories(install_.companyFolder(0));
        files_.open(install_, 0);
        std::mt19937 random(11);
        std::uniform_int_distribution<long> article(1, count);
        std::uniform_int_distribution<int> quantity(1, 20);
        for (long n = 1; n <= count; ++n) {
            RecArticolo a;
            a.codice = "ART" + std::to_string(100000 + n);
            a.codicebarre = std::to_string(8000000000000LL + (n * 7919) % count);
            a.categoria = "0";
            a.codiceiva = 1;
            RecIndiceCod e{vb::ucase(a.codice), static_cast<int16_t>(n)};
            if (!files_.art.put(n, a) || !files_.sra.put(n, e))
                throw std::runtime_error("cannot write the articles");
        }
        for (long m = 1; m <= count; ++m) {
            RecMovMag mov;
            mov.articolo = static_cast<int16_t>(article(random));
            mov.quantita = quantity(random);
            mov.prezzo = 1.5 + static_cast<double>(m % 100) / 10;
            mov.tipo = m % 3 == 0 ? 1 : 0;
            mov.anagrafica = m % 2 == 0 ? 5 : 0;
            mov.progressivi = m % 2 == 0 ? 1 : 0; // a purchase or a sale when it names its party
            if (!files_.mag.put(m, mov))
                throw std::runtime_error("cannot write the movements");
        }
        for (CounterSlot slot : {CounterSlot::Articoli, CounterSlot::MovimentiMagazzino}) {
            amb::records::RecContatore c;
            c.count = static_cast<int16_t>(count);
            if (!files_.tot.write(slot, c))
                throw std::runtime_error("cannot write the counters");
        }
        // The files laid out again, each in one write as the floor's copy of the articles is:
        // the page cache holds a file made by thousands of small writes in small pieces, which
        // read several times slower than the same bytes written at once, and both sides are to
        // read bytes held alike.
        files_.close();
        for (const char* ext : {"art", "sra", "mag"}) {
            const std::string path = file(std::string("ambrelo.") + ext);
            const std::string bytes = vb::readFile(err_, path);
            if (err_ || !vb::writeFile(err_, path, bytes))
                throw std::runtime_error("cannot lay out " + path);
        }
        files_.open(install_, 0);
        settings_.config[1] = "1";
        settings_.config[5] = "2";
    }
    ~Company()
    {
        files_.close();
        std::filesystem::remove_all(root_);
    }
    ambart::ArticleFiles& files() { return files_; }
    const amb::printing::Settings& settings() const { return settings_; }
    std::string lastBarcode() { return vb::trim(files_.art.get(count_).codicebarre); }
    std::string file(const std::string& name) const { return install_.companyFile(0, name); }
    long count() const { return count_; }

private:
    long count_;
    std::filesystem::path root_;
    vb::Installation install_;
    vb::Err err_;
    ambart::ArticleFiles files_;
    amb::printing::Settings settings_{install_, 0};
};

// The least the recalculation can do with every article selected (the whole range, every
// category): its own copy of the articles and the movements each read once in runs
// (FileRuns); of each article its purchase price taken (the figures all start from 0: the
// company holds no order) and the ten figures it holds kept, of each movement only the six numbers the rule reads, each at its
// offset; the same rule in the same order on the same figures, each article's on a cache line of
// its own; then each article's new figures compared with the ones it held, and written only
// what ours writes, the articles whose figures change, each run of neighbours read again and
// written in one write into the copy (`floor.art`) with the figures put in. Nothing is decoded,
// read twice or written that the result does not need.
void stockFloor(Company& c)
{
    const amb::printing::Settings& s = c.settings();
    const long n = c.count();
    struct alignas(64) Figure
    {
        ambart::FigureMovimenti g;
    };
    std::vector<Figure> figures;
    std::vector<ambart::Giacenze> held;
    // An article's new figures: what its movements made, nothing ordered.
    const auto withNoOrder = [](const ambart::FigureMovimenti& m) {
        ambart::Giacenze g;
        static_cast<ambart::FigureMovimenti&>(g) = m;
        return g;
    };
    figures.reserve(static_cast<size_t>(n));
    held.reserve(static_cast<size_t>(n));
    {
        bench::FileRuns art(c.file("floor.art"), RecArticolo::length);
        for (long r = 1; r <= n; ++r) {
            const std::string_view a = art.record(r);
            ambart::Giacenze g;
            g.prezzoacquisto = vb::numberAt<&RecArticolo::prezzoacquisto>(a);
            figures.push_back({static_cast<const ambart::FigureMovimenti&>(g)});
            g.disponibile = vb::numberAt<&RecArticolo::disponibile>(a);
            g.impegnato = vb::numberAt<&RecArticolo::impegnato>(a);
            g.valoremedio = vb::numberAt<&RecArticolo::valoremedio>(a);
            g.qtaacquistata = vb::numberAt<&RecArticolo::qtaacquistata>(a);
            g.qtavenduta = vb::numberAt<&RecArticolo::qtavenduta>(a);
            g.importoacquisti = vb::numberAt<&RecArticolo::importoacquisti>(a);
            g.importovendite = vb::numberAt<&RecArticolo::importovendite>(a);
            g.ordinatoclienti = vb::numberAt<&RecArticolo::ordinatoclienti>(a);
            g.ordinatofornitori = vb::numberAt<&RecArticolo::ordinatofornitori>(a);
            held.push_back(g);
        }
    }
    bench::FileRuns mag(c.file("ambrelo.mag"), RecMovMag::length);
    RecMovMag mov;
    for (long m = 1; m <= n; ++m) {
        const std::string_view r = mag.record(m);
        mov.articolo = vb::numberAt<&RecMovMag::articolo>(r);
        mov.annullato = vb::numberAt<&RecMovMag::annullato>(r);
        if (mov.annullato != 0 || mov.articolo < 1 || mov.articolo > n)
            continue;
        mov.progressivi = vb::numberAt<&RecMovMag::progressivi>(r);
        mov.quantita = vb::numberAt<&RecMovMag::quantita>(r);
        mov.prezzo = vb::numberAt<&RecMovMag::prezzo>(r);
        mov.tipo = vb::numberAt<&RecMovMag::tipo>(r);
        ambart::applicaMovimento(figures[static_cast<size_t>(mov.articolo - 1)].g, mov, s);
    }
    vb::Err err;
    vb::RandomFile out(err, RecArticolo::length);
    if (!out.open(c.file("floor.art")))
        throw std::runtime_error("cannot open the floor's articles");
    std::string run;
    auto write = [&](long first, long last) {
        if (!out.readRun(first, last - first + 1, run) ||
            run.size() != static_cast<size_t>(last - first + 1) * RecArticolo::length)
            throw std::runtime_error("cannot read the floor's articles");
        for (long r = first; r <= last; ++r)
            ambart::scriviGiacenze(withNoOrder(figures[static_cast<size_t>(r - 1)].g),
                                   run.data() +
                                       static_cast<size_t>(r - first) * RecArticolo::length);
        if (!out.writeRun(first, run))
            throw std::runtime_error("cannot write the floor's articles");
    };
    long first = 0;
    for (long r = 1; r <= n; ++r) {
        const size_t k = static_cast<size_t>(r - 1);
        const ambart::Giacenze now = withNoOrder(figures[k].g);
        if (std::memcmp(&now, &held[k], sizeof(ambart::Giacenze)) == 0) {
            if (first != 0)
                write(first, r - 1);
            first = 0;
        } else if (first == 0) {
            first = r;
        }
    }
    if (first != 0)
        write(first, n);
}

void StockRecalculation(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    bool failed = false;
    auto ours = [&] {
        const auto result = ambart::ricalcolagiacenze(c.files(), {}, c.settings());
        failed = failed || result.failed > 0;
    };
    // Both start from the articles as made: the floor on its own copy of them.
    vb::Err err;
    if (!vb::copyFile(err, c.file("ambrelo.art"), c.file("floor.art"))) {
        state.SkipWithError("cannot copy the articles for the floor");
        return;
    }
    ours();
    stockFloor(c);
    const std::string archive = vb::readFile(err, c.file("ambrelo.art"));
    if (err || archive != vb::readFile(err, c.file("floor.art"))) {
        state.SkipWithError("the floor's articles are not the archive's");
        return;
    }
    bench::oursAgainstFloor(
        state, ours, [&] { stockFloor(c); }, c.count());
    if (failed)
        state.SkipWithError("a write failed");
    state.counters["movements"] = static_cast<double>(c.count());
    state.counters["articles"] = static_cast<double>(c.count());
}
BENCHMARK(StockRecalculation)->Apply(bench::atThreeSizes)->Iterations(9);

// A text member's bytes in a record.
template <auto member> std::string_view bytesAt(std::string_view record, size_t width)
{
    return record.substr(vb::memberOffset<member>(), width);
}

// The barcode index by hand: the articles read once in runs, of each its deletion mark and its
// barcode's 13 bytes; the entry (the barcode without its outer blanks, padded again, blank for
// a deleted article, then the record number) made in place; the entries sorted by their key's
// bytes, equal keys kept in their order, and the index written over its file in one write, as
// ours writes it (in place, not flushed to the disk).
std::string barcodeIndexFloor(Company& c, const std::string& out)
{
    const long n = c.count();
    constexpr size_t width = 13, length = RecIndiceBar::length;
    std::string entries(static_cast<size_t>(n) * length, ' ');
    bench::FileRuns art(c.file("ambrelo.art"), RecArticolo::length);
    for (long r = 1; r <= n; ++r) {
        char* e = entries.data() + static_cast<size_t>(r - 1) * length;
        const std::string_view a = art.record(r);
        if (vb::numberAt<&RecArticolo::eliminato>(a) == 0) {
            std::string_view code = bytesAt<&RecArticolo::codicebarre>(a, width);
            const size_t first = code.find_first_not_of(' ');
            code = first == std::string_view::npos
                       ? std::string_view()
                       : code.substr(first, code.find_last_not_of(' ') + 1 - first);
            std::memcpy(e, code.data(), code.size());
        }
        const auto record = static_cast<int16_t>(r);
        std::memcpy(e + width, &record, sizeof record);
    }
    std::vector<uint32_t> order(static_cast<size_t>(n));
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = static_cast<uint32_t>(k);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) {
        return std::memcmp(entries.data() + x * length, entries.data() + y * length, width) < 0;
    });
    std::string sorted;
    sorted.reserve(entries.size());
    for (uint32_t k : order)
        sorted.append(entries, k * length, length);
    vb::Err err;
    if (!vb::writeFileRange(err, out, 0, sorted))
        throw std::runtime_error("cannot write " + out);
    return sorted;
}

void BarcodeIndexRebuild(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    ambart::ArticleFiles& f = c.files();
    bool failed = false;
    auto ours = [&] {
        failed = !amb::archives::rebuildBarcodeIndex(f.art, f.srb, f.tot) || failed;
    };
    const std::string floorFile = c.file("floor.srb");
    std::string floor;
    ours();
    floor = barcodeIndexFloor(c, floorFile);
    vb::Err err;
    if (failed || vb::readFile(err, f.srb.file().path()) != floor || err) {
        state.SkipWithError("the floor's index is not the one rebuilt");
        return;
    }
    bench::oursAgainstFloor(
        state, ours, [&] { barcodeIndexFloor(c, floorFile); }, c.count());
    if (failed)
        state.SkipWithError("a write failed");
    state.counters["articles"] = static_cast<double>(c.count());
}
BENCHMARK(BarcodeIndexRebuild)->Apply(bench::atThreeSizes);

// The barcode pass by hand: the code index read once in runs and the articles' file read once
// whole; for each entry in order its article's barcode bytes, the key's width of them in upper
// case compared with the key, up to the first that matches.
long barcodeSearchFloor(Company& c, const std::string& key)
{
    vb::Err err;
    const std::string art = vb::readFile(err, c.file("ambrelo.art"));
    if (err)
        throw std::runtime_error("cannot read the articles");
    bench::FileRuns sra(c.files().sra.file().path(), RecIndiceCod::length);
    const size_t width = key.size();
    for (long i = 1; i <= c.count(); ++i) {
        const auto record = vb::numberAt<&RecIndiceCod::record>(sra.record(i));
        const std::string_view a = bench::recordOf(art, record, RecArticolo::length);
        if (a.size() < static_cast<size_t>(RecArticolo::length))
            return -1;
        const std::string_view code = bytesAt<&RecArticolo::codicebarre>(a, 13);
        if (width <= code.size() &&
            std::equal(key.begin(), key.end(), code.begin(), [](char k, char b) {
                return k == static_cast<char>(std::toupper(static_cast<unsigned char>(b)));
            }))
            return i;
    }
    return 0;
}

void BarcodeSearchPass(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    // A barcode no code begins with, held by one article only.
    const std::string key = c.lastBarcode();
    ambart::ArticleFiles& f = c.files();
    long ours = 0, floor = 0;
    auto oursPass = [&] {
        ours = amb::archives::findBarcodePrefix(f.art, f.sra, f.tot, key).value_or(-1);
    };
    auto floorPass = [&] { floor = barcodeSearchFloor(c, key); };
    oursPass();
    floorPass();
    if (ours <= 0 || floor != ours) {
        state.SkipWithError("the barcode was not found or the floor found another entry");
        return;
    }
    bench::oursAgainstFloor(state, oursPass, floorPass, c.count());
    if (ours != floor)
        state.SkipWithError("a pass found another entry");
    state.counters["articles"] = static_cast<double>(c.count());
}
BENCHMARK(BarcodeSearchPass)->Apply(bench::atThreeSizes);

} // namespace
