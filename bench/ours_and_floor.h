#pragma once
// Ours beside a floor in one run: each repetition times our path and then the floor written
// for it, one after the other, so that both see the same machine and the same caches; the
// counters are the medians in milliseconds, their ratio, and our time per record.
//
//     oursAgainstFloor(state, [&] { window.fill(); }, [&] { floorFill(); }, records);
//
// And what the floors share: the company of each size, records cut from a file's bytes, the
// texts a floor writes by hand and the check that it builds the cells ours shows.

#include "common/archives/counters_file.h"
#include "common/records/counters.h"
#include "platform/forms/flex_grid.h"
#include "platform/vb/archive.h"
#include "platform/vb/codepage.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/write_order.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

namespace bench {

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

inline double millisecondsOf(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Reads a block three times the processor's last cache, untimed, so that the step timed next
// finds none of the previous step's memory in the processor's caches. A window opens once:
// without this a small file read again and again would be timed from the caches (at 3,000
// records most files fit) and a large one from memory, and the time per record would rise with
// the size for both sides alike. The files stay in the page cache, as for a file in use. With
// AMB_BENCH_WARM set (to profile a path) nothing is read.
inline void leaveProcessorCaches()
{
    static const bool warm = std::getenv("AMB_BENCH_WARM") != nullptr;
    if (warm)
        return;
    static const std::vector<long> block((96u << 20) / sizeof(long), 1);
    long sum = 0;
    for (size_t i = 0; i < block.size(); i += 64 / sizeof(long))
        sum += block[i];
    benchmark::DoNotOptimize(sum);
}

// Puts on the disk, untimed, what the steps so far changed: a save flushes every file changed
// since the last count before its own, so without it the step timed next would pay for the
// flushes of the untimed set-up before it, or of the other side's step.
inline void settleWrites()
{
    vb::Err err;
    if (!vb::flushChanges(err))
        throw std::runtime_error("cannot flush " + err.file());
}

// The fewest pairs a median is taken over, and how many a path is given when its pairs so far
// took under two seconds.
inline constexpr size_t leastRepetitions = 5;
inline constexpr size_t steadyRepetitions = 15;

// Ours and the floor timed one after the other in each repetition, with untimed steps before
// ours (`before`) and between the two (`between`): ours is the benchmark's time. With `records`
// given, our time per record (in microseconds) is a counter too. A run the library stops
// before fifteen repetitions (a slow path) gets the pairs it lacks after its loop, five at
// least and fifteen while its pairs took under two seconds.
inline void pairedAgainstFloor(benchmark::State& state, const std::function<void()>& before,
                               const std::function<void()>& ours,
                               const std::function<void()>& between,
                               const std::function<void()>& floor, long records = 0)
{
    std::vector<double> oursMs, floorMs;
    const auto pair = [&] {
        if (before)
            before();
        settleWrites();
        leaveProcessorCaches();
        oursMs.push_back(millisecondsOf(ours));
        if (between)
            between();
        settleWrites();
        leaveProcessorCaches();
        floorMs.push_back(millisecondsOf(floor));
    };
    for (auto _ : state) {
        pair();
        state.SetIterationTime(oursMs.back() / 1000);
    }
    // A run skipped with an error has no loop: nothing to add then. A slow path the library
    // stops after a few pairs gets more while they cost little, so that one pair slowed by the
    // machine moves no median.
    const auto timedMs = [&] {
        double sum = 0;
        for (size_t k = 0; k < oursMs.size(); ++k)
            sum += oursMs[k] + floorMs[k];
        return sum;
    };
    while (!oursMs.empty() && (oursMs.size() < leastRepetitions ||
                               (oursMs.size() < steadyRepetitions && timedMs() < 2000)))
        pair();
    state.counters["repetitions"] = static_cast<double>(oursMs.size());
    const double o = median(oursMs), f = median(floorMs);
    state.counters["ours_ms"] = o;
    state.counters["floor_ms"] = f;
    state.counters["ratio"] = f > 0 ? o / f : 0;
    if (records > 0)
        state.counters["ours_us_per_record"] = o * 1000 / static_cast<double>(records);
}

// Runs ours and the floor once per repetition, nothing between them.
inline void oursAgainstFloor(benchmark::State& state, const std::function<void()>& ours,
                             const std::function<void()>& floor, long records = 0)
{
    pairedAgainstFloor(state, {}, ours, {}, floor, records);
}

// A list filled by `ours` beside the floor that builds its cells: both run once and `same`
// says whether the grid shows the floor's cells, and only then both are timed; the counter
// `what` is the count of `records` listed.
inline void listAgainstFloor(benchmark::State& state, const std::function<void()>& ours,
                             const std::function<void()>& floor, const std::function<bool()>& same,
                             long records, const char* what)
{
    ours();
    floor();
    if (!same()) {
        state.SkipWithError("the floor's cells are not the list's");
        return;
    }
    oursAgainstFloor(state, ours, floor, records);
    state.counters[what] = static_cast<double>(records);
}

// The three sizes each path is timed at, ours and the floor by hand (UseManualTime).
inline void atThreeSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->UseManualTime();
}

// The company of `records` records, made on its first use and kept for the whole run.
template <class C> C& companyOf(long records)
{
    static std::map<long, std::unique_ptr<C>> companies;
    auto& c = companies[records];
    if (!c)
        c = std::make_unique<C>(records);
    return *c;
}

// Record n's bytes in a file's bytes: empty past the end, cut short where the file ends.
inline std::string_view recordOf(std::string_view file, long n, int length)
{
    const size_t at = static_cast<size_t>(n - 1) * static_cast<size_t>(length);
    return at < file.size() ? file.substr(at, static_cast<size_t>(length)) : std::string_view();
}

// A file's records read in rising order in runs of 1,024 into one kept buffer: each byte read
// once without holding the whole file, and no run lands in fresh memory (whose first touch
// would cost a floor more than the reading). A floor that reads records 1 .. n in order takes them from here;
// `perRun` gives runs of another count.
class FileRuns
{
public:
    FileRuns(const std::string& path, int length, long perRun = 1024)
        : file_(err_, length), length_(length), perRun_(perRun)
    {
        if (!file_.open(path, vb::Access::Read))
            throw std::runtime_error("cannot open " + path);
    }
    // The same reading into `buffer`, whose memory the caller keeps from one pass to the next.
    FileRuns(const std::string& path, int length, std::string& buffer, long perRun = 1024)
        : FileRuns(path, length, perRun)
    {
        buffer_ = &buffer;
    }
    // The same reading through `open`, a file the caller keeps open from one pass to the next
    // (as a program holds its archives open), into `buffer`.
    FileRuns(vb::RandomFile& open, int length, std::string& buffer, long perRun = 1024)
        : file_(err_, length), length_(length), perRun_(perRun), buffer_(&buffer), open_(&open)
    {
    }
    // Record n's bytes, n rising; empty past the end.
    std::string_view record(long n)
    {
        std::string& run = buffer_ ? *buffer_ : run_;
        if (!loaded_ || n < first_ || n >= first_ + perRun_) {
            loaded_ = true;
            first_ = n;
            // The memory grows to a run's room once and is never cut to what a run gave, so
            // that the short run at a file's end leaves nothing to clear for the next pass.
            const size_t room = static_cast<size_t>(perRun_) * static_cast<size_t>(length_);
            if (run.size() < room)
                run.resize(room);
            vb::RandomFile& file = open_ ? *open_ : file_;
            file.readRun(n, perRun_, run.data(), got_);
            if (open_ ? static_cast<bool>(file.err()) : static_cast<bool>(err_))
                throw std::runtime_error("cannot read " + file.path());
        }
        const size_t at = static_cast<size_t>(n - first_) * static_cast<size_t>(length_);
        return at < got_ ? std::string_view(run.data(), got_).substr(at, static_cast<size_t>(length_))
                         : std::string_view();
    }

private:
    vb::Err err_;
    vb::RandomFile file_;
    int length_;
    long perRun_;
    long first_ = 0;
    bool loaded_ = false;
    size_t got_ = 0; // the bytes the run read last gave
    std::string run_;
    std::string* buffer_ = nullptr;
    vb::RandomFile* open_ = nullptr; // the caller's open file, or none: file_
};

// The records of a file (`length` bytes each) taken in the order of `keys`: place k holds
// record keys[k].second as `take` gives it back (by default as it stands); the places after
// the last key keep the file's own records.
template <class Keys, class Take>
std::string reorderedRecords(std::string_view file, const Keys& keys, int length, Take take)
{
    std::string out(file);
    for (size_t k = 0; k < keys.size(); ++k)
        out.replace(k * static_cast<size_t>(length), static_cast<size_t>(length),
                    take(recordOf(file, keys[k].second, length)));
    return out;
}
template <class Keys>
std::string reorderedRecords(std::string_view file, const Keys& keys, int length)
{
    return reorderedRecords(file, keys, length, [](std::string_view r) { return r; });
}

// Whether rows 1 .. of the grid show `cells`, `columns` to a row from column 0.
inline bool gridShows(const forms::FlexGrid& grid, const std::vector<std::string>& cells,
                      int columns)
{
    for (size_t k = 0; k < cells.size(); ++k)
        if (grid.textMatrix(static_cast<int>(k / columns) + 1, static_cast<int>(k % columns)) !=
            cells[k])
            return false;
    return true;
}

// Whole digits appended with a point every three, as the amount masks group them.
inline void appendGrouped(std::string& out, std::string_view digits)
{
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out.push_back('.');
        out.push_back(digits[i]);
    }
}

