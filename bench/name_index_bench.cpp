// The customer name index of 3,000, 10,000 and 30,000 customers on file, each path beside its
// floor: the record at each index position read one position at a time, the in-place sort
// after the index was left unsorted, and name searches on the sorted index. The sort and the
// search run under the lock of the customers' counters slot and the sort clears the slot's
// changed flag: their floors take the same lock and the sort's writes the same flag.

#include "bench/floor_bytes.h"
#include "bench/ours_and_floor.h"
#include "common/archives/master_archive.h"
#include "common/records/counters.h"
#include "platform/vb/archive.h"
#include "platform/vb/byte_order.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecCliente;
using amb::records::RecIndice;
using bench::at;
using bench::offsetOf;

// A company folder with `count` customers whose index stands in random order.
class Company
{
public:
    explicit Company(long count)
        : count_(count), dir_(std::filesystem::temp_directory_path() /
                              ("amb_name_index_bench_" + std::to_string(::getpid()) + "_" +
                               std::to_string(count))),
          cli_(err_), src_(err_), tot_(err_), customers_(cli_, src_, tot_)
    {
        std::filesystem::create_directories(dir_);
        if (!cli_.open((dir_ / "ambrelo.cli").string()) ||
            !src_.open((dir_ / "ambrelo.src").string()) ||
            !tot_.open((dir_ / "ambrelo.tot").string()))
            throw std::runtime_error("cannot open the company's files");
        std::mt19937 random(7);
        std::uniform_int_distribution<int> letter('A', 'Z');
        for (long n = 1; n <= count; ++n) {
            std::string name;
            for (int k = 0; k < 12; ++k)
                name += static_cast<char>(letter(random));
            names_.push_back(name);
            RecCliente r;
            r.ragsoc1 = name;
            r.eliminato = n % 40 == 0 ? 1 : 0;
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
        for (long n = 1; n <= count_; ++n) {
            RecIndice e;
            e.chiave = names_[static_cast<size_t>(n - 1)];
            e.numrec = static_cast<int16_t>(n);
            if (!src_.put(n, e))
                throw std::runtime_error("cannot write the index");
        }
        amb::records::RecContatore slot;
        slot.count = static_cast<int16_t>(count_);
        slot.changed = 1;
        if (!tot_.write(CounterSlot::Clienti, slot))
            throw std::runtime_error("cannot write the counters");
    }
    // The index sorted, by ours, when it is not.
    void sorted()
    {
        if (customers_.needsSort() && !customers_.ordinaindice())
            throw std::runtime_error("the customers' index could not be sorted");
    }
    amb::archives::MasterArchive<amb::archives::CustomerMaster>& customers() { return customers_; }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    const std::vector<std::string>& names() const { return names_; }
    long count() const { return count_; }
    bool changed() { return tot_.read(CounterSlot::Clienti).changed != 0; }

private:
    long count_;
    std::filesystem::path dir_;
    vb::Err err_;
    vb::Archive<RecCliente> cli_;
    vb::Archive<RecIndice> src_;
    amb::archives::CountersFile tot_;
    amb::archives::MasterArchive<amb::archives::CustomerMaster> customers_;
    std::vector<std::string> names_;
};

// A file open for the floors, closed when they end.
struct Fd
{
    Fd(const std::string& path, int flags) : fd(::open(path.c_str(), flags))
    {
        if (fd < 0)
            throw std::runtime_error("cannot open " + path);
    }
    ~Fd() { ::close(fd); }
    int fd;
};

void preadAll(int fd, char* out, size_t n, off_t at)
{
    if (::pread(fd, out, n, at) < 0)
        throw std::runtime_error("a floor's read failed");
}

// The live customers counted through the record at each position, read one position at a
// time as a program reads it: the entry, then the record it names, only the entry's number
// and the record's deletion flag decoded, as the count looks at nothing else. The floor reads
// the same two records a position and decodes the same two members.
void IndexPositionsRead(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    c.sorted();
    long ours = 0, floor = 0;
    const Fd index(c.path("ambrelo.src"), O_RDONLY), master(c.path("ambrelo.cli"), O_RDONLY);
    std::vector<char> entry(RecIndice::length), record(RecCliente::length);
    const auto floorRead = [&] {
        floor = 0;
        for (long p = 1; p <= c.count(); ++p) {
            preadAll(index.fd, entry.data(), entry.size(), (p - 1) * RecIndice::length);
            const long n =
                at<int16_t>({entry.data(), entry.size()}, offsetOf<&RecIndice::numrec>());
            preadAll(master.fd, record.data(), record.size(), (n - 1) * RecCliente::length);
            floor += at<int16_t>({record.data(), record.size()},
                                 offsetOf<&RecCliente::eliminato>()) == 0;
        }
    };
    auto& customers = c.customers();
    RecCliente shown;
    const auto oursRead = [&] {
        ours = 0;
        for (long p = 1; p <= c.count(); ++p) {
            customers.recordAt<&RecCliente::eliminato>(p, shown);
            ours += shown.eliminato == 0;
        }
    };
    bench::listAgainstFloor(
        state, oursRead, floorRead,
        [&] { return ours == floor && ours == c.count() - c.count() / 40; }, c.count(),
        "customers");
}
BENCHMARK(IndexPositionsRead)->Apply(bench::atThreeSizes);

// The floor of the sort: under the slot's lock the index read in one call, its entries put in
// order of their 40 key bytes in memory (by the radix sort of bytes, equal keys in file
// order), written back in one call and the changed flag cleared.
void floorSort(Company& c)
{
    vb::Err err;
    amb::archives::CountersFile counters(err);
    if (!counters.open(c.path("ambrelo.tot")))
        throw std::runtime_error("cannot open the counters");
    const Fd fd(c.path("ambrelo.src"), O_RDWR);
    const bool done = counters.update(CounterSlot::Clienti, [&](amb::records::RecContatore& k) {
        if (k.changed == 0 || k.count < 2)
            return false;
        const size_t length = RecIndice::length, n = static_cast<size_t>(k.count);
        // The memory is read into and copied over whole: nothing of it needs clearing first.
        const size_t size = n * length;
        const auto bytes = std::make_unique_for_overwrite<char[]>(size);
        const auto out = std::make_unique_for_overwrite<char[]>(size);
        preadAll(fd.fd, bytes.get(), size, 0);
        std::vector<uint32_t> order(n);
        for (size_t e = 0; e < n; ++e)
            order[e] = static_cast<uint32_t>(e);
        vb::orderByBytes(order.begin(), order.end(), [&](uint32_t e) {
            return std::string_view(bytes.get() + e * length, 40);
        });
        for (size_t e = 0; e < n; ++e)
            std::memcpy(out.get() + e * length, bytes.get() + order[e] * length, length);
        if (::pwrite(fd.fd, out.get(), size, 0) != static_cast<ssize_t>(size))
            return false;
        k.changed = 0;
        return true;
    });
    if (!done)
        throw std::runtime_error("the floor's sort failed");
}

void IndexSort(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    vb::Err err;
    // Both leave the same index and the flag cleared before either is timed.
    c.shuffle();
    if (!c.customers().ordinaindice() || c.changed()) {
        state.SkipWithError("our sort failed");
        return;
    }
    const std::string ours = vb::readFile(err, c.path("ambrelo.src"));
    c.shuffle();
    floorSort(c);
    if (c.changed() || vb::readFile(err, c.path("ambrelo.src")) != ours || err) {
        state.SkipWithError("the floor's index is not ours");
        return;
    }
    bool failed = false;
    bench::preparedAgainstFloor(
        state, [&] { c.shuffle(); }, [&] { failed = !c.customers().ordinaindice() || failed; },
        [&] { c.shuffle(); }, [&] { floorSort(c); }, c.count());
    if (failed)
        state.SkipWithError("our sort failed");
}
BENCHMARK(IndexSort)->Apply(bench::atThreeSizes)->Iterations(5);

// The searches a repetition makes: names of every part of the index, the first six letters
// of each.
constexpr size_t searches = 2000;

// The floor of a search: under the slot's lock, the bisection of ours over the index's
// entries (the same probes), each read with one call and its key's first bytes compared with
// the wanted text in capitals (the keys are stored in capitals).
long floorSearch(amb::archives::CountersFile& counters, int index, const std::string& text)
{
    long found = 0;
    std::string wanted = text;
    for (char& ch : wanted)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    (void)counters.update(CounterSlot::Clienti, [&](amb::records::RecContatore& k) {
        const long n = k.count;
        long low = 1, high = n + 1, last = 0;
        char key[40];
        while (n >= 1) {
            const long middle = low + (high - low) / 2;
            const bool final = middle == last;
            last = middle;
            preadAll(index, key, sizeof key, (middle - 1) * RecIndice::length);
            const int cmp = std::memcmp(key, wanted.data(), wanted.size());
            if (cmp == 0) {
                found = middle;
                break;
            }
            if (final)
                break;
            if (cmp > 0)
                high = middle;
            else
                low = middle;
        }
        return false;
    });
    return found;
}

void NameSearches(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    c.sorted();
    std::vector<std::string> wanted;
    for (size_t i = 0; i < searches; ++i)
        wanted.push_back(c.names()[(i * 7919) % c.names().size()].substr(0, 6));
    std::vector<long> ours(searches), floor(searches);
    vb::Err err;
    amb::archives::CountersFile counters(err);
    if (!counters.open(c.path("ambrelo.tot"))) {
        state.SkipWithError("cannot open the counters");
        return;
    }
    const Fd index(c.path("ambrelo.src"), O_RDONLY);
    bench::listAgainstFloor(
        state,
        [&] {
            for (size_t i = 0; i < searches; ++i)
                ours[i] = c.customers().search(wanted[i]);
        },
        [&] {
            for (size_t i = 0; i < searches; ++i)
                floor[i] = floorSearch(counters, index.fd, wanted[i]);
        },
        [&] { return ours == floor && std::count(ours.begin(), ours.end(), 0) == 0; },
        static_cast<long>(searches), "searches");
    state.counters["customers"] = static_cast<double>(c.count());
}
BENCHMARK(NameSearches)->Apply(bench::atThreeSizes);

} // namespace
