// The article utilities over a company of 30,000 articles and 30,000 warehouse movements: the
// stock and valuation recalculation (two passes, one random read and write of the article per
// movement), the rebuild and sort of the barcode index, and the barcode pass of the search
// (two records read per article) for a barcode that only the last article has.

#include "common/archives/article_indexes.h"
#include "masters/ambart/article_files.h"
#include "masters/ambart/article_utilities.h"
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
using amb::records::RecIndiceCod;
using amb::records::RecMovMag;

constexpr long articleCount = 30000;
constexpr long movementCount = 30000;

class Company
{
public:
    Company()
        : root_(std::filesystem::temp_directory_path() /
                ("amb_article_bench_" + std::to_string(::getpid()))),
          install_(root_.string()), files_(err_)
    {
        std::filesystem::create_directories(install_.companyFolder(0));
        files_.open(install_, 0);
        std::mt19937 random(11);
        std::uniform_int_distribution<long> article(1, articleCount);
        std::uniform_int_distribution<int> quantity(1, 20);
        for (long n = 1; n <= articleCount; ++n) {
            RecArticolo a;
            a.codice = "ART" + std::to_string(100000 + n);
            a.codicebarre = std::to_string(8000000000000LL + (n * 7919) % articleCount);
            a.categoria = "0";
            a.codiceiva = 1;
            RecIndiceCod e{vb::ucase(a.codice), static_cast<int16_t>(n)};
            if (!files_.art.put(n, a) || !files_.sra.put(n, e))
                throw std::runtime_error("cannot write the articles");
        }
        for (long m = 1; m <= movementCount; ++m) {
            RecMovMag mov;
            mov.articolo = static_cast<int16_t>(article(random));
            mov.quantita = quantity(random);
            mov.prezzo = 1.5 + static_cast<double>(m % 100) / 10;
            mov.tipo = m % 3 == 0 ? 1 : 0;
            mov.anagrafica = m % 2 == 0 ? 5 : 0;
            if (!files_.mag.put(m, mov))
                throw std::runtime_error("cannot write the movements");
        }
        for (auto [slot, count] : {std::pair{CounterSlot::Articoli, articleCount},
                                   std::pair{CounterSlot::MovimentiMagazzino, movementCount}}) {
            amb::records::RecContatore c;
            c.count = static_cast<int16_t>(count);
            if (!files_.tot.write(slot, c))
                throw std::runtime_error("cannot write the counters");
        }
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
    std::string lastBarcode() { return vb::trim(files_.art.get(articleCount).codicebarre); }

private:
    std::filesystem::path root_;
    vb::Installation install_;
    vb::Err err_;
    ambart::ArticleFiles files_;
    amb::printing::Settings settings_{install_, 0};
};

Company& company()
{
    static Company c;
    return c;
}

void StockRecalculation(benchmark::State& state)
{
    Company& c = company();
    for (auto _ : state) {
        const auto result = ambart::ricalcolagiacenze(c.files(), {}, c.settings());
        if (result.failed > 0)
            state.SkipWithError("a write failed");
        benchmark::DoNotOptimize(result.written);
    }
    state.counters["movements"] = movementCount;
    state.counters["articles"] = articleCount;
}
BENCHMARK(StockRecalculation)->Unit(benchmark::kMillisecond);

void BarcodeIndexRebuild(benchmark::State& state)
{
    Company& c = company();
    ambart::ArticleFiles& f = c.files();
    for (auto _ : state)
        if (!amb::archives::rebuildBarcodeIndex(f.art, f.srb, f.tot))
            state.SkipWithError("a write failed");
    state.counters["articles"] = articleCount;
}
BENCHMARK(BarcodeIndexRebuild)->Unit(benchmark::kMillisecond);

void BarcodeSearchPass(benchmark::State& state)
{
    Company& c = company();
    // A barcode no code begins with, held by one article only.
    const std::string key = c.lastBarcode();
    for (auto _ : state) {
        ambart::ArticleFiles& f = c.files();
        const long at = amb::archives::findBarcodePrefix(f.art, f.sra, f.tot, key);
        if (at == 0)
            state.SkipWithError("the barcode was not found");
        benchmark::DoNotOptimize(at);
    }
    state.counters["articles"] = articleCount;
}
BENCHMARK(BarcodeSearchPass)->Unit(benchmark::kMillisecond);

} // namespace
