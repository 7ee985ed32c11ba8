// Writing and reading back an archive of 30,000 records of 752 bytes (the customer record's
// length), in file order and in a shuffled order.

#include "platform/vb/archive.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <random>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// A record shaped like a master record: texts, a block of amounts and reserved bytes.
struct RecBench
{
    std::string nome;                 // 0
    std::string indirizzo;            // 40
    std::string citta;                // 80
    std::array<std::string, 4> note;  // 120, four texts of 60
    int16_t numero;                   // 360
    // The offsets are those of the packed file record, not of this struct in memory: the account
    // number starts at 362, right after the two bytes at 360, with no padding.
    int32_t conto;                    // 362
    float sconto;                     // 366
    std::array<double, 20> importi;   // 370
    std::array<uint8_t, 222> riserva; // 530
    static constexpr int length = 752;
    static constexpr auto fields =
        std::tuple{vb::text(&RecBench::nome, 40),  vb::text(&RecBench::indirizzo, 40),
                   vb::text(&RecBench::citta, 40), vb::text(&RecBench::note, 60),
                   vb::field(&RecBench::numero),   vb::field(&RecBench::conto),
                   vb::field(&RecBench::sconto),   vb::field(&RecBench::importi),
                   vb::field(&RecBench::riserva)};
};
// The widths have to add up to the length: 3 × 40 + 4 × 60 + 2 + 4 + 4 + 20 × 8 + 222 = 752. A
// field resized alone breaks that sum and moves every offset after it.
static_assert(vb::layoutMatches<RecBench>());

constexpr long recordCount = 30000;

class ArchiveFile
{
public:
    ArchiveFile()
    {
        // mkdtemp writes the final name over the X's in place, so the template must be a
        // modifiable string; each object gets a directory of its own.
        std::string templ = (std::filesystem::temp_directory_path() / "ambbench.XXXXXX").string();
        if (::mkdtemp(templ.data()))
            dir_ = templ;
    }
    // Removes the directory with the archive in it, so the object has to outlive whatever has the
    // file open. The error code overload keeps a failed removal from throwing out of a destructor.
    ~ArchiveFile()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path() const { return dir_ + "/ambrelo.cli"; }

private:
    std::string dir_;
};

// The result depends on n alone, which lets the read benchmark work out the expected sum of the
// account numbers without keeping the records.
RecBench makeRecord(long n)
{
    RecBench r{};
    r.nome = "Cliente numero " + std::to_string(n) + " città";
    r.indirizzo = "Via Roma " + std::to_string(n % 300);
    r.citta = "Forlì";
    r.note = {"prima nota", "", "terza nota è", ""};
    // The remainder keeps the value within 16 bits; up to 30,000 it leaves n unchanged.
    r.numero = static_cast<int16_t>(n % 32000);
    r.conto = static_cast<int32_t>(1201000 + n);
    r.sconto = 2.5f;
    for (std::size_t i = 0; i < r.importi.size(); ++i)
        r.importi[i] = static_cast<double>(n) * 0.01 + static_cast<double>(i);
    return r;
}

std::vector<long> order(bool shuffled)
{
    std::vector<long> numbers(recordCount);
    std::iota(numbers.begin(), numbers.end(), 1L);
    // The fixed seed gives the same permutation on every call, so a benchmark and its floor visit
    // the records in the same shuffled order.
    if (shuffled)
        std::shuffle(numbers.begin(), numbers.end(), std::mt19937(42));
    return numbers;
}

void writeAll(vb::Archive<RecBench>& archive, const std::vector<long>& numbers)
{
    for (long n : numbers)
        if (!archive.put(n, makeRecord(n)))
            throw std::runtime_error("cannot write the archive");
}

