// The customer name index of 30,000 customers on file: reading it whole in index order, the
// in-place sort after the index was left unsorted, and a name search on the sorted index.

#include "common/archives/master_archive.h"
#include "common/records/counters.h"
#include "platform/vb/archive.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecCliente;
using amb::records::RecIndice;

constexpr long customerCount = 30000;

// A company folder with 30,000 customers whose index stands in random order.
class Company
{
public:
    Company()
        : dir_(std::filesystem::temp_directory_path() /
               ("amb_name_index_bench_" + std::to_string(::getpid()))),
          cli_(err_), src_(err_), tot_(err_), customers_(cli_, src_, tot_)
    {
        std::filesystem::create_directories(dir_);
        cli_.open((dir_ / "ambrelo.cli").string());
        src_.open((dir_ / "ambrelo.src").string());
        tot_.open((dir_ / "ambrelo.tot").string());
        std::mt19937 random(7);
        std::uniform_int_distribution<int> letter('A', 'Z');
        for (long n = 1; n <= customerCount; ++n) {
            std::string name;
            for (int k = 0; k < 12; ++k)
                name += static_cast<char>(letter(random));
            names_.push_back(name);
            RecCliente r;
            r.ragsoc1 = name;
            if (!cli_.put(n, r))
                throw std::runtime_error("cannot write the customers");
        }
        shuffle();
    }
    ~Company()
    {
        cli_.close();
        src_.close();
        tot_.close();
        std::filesystem::remove_all(dir_);
    }
    // Writes the index in file order (unsorted names) and sets the changed flag.
    void shuffle()
    {
        for (long n = 1; n <= customerCount; ++n) {
            RecIndice e;
            e.chiave = names_[static_cast<size_t>(n - 1)];
            e.numrec = static_cast<int16_t>(n);
            if (!src_.put(n, e))
                throw std::runtime_error("cannot write the index");
        }
        amb::records::RecContatore slot;
        slot.count = static_cast<int16_t>(customerCount);
        slot.changed = 1;
        if (!tot_.write(CounterSlot::Clienti, slot))
            throw std::runtime_error("cannot write the counters");
    }
    amb::archives::MasterArchive<amb::archives::CustomerMaster>& customers() { return customers_; }
    std::string indexPath() const { return (dir_ / "ambrelo.src").string(); }
    std::string masterPath() const { return (dir_ / "ambrelo.cli").string(); }
    const std::vector<std::string>& names() const { return names_; }

private:
    std::filesystem::path dir_;
    vb::Err err_;
    vb::Archive<RecCliente> cli_;
    vb::Archive<RecIndice> src_;
    amb::archives::CountersFile tot_;
    amb::archives::MasterArchive<amb::archives::CustomerMaster> customers_;
    std::vector<std::string> names_;
};

Company& company()
{
    static Company c; // built once for the whole benchmark run
    return c;
}

void BM_ReadIndexInNameOrder(benchmark::State& state)
{
    auto& customers = company().customers();
    for (auto _ : state) {
        long live = 0;
        for (long p = 1; p <= customerCount; ++p)
            live += customers.recordAt(p).eliminato == 0;
        benchmark::DoNotOptimize(live);
    }
    state.SetItemsProcessed(state.iterations() * customerCount);
}
BENCHMARK(BM_ReadIndexInNameOrder)->Unit(benchmark::kMillisecond);

// Its floor: two reads a record (the index entry, then the record it names), no decoding.
void BM_TwoPreadsARecordFloor(benchmark::State& state)
{
    auto& c = company();
    if (c.customers().needsSort() && !c.customers().ordinaindice())
        throw std::runtime_error("the customers' index could not be sorted");
    const int index = ::open(c.indexPath().c_str(), O_RDONLY);
    const int master = ::open(c.masterPath().c_str(), O_RDONLY);
    constexpr int numrecAt = vb::fieldOffset<RecIndice, 1>();
    std::vector<char> entry(RecIndice::length), record(RecCliente::length);
    for (auto _ : state) {
        long live = 0;
        for (long p = 1; p <= customerCount; ++p) {
            ::pread(index, entry.data(), entry.size(), (p - 1) * RecIndice::length);
            int16_t numrec;
            std::memcpy(&numrec, entry.data() + numrecAt, sizeof numrec);
            ::pread(master, record.data(), record.size(), (numrec - 1L) * RecCliente::length);
            live += record[0] != 0;
        }
        benchmark::DoNotOptimize(live);
    }
    ::close(index);
    ::close(master);
    state.SetItemsProcessed(state.iterations() * customerCount);
}
BENCHMARK(BM_TwoPreadsARecordFloor)->Unit(benchmark::kMillisecond);

void BM_SortUnsortedIndex(benchmark::State& state)
{
    auto& c = company();
    for (auto _ : state) {
        state.PauseTiming();
        c.shuffle();
        state.ResumeTiming();
        bool sorted = c.customers().ordinaindice();
        benchmark::DoNotOptimize(sorted);
    }
}
BENCHMARK(BM_SortUnsortedIndex)->Unit(benchmark::kMillisecond)->Iterations(2);

// Its floor: the index read in one call, std::sort of its keys in memory, one write.
void BM_StdSortAndOneWriteFloor(benchmark::State& state)
{
    auto& c = company();
    const int fd = ::open(c.indexPath().c_str(), O_RDWR);
    constexpr std::size_t length = RecIndice::length;
    std::string bytes(customerCount * length, '\0'), out(bytes.size(), '\0');
    std::vector<std::pair<std::string_view, std::size_t>> keys(customerCount);
    for (auto _ : state) {
        state.PauseTiming();
        c.shuffle();
        state.ResumeTiming();
        ::pread(fd, bytes.data(), bytes.size(), 0);
        for (std::size_t k = 0; k < keys.size(); ++k)
            keys[k] = {std::string_view(bytes).substr(k * length, 40), k};
        std::sort(keys.begin(), keys.end());
        for (std::size_t k = 0; k < keys.size(); ++k)
            std::memcpy(out.data() + k * length, bytes.data() + keys[k].second * length, length);
        ::pwrite(fd, out.data(), out.size(), 0);
    }
    ::close(fd);
}
BENCHMARK(BM_StdSortAndOneWriteFloor)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_NameSearchOnSortedIndex(benchmark::State& state)
{
    auto& c = company();
    if (c.customers().needsSort())
        if (!c.customers().ordinaindice())
            throw std::runtime_error("cannot sort the index");
    size_t i = 0;
    for (auto _ : state) {
        long hit = c.customers().search(c.names()[i % c.names().size()].substr(0, 6));
        benchmark::DoNotOptimize(hit);
        i += 7919;
    }
}
BENCHMARK(BM_NameSearchOnSortedIndex)->Unit(benchmark::kMicrosecond);

} // namespace