// An amount as the amount masks write it: `decimals` (0 or 2) from printf's digits, points
// every three whole digits, a comma before the decimals.
inline std::string amountByHand(double value, int decimals = 2)
{
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*f", decimals, value < 0 ? -value : value);
    const std::string text = digits;
    const size_t point = decimals > 0 ? text.find('.') : text.size();
    std::string out;
    if (value < 0 && text.find_first_not_of("0.") != std::string::npos)
        out.push_back('-');
    appendGrouped(out, std::string_view(text).substr(0, point));
    if (decimals > 0) {
        out.push_back(',');
        out.append(text, point + 1, static_cast<size_t>(decimals));
    }
    return out;
}

// amountByHand() written into `out` (its room kept): the digits of an amount whose cents lie
// clear of a half made by hand, printf's otherwise.
inline void amountInto(std::string& out, double value, int decimals = 2)
{
    const double scaled = (value < 0 ? -value : value) * (decimals > 0 ? 100 : 1);
    const double floor = static_cast<double>(static_cast<long long>(scaled));
    const double half = scaled - floor - 0.5;
    // Beyond a billion the product's error may reach the margin: printf decides there, and
    // for a zero, whose sign it writes.
    if (!(scaled < 1e9) || (half < 1e-6 && half > -1e-6) || value == 0) {
        out = amountByHand(value, decimals);
        return;
    }
    const long long whole = static_cast<long long>(floor) + (half > 0 ? 1 : 0);
    const long long units = decimals > 0 ? whole / 100 : whole;
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, units).ptr;
    out.clear();
    if (value < 0 && whole != 0)
        out.push_back('-');
    appendGrouped(out, std::string_view(digits, static_cast<size_t>(end - digits)));
    if (decimals > 0) {
        const auto c = static_cast<int>(whole % 100);
        out.push_back(',');
        out.push_back(static_cast<char>('0' + c / 10));
        out.push_back(static_cast<char>('0' + c % 10));
    }
}

