// The analysis work file over 3,000, 10,000 and 30,000 articles and as many sales: one run's
// reset, its additions record by record and its reading back, under the run's lock, beside a
// floor that makes the same reads and writes of the same bytes under the same lock.

#include "bench/ours_and_floor.h"
#include "common/archives/analysis_file.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using amb::records::RecAnalisi;

// The run by hand on its own file: the whole file locked, records 1 .. count made zero by
// releasing their blocks (the file grown to hold them first), each sale's record read, its
// quantity and value added at their offsets and written back whole, then each record read
// back for its value; the lock released.
double analysisFloor(const std::string& path, const std::vector<long>& sales, long count)
{
    vb::Err err;
    vb::RandomFile f(err, RecAnalisi::length);
    if (!f.open(path))
        throw std::runtime_error("cannot open " + path);
    vb::FileLock lock(f, 0, 0, amb::archives::AnalysisFile::attesa);
    const off_t bytes = static_cast<off_t>(count) * RecAnalisi::length;
    struct stat st
    {
    };
    if (!lock.locked() || ::fstat(f.descriptor(), &st) != 0 ||
        (st.st_size < bytes && ::ftruncate(f.descriptor(), bytes) != 0) ||
        ::fallocate(f.descriptor(), FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, bytes) != 0)
        throw std::runtime_error("cannot reset " + path);
    std::string record;
    for (long n : sales) {
        f.readRun(n, 1, record);
        if (record.size() != static_cast<size_t>(RecAnalisi::length))
            throw std::runtime_error("cannot read " + path);
        double q = 0, v = 0;
        std::memcpy(&q, record.data(), 8);
        std::memcpy(&v, record.data() + 8, 8);
        q += 2;
        v += 2 * 1.25;
        std::memcpy(record.data(), &q, 8);
        std::memcpy(record.data() + 8, &v, 8);
        if (!f.writeRun(n, record))
            throw std::runtime_error("cannot write " + path);
    }
    double total = 0;
    for (long n = 1; n <= count; ++n) {
        f.readRun(n, 1, record);
        double v = 0;
        if (record.size() == static_cast<size_t>(RecAnalisi::length))
            std::memcpy(&v, record.data() + 8, 8);
        total += v;
    }
    return total;
}

void BM_AnalysisRun(benchmark::State& state)
{
    const long count = state.range(0);
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("amb_analysis_bench_" + std::to_string(::getpid()) + "_" + std::to_string(count));
    std::filesystem::create_directories(root);
    std::mt19937 random(7);
    std::uniform_int_distribution<long> article(1, count);
    std::vector<long> sales(static_cast<size_t>(count));
    for (long& s : sales)
        s = article(random);
    vb::Err err;
    amb::archives::AnalysisFile tmp(err);
    if (!tmp.open((root / "ambrelo.tmp").string()))
        state.SkipWithError("the work file could not be opened");
    double total = 0, floorTotal = 0;
    bool failed = false;
    auto ours = [&] {
        if (!tmp.azzera(count)) {
            failed = true;
            return;
        }
        for (long n : sales)
            if (!tmp.aggiungi(n, [](RecAnalisi& r) {
                    r.quantita += 2;
                    r.valore += 2 * 1.25;
                })) {
                failed = true;
                return;
            }
        total = 0;
        RecAnalisi r;
        for (long n = 1; n <= count; ++n)
            if (tmp.leggi(n, r) == vb::ReadStatus::Found)
                total += r.valore;
        tmp.termina();
    };
    const std::string floorPath = (root / "floor.tmp").string();
    auto floor = [&] { floorTotal = analysisFloor(floorPath, sales, count); };
    ours();
    floor();
    if (failed || total != floorTotal ||
        vb::readFile(err, (root / "ambrelo.tmp").string()) != vb::readFile(err, floorPath))
        state.SkipWithError("the floor's file is not the run's");
    else
        bench::oursAgainstFloor(state, ours, floor, count);
    if (failed)
        state.SkipWithError("a write failed");
    state.counters["articles"] = static_cast<double>(count);
    state.counters["sales"] = static_cast<double>(count);
    state.counters["value"] = total;
    tmp.close();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_AnalysisRun)->Apply(bench::atThreeSizes);

} // namespace
