// Zipping a company folder for the assistance service: four archives of 30,000 records each
// (customers, suppliers, articles, movements, at their record lengths), the time and the
// archive's size ("bytes_out") printed.

#include "platform/zip/zip.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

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

void ZipCompanyFolder(benchmark::State& state)
{
    const std::string root = std::filesystem::temp_directory_path() / "amb_zip_bench";
    const std::string folder = root + "/ambwin/ambwin/ambaz0.000";
    std::filesystem::create_directories(folder);
    std::mt19937 rng(7);
    const struct
    {
        const char* name;
        std::size_t length;
    } archives[] = {{"ambrelo.cli", 752}, {"ambrelo.for", 752}, {"ambrelo.art", 512},
                    {"ambrelo.mag", 128}};
    for (const auto& a : archives) {
        std::ofstream out(folder + "/" + a.name, std::ios::binary);
        for (int i = 0; i < 30000; ++i)
            out << record(rng, a.length, i);
    }
    const std::string zip = root + "/ambwin/ambrelo.zip";
    for (auto _ : state) {
        const ziparchive::Result r = ziparchive::creazip(zip, folder, root);
        if (r.code != 0)
            state.SkipWithError(r.cause.c_str());
    }
    state.counters["bytes_out"] = static_cast<double>(std::filesystem::file_size(zip));
    std::filesystem::remove_all(root);
}
BENCHMARK(ZipCompanyFolder)->Unit(benchmark::kMillisecond);

} // namespace