// A whole number written into `out` (its room kept).
inline void numberInto(std::string& out, long long n)
{
    char digits[24];
    out.assign(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// A quantity as the cards and the warehouse journal show it: two decimals after a comma, no
// thousands points; nothing for 0.
inline std::string quantityByHand(double q)
{
    if (q == 0)
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", q);
    std::string out = text;
    out[out.find('.')] = ',';
    return out;
}

// A stored yyyymmdd date as a list shows it, dd/mm/yyyy, written into `out` (its room kept).
inline void shownDateInto(std::string& out, std::string_view ymd)
{
    auto piece = [&](size_t at, size_t n) { return at < ymd.size() ? ymd.substr(at, n) : ""; };
    out.clear();
    out.append(piece(6, 2)).push_back('/');
    out.append(piece(4, 2)).push_back('/');
    out.append(piece(0, 4));
}

// The same as a new text.
inline std::string shownDateByHand(std::string_view ymd)
{
    std::string out;
    out.reserve(10);
    shownDateInto(out, ymd);
    return out;
}

// --- Paths that change their files: each side prepared afresh, untimed ---

// As oursAgainstFloor (the same counters) for a path that changes the files it works on (a
// reset, a compaction): ours and the floor each work on files of their own, which
// `prepareOurs` and `prepareFloor` lay out again, untimed, before each run.
inline void preparedAgainstFloor(benchmark::State& state, const std::function<void()>& prepareOurs,
                                 const std::function<void()>& ours,
                                 const std::function<void()>& prepareFloor,
                                 const std::function<void()>& floor, long records = 0)
{
    pairedAgainstFloor(state, prepareOurs, ours, prepareFloor, floor, records);
}

// --- Pieces the floors of the document lists share ---

// The first 40 characters (the name) of records 1 .. count of a master file, converted,
// the file read once; element 0 unused.
inline std::vector<std::string> namesByHand(const std::string& path, long count, int length)
{
    vb::Err err;
    const std::string bytes = vb::readFile(err, path);
    if (err)
        throw std::runtime_error("cannot read " + path);
    std::vector<std::string> names(static_cast<size_t>(count) + 1);
    for (long k = 1; k <= count; ++k)
        names[static_cast<size_t>(k)] = vb::fromCp1252(recordOf(bytes, k, length).substr(0, 40));
    return names;
}

// Whether the grid shows `rows` from its row 1, and the window `shown` rows (the heading
// included) and no more.
template <size_t N>
bool gridShowsRows(const forms::FlexGrid& grid, int shown,
                   const std::vector<std::array<std::string, N>>& rows)
{
    if (static_cast<size_t>(shown) != rows.size() + 1)
        return false;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t col = 0; col < N; ++col)
            if (grid.textMatrix(static_cast<int>(r + 1), static_cast<int>(col)) != rows[r][col])
                return false;
    return true;
}

// The places of `keys` (key, place pairs in place order) in a stable order of their keys, by
// hand: each key's bits as an unsigned number that orders as the key does (zero of either sign
// alike), sorted a byte at a time from the lowest, a pass left out where all share the byte.
inline void stableByKeyByHand(std::vector<std::pair<double, long>>& keys)
{
    const size_t n = keys.size();
    std::vector<uint64_t> bits(n), movedBits(n);
    std::vector<long> places(n), movedPlaces(n);
    std::array<std::array<size_t, 256>, 8> counts{};
    for (size_t i = 0; i < n; ++i) {
        uint64_t u = 0;
        const double d = keys[i].first == 0 ? 0.0 : keys[i].first;
        std::memcpy(&u, &d, sizeof u);
        bits[i] = (u >> 63) != 0 ? ~u : u | (uint64_t{1} << 63);
        places[i] = keys[i].second;
        for (size_t b = 0; b < 8; ++b)
            ++counts[b][(bits[i] >> (8 * b)) & 0xff];
    }
    for (size_t b = 0; b < 8 && n > 0; ++b) {
        std::array<size_t, 256>& count = counts[b];
        if (count[(bits[0] >> (8 * b)) & 0xff] == n)
            continue;
        size_t at = 0;
        for (size_t& c : count)
            at += std::exchange(c, at);
        for (size_t i = 0; i < n; ++i) {
            const size_t to = count[(bits[i] >> (8 * b)) & 0xff]++;
            movedBits[to] = bits[i];
            movedPlaces[to] = places[i];
        }
        bits.swap(movedBits);
        places.swap(movedPlaces);
    }
    for (size_t i = 0; i < n; ++i)
        keys[i].second = places[i];
}

// An archive re-sorted by hand as the suite's re-sort leaves it: under the lock of its count's
// slot `slot` of the counters file `tot` the archive at `path` read once, the places of the
// records `keep` keeps sorted by `key` (stable), the archive copied whole to `work` and read
// back to check the copy, the re-sorted archive (the kept records in order, `dropped` in the
// places up to the old count, then the old bytes after them) built in the read-back copy's room
// and written to `out` in one go, and the count set (and the slot changed by `after`).
template <class Keep, class Key, class After>
void resortByHand(const std::string& tot, amb::records::CounterSlot slot, const std::string& path,
                  const std::string& work, const std::string& out, int length,
                  const std::string& dropped, Keep keep, Key key, After after)
{
    vb::Err err;
    amb::archives::CountersFile counters(err);
    if (!counters.open(tot))
        throw std::runtime_error("cannot open " + tot);
    const bool done = counters.update(slot, [&](amb::records::RecContatore& k) {
        const std::string bytes = vb::readFile(err, path);
        std::vector<std::pair<double, long>> keys;
        keys.reserve(static_cast<size_t>(k.count));
        for (long i = 1; i <= k.count; ++i) {
            const std::string_view r = recordOf(bytes, i, length);
            if (keep(r))
                keys.emplace_back(key(r), i);
        }
        stableByKeyByHand(keys);
        if (!vb::writeFile(err, work, bytes))
            return false;
        std::string sorted = vb::readFile(err, work);
        if (sorted != bytes)
            return false;
        const size_t width = static_cast<size_t>(length);
        sorted.clear();
        for (const auto& place : keys)
            sorted.append(recordOf(bytes, place.second, length));
        for (long i = static_cast<long>(keys.size()) + 1; i <= k.count; ++i)
            sorted.append(dropped);
        if (bytes.size() > sorted.size())
            sorted.append(std::string_view(bytes).substr(sorted.size()));
        if (!vb::writeFile(err, out, sorted))
            return false;
        k.count = static_cast<int16_t>(keys.size());
        after(k);
        return true;
    });
    if (!done)
        throw std::runtime_error("the floor's re-sort of " + path + " failed");
}

// `bytes` put in place whole at `path` as our writes put a file: written to a temporary file
// beside it, flushed to the disk (when there are bytes to flush) and renamed over it.
inline void putFileWhole(const std::string& path, std::string_view bytes)
{
    const std::string temp = path + ".floor";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    const bool written = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() &&
                         std::fflush(f) == 0 && (bytes.empty() || ::fsync(fileno(f)) == 0);
    if (f && std::fclose(f) != 0)
        throw std::runtime_error("the floor cannot close " + temp);
    if (!written || std::rename(temp.c_str(), path.c_str()) != 0)
        throw std::runtime_error("the floor cannot write " + path);
}

// --- Files laid out again under a program that holds them open ---

// `bytes` written over the file at `path` from its start, in place (not as a new file), so that
// a program holding it open reads them.
inline void writeInPlace(const std::string& path, std::string_view bytes)
{
    vb::Err err;
    if (!vb::writeFileRange(err, path, 0, bytes))
        throw std::runtime_error("cannot write " + path);
}

} // namespace bench