void BM_WriteArchive(benchmark::State& state)
{
    const std::vector<long> numbers = order(state.range(0) != 0);
    for (auto _ : state) {
        // Each pass starts from an empty directory, and creating and removing it is timed here as
        // in the floor. Declared before the archive, it is destroyed after it.
        ArchiveFile file;
        vb::Err err;
        vb::Archive<RecBench> archive(err);
        archive.open(file.path());
        writeAll(archive, numbers);
        if (err || archive.records() != recordCount)
            state.SkipWithError("archive write failed");
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
    state.SetBytesProcessed(state.iterations() * recordCount * RecBench::length);
}

void BM_ReadArchive(benchmark::State& state)
{
    ArchiveFile file;
    vb::Err err;
    vb::Archive<RecBench> archive(err);
    archive.open(file.path());
    // Filled once, in file order and outside the timed loop; only the order of the reads varies.
    writeAll(archive, order(false));
    const std::vector<long> numbers = order(state.range(0) != 0);
    for (auto _ : state) {
        long checksum = 0;
        for (long n : numbers)
            checksum += archive.get(n).conto;
        benchmark::DoNotOptimize(checksum);
        // The sum of 1201000 + n over all records, the same in any order: 36,030,000,000 +
        // 450,015,000 = 36,480,015,000, which needs a 64-bit long.
        if (checksum != recordCount * 1201000L + recordCount * (recordCount + 1) / 2)
            state.SkipWithError("records read back wrong");
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
    state.SetBytesProcessed(state.iterations() * recordCount * RecBench::length);
}

// The floors: one system call per record of bytes already made, no encoding or decoding.
void BM_PwriteFloor(benchmark::State& state)
{
    const std::vector<long> numbers = order(state.range(0) != 0);
    // One element more than there are records, so that record n sits at index n; element 0 stays
    // empty.
    std::vector<std::string> bytes(static_cast<std::size_t>(recordCount) + 1);
    for (long n = 1; n <= recordCount; ++n)
        bytes[static_cast<std::size_t>(n)] = vb::encodeRecord(makeRecord(n));
    for (auto _ : state) {
        ArchiveFile file;
        const int fd = ::open(file.path().c_str(), O_RDWR | O_CREAT, 0644);
        for (long n : numbers) {
            const std::string& b = bytes[static_cast<std::size_t>(n)];
            // Records count from 1 and bytes from 0: record 1 goes to offset 0, record 30,000 to
            // 22,559,248. A short write counts as a failure too.
            if (::pwrite(fd, b.data(), b.size(), (n - 1) * RecBench::length) !=
                static_cast<ssize_t>(b.size()))
                state.SkipWithError("pwrite failed");
        }
        ::close(fd);
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
    state.SetBytesProcessed(state.iterations() * recordCount * RecBench::length);
}

void BM_PreadFloor(benchmark::State& state)
{
    ArchiveFile file;
    {
        // The inner scope ends the archive object before the file is reopened below as a plain
        // descriptor.
        vb::Err err;
        vb::Archive<RecBench> archive(err);
        archive.open(file.path());
        writeAll(archive, order(false));
    }
    const int fd = ::open(file.path().c_str(), O_RDONLY);
    const std::vector<long> numbers = order(state.range(0) != 0);
    char buffer[RecBench::length];
    for (auto _ : state) {
        long checksum = 0;
        for (long n : numbers) {
            if (::pread(fd, buffer, sizeof buffer, (n - 1) * RecBench::length) !=
                static_cast<ssize_t>(sizeof buffer))
                state.SkipWithError("pread failed");
            // Takes a single byte of the account number, undecoded, to give the read a use; this
            // sum is not compared with anything.
            checksum += buffer[362];
        }
        benchmark::DoNotOptimize(checksum);
    }
    ::close(fd);
    state.SetItemsProcessed(state.iterations() * recordCount);
    state.SetBytesProcessed(state.iterations() * recordCount * RecBench::length);
}

} // namespace

// Each row beside its floor.
BENCHMARK(BM_WriteArchive)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// The arguments must stay those of the row above: 0 for file order, 1 for shuffled.
BENCHMARK(BM_PwriteFloor)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadArchive)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreadFloor)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
