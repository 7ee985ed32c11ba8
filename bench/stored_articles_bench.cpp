// Loading the stored-articles list of the row editors from a company of 30,000 articles (one
// in fifty deleted, codes written out of order so that the sorted list has work to do): the
// blocks of twenty records read and the entries built, also at 3,000 and 10,000 articles beside
// a floor that builds the same entries, then the same put into a sorted list.

#include "bench/ours_and_floor.h"
#include "common/archives/counters_file.h"
#include "common/docedit/stored_articles.h"
#include "common/records/article.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/installation.h"
#include "platform/vb/member_numbers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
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
    explicit Company(long articleCount = ::articleCount)
        : root_(std::filesystem::temp_directory_path() /
                ("amb_stored_articles_bench_" + std::to_string(::getpid()) + "_" +
                 std::to_string(articleCount))),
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
        // The articles laid out again in one write: the page cache holds a file made by
        // thousands of small writes in small pieces, which read several times slower than the
        // same bytes written at once, a cost of how the bench made the file and of neither side.
        art_.close();
        const std::string bytes = vb::readFile(err_, path);
        if (err_ || !vb::writeFile(err_, path, bytes) || !art_.open(path))
            throw std::runtime_error("cannot lay out the articles");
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
    std::string path() const { return install_.companyFile(0, "ambrelo.art"); }
    amb::archives::CountersFile& tot() { return tot_; }
    // The memory the floors read the articles' runs into, kept from one pass to the next.
    std::string& runs() { return runs_; }

private:
    std::filesystem::path root_;
    vb::Installation install_;
    vb::Err err_;
    vb::Archive<RecArticolo> art_;
    amb::archives::CountersFile tot_;
    vb::RandomFile blocks_;
    std::string runs_;
};

// The entries by hand: the articles read once in runs, records 1 .. the blocks' end; of each
// its deletion mark and its code's bytes (one from 32 to 254 makes it listed), then the code
// and description converted into one entry with its 90 blanks and its record number, made in
// one string with room for all of it. The runs go into `runs`, memory kept from pass to pass.
std::vector<std::string> entriesFloor(const std::string& path, long count, std::string& runs)
{
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(count));
    bench::FileRuns art(path, RecArticolo::length, runs);
    const long last = (count / 20 + 1) * 20;
    const std::string tail(91, ' ');
    std::string decoded;
    for (long m = 1; m <= last; ++m) {
        const std::string_view r = art.record(m);
        if (r.size() < static_cast<size_t>(RecArticolo::length) ||
            vb::numberAt<&RecArticolo::eliminato>(r) != 0)
            continue;
        const std::string_view code = r.substr(0, 15);
        if (std::none_of(code.begin(), code.end(), [](char c) {
                const auto b = static_cast<unsigned char>(c);
                return b >= 32 && b < 255;
            }))
            continue;
        char number[24];
        const char* const numberEnd = std::to_chars(number, number + sizeof number, m).ptr;
        std::string e;
        e.reserve(15 + 3 + 40 + tail.size() + static_cast<size_t>(numberEnd - number));
        vb::fromCp1252(code, decoded);
        e += decoded;
        e += " - ";
        vb::fromCp1252(r.substr(15, 40), decoded);
        e += decoded;
        e += tail;
        e.append(number, static_cast<size_t>(numberEnd - number));
        out.push_back(std::move(e));
    }
    return out;
}

void StoredArticleEntries(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    std::vector<std::string> ours, floor;
    bench::listAgainstFloor(
        state, [&] { ours = amb::docedit::storedArticleEntries(c.blocks(), c.tot()); },
        [&] { floor = entriesFloor(c.path(), state.range(0), c.runs()); },
        [&] { return ours == floor; }, state.range(0), "articles");
    state.counters["listed"] = static_cast<double>(ours.size());
}
BENCHMARK(StoredArticleEntries)->Apply(bench::atThreeSizes);

// The entries by hand put in the order of a sorted list: letters compared as capitals (the
// codes and descriptions here are plain ASCII), equal entries kept in their order.
std::vector<std::string> sortedEntriesFloor(const std::string& path, long count, std::string& runs)
{
    std::vector<std::string> out = entriesFloor(path, count, runs);
    std::stable_sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        const size_t n = std::min(a.size(), b.size());
        for (size_t k = 0; k < n; ++k) {
            if (a[k] == b[k])
                continue;
            auto upper = [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
            const int x = upper(a[k]), y = upper(b[k]);
            if (x != y)
                return x < y;
        }
        return a.size() < b.size();
    });
    return out;
}

void StoredArticlesIntoSortedList(benchmark::State& state)
{
    const long n = state.range(0);
    Company& c = bench::companyOf<Company>(n);
    ambtest::HeadlessHost host;
    forms::Application app(host);
    forms::Form form(app, "ambproc", {0, 0, 15000, 9000});
    forms::ListBox list(form, "List1");
    list.setSorted(true);
    std::vector<std::string> floor;
    auto same = [&] {
        if (list.listCount() != static_cast<int>(floor.size()) || list.listCount() != n - n / 50)
            return false;
        for (int i = 0; i < list.listCount(); ++i)
            if (list.list(i) != floor[static_cast<size_t>(i)])
                return false;
        return true;
    };
    bench::listAgainstFloor(
        state, [&] { amb::docedit::caricaarticoli(list, c.blocks(), c.tot()); },
        [&] { floor = sortedEntriesFloor(c.path(), n, c.runs()); }, same, n, "articles");
    state.counters["listed"] = list.listCount();
}
BENCHMARK(StoredArticlesIntoSortedList)->Apply(bench::atThreeSizes);

} // namespace
