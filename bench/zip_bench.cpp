// Zipping a company folder for the assistance service: four archives of 3,000, 10,000 and 30,000
// records each (customers, suppliers, articles, movements, at their record lengths), beside a
// floor that writes the same archive the plainest way: each file read once, its CRC taken and
// its bytes deflated once by zlib (at the level and memory our archive's entries are made with,
// which give the same deflated bytes), the local headers, data and central directory written in
// one file. Before it is timed the floor's deflated sizes and CRCs are
// checked equal to those of our archive's entries; the archive's size ("bytes_out") printed.

#include "bench/ours_and_floor.h"
#include "platform/vb/files.h"
#include "platform/zip/zip.h"

#include <benchmark/benchmark.h>
#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A record of `length` bytes as the archives hold them: a code, a name and a town padded with
// blanks, amounts as digits.
std::string record(std::mt19937& rng, std::size_t length, int n)
{
    static const char* names[] = {"ROSSI MARIO SRL", "BIANCHI E FIGLI SNC", "VERDI COSTRUZIONI SPA",
                                  "FERRAMENTA NERI", "STUDIO GIALLI"};
    static const char* towns[] = {"MILANO", "BERGAMO", "TORINO", "VERONA", "BRESCIA"};
    std::string r = std::to_string(100000 + n) + names[rng() % 5];
    r.resize(60, ' ');
    r += towns[rng() % 5];
    while (r.size() < length)
        r += (rng() % 4 == 0) ? std::to_string(rng() % 100000) : std::string(10, ' ');
    r.resize(length);
    return r;
}

const struct
{
    const char* name;
    std::size_t length;
} archives[] = {
    {"ambrelo.art", 512}, {"ambrelo.cli", 752}, {"ambrelo.for", 752}, {"ambrelo.mag", 128}};

// The installation's folders with the four archives of `records` records, in a folder of this
// process's own: two runs at once never lay out or remove each other's files.
struct Folder
{
    explicit Folder(long records)
        : root((std::filesystem::temp_directory_path() /
                ("amb_zip_bench_" + std::to_string(records) + "_" + std::to_string(::getpid())))
                   .string()),
          folder(root + "/ambwin/ambwin/ambaz0.000"), zip(root + "/ambwin/ambrelo.zip"),
          floorZip(root + "/ambwin/floor.zip")
    {
        std::filesystem::create_directories(folder);
        std::mt19937 rng(7);
        for (const auto& a : archives) {
            std::ofstream out(folder + "/" + a.name, std::ios::binary);
            for (long i = 0; i < records; ++i)
                out << record(rng, a.length, static_cast<int>(i));
        }
    }
    ~Folder() { std::filesystem::remove_all(root); }
    std::string root, folder, zip, floorZip;
};

void put16(std::string& out, uint32_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::string& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The floor's archive, and of each entry its deflated size and CRC.
class ZipFloor
{
public:
    explicit ZipFloor(const Folder& f) : f_(f) {}

    void write()
    {
        entries_.clear();
        std::string central, out;
        for (const auto& a : archives) {
            vb::Err err;
            const std::string bytes = vb::readFile(err, f_.folder + "/" + a.name);
            if (err)
                throw std::runtime_error("cannot read " + std::string(a.name));
            const uint32_t crc = static_cast<uint32_t>(crc32(
                0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
            z_stream z{};
            deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL,
                         Z_DEFAULT_STRATEGY);
            std::string packed(deflateBound(&z, bytes.size()), '\0');
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
            z.avail_in = static_cast<uInt>(bytes.size());
            z.next_out = reinterpret_cast<Bytef*>(packed.data());
            z.avail_out = static_cast<uInt>(packed.size());
            deflate(&z, Z_FINISH);
            packed.resize(z.total_out);
            deflateEnd(&z);
            entries_.push_back({packed.size(), crc});
            const std::string name = std::string("ambwin/ambwin/ambaz0.000/") + a.name;
            const uint32_t at = static_cast<uint32_t>(out.size());
            for (std::string* header : {&out, &central}) {
                const bool local = header == &out;
                put32(*header, local ? 0x04034b50 : 0x02014b50);
                if (!local)
                    put16(*header, 20);
                put16(*header, 20);
                put16(*header, 0x0800);
                put16(*header, 8);
                put32(*header, 0);
                put32(*header, crc);
                put32(*header, static_cast<uint32_t>(packed.size()));
                put32(*header, static_cast<uint32_t>(bytes.size()));
                put16(*header, static_cast<uint32_t>(name.size()));
                put16(*header, 0);
                if (!local) {
                    put16(*header, 0);
                    put16(*header, 0);
                    put16(*header, 0);
                    put32(*header, 0);
                    put32(*header, at);
                }
                header->append(name);
            }
            out.append(packed);
        }
        const uint32_t directory = static_cast<uint32_t>(out.size());
        out.append(central);
        put32(out, 0x06054b50);
        put32(out, 0);
        put16(out, static_cast<uint32_t>(entries_.size()));
        put16(out, static_cast<uint32_t>(entries_.size()));
        put32(out, static_cast<uint32_t>(central.size()));
        put32(out, directory);
        put16(out, 0);
        vb::Err err;
        if (!vb::writeFile(err, f_.floorZip, out))
            throw std::runtime_error("cannot write the floor's archive");
    }
    // Whether our archive's entries, in order, have the floor's deflated sizes and CRCs.
    bool sameEntries() const
    {
        int error = 0;
        zip_t* z = zip_open(f_.zip.c_str(), ZIP_RDONLY, &error);
        if (!z)
            return false;
        bool same = zip_get_num_entries(z, 0) == static_cast<zip_int64_t>(entries_.size());
        for (size_t i = 0; same && i < entries_.size(); ++i) {
            zip_stat_t st;
            same = zip_stat_index(z, i, 0, &st) == 0 && st.comp_size == entries_[i].packed &&
                   st.crc == entries_[i].crc;
        }
        zip_discard(z);
        return same;
    }

private:
    struct Entry
    {
        size_t packed;
        uint32_t crc;
    };
    const Folder& f_;
    std::vector<Entry> entries_;
};

void ZipCompanyFolder(benchmark::State& state)
{
    const Folder& f = bench::companyOf<Folder>(state.range(0));
    ZipFloor floor(f);
    bool zipped = true;
    auto ours = [&] {
        const ziparchive::Result r = ziparchive::creazip(f.zip, f.folder, f.root);
        zipped = zipped && r.code == 0;
    };
    ours();
    floor.write();
    if (!zipped || !floor.sameEntries()) {
        state.SkipWithError("the floor's entries are not our archive's");
        return;
    }
    bench::oursAgainstFloor(
        state, ours, [&] { floor.write(); }, state.range(0) * 4);
    if (!zipped)
        state.SkipWithError("the zip failed");
    state.counters["bytes_out"] = static_cast<double>(std::filesystem::file_size(f.zip));
    state.counters["floor_bytes_out"] = static_cast<double>(std::filesystem::file_size(f.floorZip));
}
BENCHMARK(ZipCompanyFolder)->Apply(bench::atThreeSizes)->Iterations(5);

} // namespace
