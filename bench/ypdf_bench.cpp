// The older PDF program converting a print description file of 200 pages, each with a grey
// heading band, a frame, a heading and 50 rows of two texts over a rule; the time of one whole
// conversion and the size of the PDF it writes.

#include "pdf/ambypdf/conversion.h"

#include "common/report/print_file.h"
#include "platform/vb/files.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

void writePrintout(const std::string& path, int pages)
{
    vb::Err err;
    amb::report::PrintFile rto(err);
    if (!rto.open(path, 1))
        throw std::runtime_error("cannot make the print file " + path);
    for (int page = 1; page <= pages; ++page) {
        rto.write(amb::report::rectangleRecord(5, 5, 205, 20, 12632256, 1));
        rto.write(amb::report::rectangleRecord(5, 25, 205, 280, 0, 0));
        rto.write(amb::report::textRecord(
            10, 8, 0, 12, 0, "Elenco clienti - pagina " + std::to_string(page), "Arial", 1, 0));
        for (int row = 0; row < 50; ++row) {
            const double y = 30 + row * 5;
            rto.write(amb::report::textRecord(10, y, 0, 8, 0,
                                              "Cliente n. " + std::to_string(page * 100 + row) +
                                                  " Città di Forlì",
                                              "Times New Roman", 0, 0));
            rto.write(amb::report::textRecord(180, y, 0, 8, 0, std::to_string(row * 37) + ",50",
                                              "Courier New", 0, 0));
            rto.write(amb::report::lineRecord(5, y + 4.5, 205, y + 4.5, 8421504, 1));
        }
        rto.pageEnd();
    }
    if (!rto.close())
        throw std::runtime_error("cannot write the print file " + path);
}

void BM_OlderConversion200Pages(benchmark::State& state)
{
    char templ[] = "/tmp/ypdf_bench.XXXXXX";
    const std::string root = mkdtemp(templ);
    const std::string rto = root + "/ambdoc.rto";
    const std::string pdf = root + "/elenco.pdf";
    writePrintout(rto, 200);
    long long bytes = 0;
    for (auto _ : state) {
        const ambypdf::Conversion c = ambypdf::convertirtobase(rto, pdf);
        if (!c.made || c.pages != 200)
            throw std::runtime_error("the conversion failed: " + c.cause);
        state.PauseTiming();
        bytes = static_cast<long long>(std::filesystem::file_size(pdf));
        state.ResumeTiming();
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_OlderConversion200Pages)->Unit(benchmark::kMillisecond);

} // namespace
