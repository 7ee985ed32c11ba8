// Loading the stored-articles list of the row editors from a company of 30,000 articles (one
// in fifty deleted, codes written out of order so that the sorted list has work to do): the
// blocks of twenty records read and the entries built, then the same put into a sorted list.

#include "common/archives/counters_file.h"
#include "common/docedit/stored_articles.h"
#include "common/records/article.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/installation.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using amb::records::CounterSlot;
using amb::records::RecArticolo;

constexpr long articleCount = 30000;

class Company
{
public:
    Company()
        : root_(std::filesystem::temp_directory_path() /
                ("amb_stored_articles_bench_" + std::to_string(::getpid()))),
          install_(root_.string()), art_(err_), tot_(err_),
          blocks_(err_, amb::docedit::articleBlockLength)
    {
        std::filesystem::create_directories(install_.companyFolder(0));
        const std::string path = install_.companyFile(0, "ambrelo.art");
        if (!art_.open(path) || !tot_.open(install_.companyFile(0, "ambrelo.tot")))
            throw std::runtime_error("cannot open the archives");
        for (long n = 1; n <= articleCount; ++n) {
            RecArticolo a;
            a.codice = "ART" + std::to_string(100000 + (n * 7919) % articleCount);
            a.descrizione = "Articolo di prova numero " + std::to_string(n);
            a.eliminato = n % 50 == 0 ? 1 : 0;
            if (!art_.put(n, a))
                throw std::runtime_error("cannot write the articles");
        }
        amb::records::RecContatore c;
        c.count = static_cast<int16_t>(articleCount);
        if (!tot_.write(CounterSlot::Articoli, c) || !blocks_.open(path))
            throw std::runtime_error("cannot write the counters");
    }
    ~Company()
    {
        art_.close();
        blocks_.close();
        tot_.close();
        std::filesystem::remove_all(root_);
    }
    vb::RandomFile& blocks() { return blocks_; }
    amb::archives::CountersFile& tot() { return tot_; }

private:
    std::filesystem::path root_;
    vb::Installation install_;
    vb::Err err_;
    vb::Archive<RecArticolo> art_;
    amb::archives::CountersFile tot_;
    vb::RandomFile blocks_;
};

Company& company()
{
    static Company c;
    return c;
}

void StoredArticleEntries(benchmark::State& state)
{
    Company& c = company();
    size_t listed = 0;
    for (auto _ : state) {
        const auto entries = amb::docedit::storedArticleEntries(c.blocks(), c.tot());
        listed = entries.size();
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["articles"] = articleCount;
    state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(StoredArticleEntries)->Unit(benchmark::kMillisecond);

void StoredArticlesIntoSortedList(benchmark::State& state)
{
    Company& c = company();
    ambtest::HeadlessHost host;
    forms::Application app(host);
    forms::Form form(app, "ambproc", {0, 0, 15000, 9000});
    forms::ListBox list(form, "List1");
    list.setSorted(true);
    for (auto _ : state)
        amb::docedit::caricaarticoli(list, c.blocks(), c.tot());
    if (list.listCount() != articleCount - articleCount / 50)
        state.SkipWithError("the list does not hold every article in use");
    state.counters["articles"] = articleCount;
    state.counters["listed"] = list.listCount();
}
BENCHMARK(StoredArticlesIntoSortedList)->Unit(benchmark::kMillisecond);

} // namespace
