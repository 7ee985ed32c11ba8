// The verification list of the issued invoices over 30,000 invoices of the data year with 500
// customers: the list loaded as the window opens (cut at the grid's 24,999 documents), beside a
// floor that reads the same bytes in one go and writes the same cells; and "Nessuno" over every
// listed document (each mark written under its record's lock into the record still holding the
// document), beside a floor that reads each record and writes its one byte without lock or
// check. Counters: rows, cut, marks written.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "platform/forms/application.h"
#include "platform/vb/files.h"
#include "tax/ambdope/ambdope.h"
#include "tax/ambdope/ambivak.h"
#include "tax/ambdope/program.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using amb::records::CounterSlot;
using amb::records::RecFattura;

constexpr long invoices = 30000;
constexpr long parties = 500;

class Year
{
public:
    Year()
    {
        {
            auto h = company_.archive<RecFattura>("ambrelo.fte");
            auto h2 = company_.archive<amb::records::RecFattura2>("ambrelo.f2e");
            for (long n = 1; n <= invoices; ++n) {
                RecFattura a = bench::documentOfYear(n, parties);
                a.leasing = n % 9 == 0 ? "2" : "0";
                h.put(n, a);
                amb::records::RecFattura2 b;
                b.marcatore = amb::records::marcatoreFattura2;
                h2.put(n, b);
            }
            auto cli = company_.archive<amb::records::RecCliente>("ambrelo.cli");
            for (long n = 1; n <= parties; ++n) {
                amb::records::RecCliente c;
                c.ragsoc1 = "CLIENTE " + std::to_string(n);
                c.partitaiva = std::to_string(10000000000 + n);
                cli.put(n, c);
            }
        }
        company_.setCounts(
            {{CounterSlot::FattureEmesse, invoices}, {CounterSlot::Clienti, parties}});
        company_.start(program_);
    }
    ambdope::Program& program() { return *program_; }
    ambdope::Ambivak& open()
    {
        ambdope::Ambdope& w = program_->ambdope();
        w.Combo5.setListIndex(0);
        w.bottonex.click();
        return program_->ambivak();
    }
    std::string file(const char* name) const { return company_.companyFile(name); }

private:
    bench::Company company_;
    std::unique_ptr<ambdope::Program> program_;
};

Year& year()
{
    static Year y;
    return y;
}

struct FloorForm : forms::Form
{
    explicit FloorForm(forms::Application& app) : forms::Form(app, "floor", {0, 0, 14910, 8520}, "")
    {
    }
    forms::FlexGrid grid{*this, "grid", {180, 420, 14475, 5955}};
};

// The floor of the list: the headers, second records and customers read whole once, the
// rows' cells written into a grid of the same size.
void floorList(forms::FlexGrid& grid)
{
    vb::Err err;
    const std::string fte = vb::readFile(err, year().file("ambrelo.fte"));
    const std::string f2e = vb::readFile(err, year().file("ambrelo.f2e"));
    const std::string cli = vb::readFile(err, year().file("ambrelo.cli"));
    grid.setRows(1);
    grid.setRows(ambdope::limiteVerifica);
    int row = 0;
    for (long n = 1; n <= invoices && row + 1 < ambdope::limiteVerifica; ++n) {
        const char* h = fte.data() + (n - 1) * 522;
        if (std::memcmp(h + 14, "2014", 4) != 0)
            continue;
        ++row;
        int16_t party = 0;
        std::memcpy(&party, h, 2);
        double sum[3] = {0, 0, 0};
        for (int k = 0; k < 8; ++k)
            for (int s = 0; s < 3; ++s) {
                double v = 0;
                std::memcpy(&v, h + 94 + 64 * s + 8 * k, 8);
                sum[s] += v;
            }
        const char* c = cli.data() + (party - 1) * 752;
        grid.setTextMatrix(row, 0, std::string(h + 2, 10));
        grid.setTextMatrix(row, 1,
                           std::string(h + 28, 2) + "/" + std::string(h + 26, 2) + "/" +
                               std::string(h + 22, 4));
        grid.setTextMatrix(row, 2,
                           std::string(h + 20, 2) + "/" + std::string(h + 18, 2) + "/" +
                               std::string(h + 14, 4));
        grid.setTextMatrix(row, 3, std::string(c, 40));
        grid.setTextMatrix(row, 6, std::to_string(sum[0] + sum[2]));
        grid.setTextMatrix(row, 7, std::to_string(sum[1]));
        grid.setTextMatrix(row, 8, h[461] > '0' ? "SI" : "NO");
        grid.setTextMatrix(row, 12, h[452] == '1' ? "SI" : "NO");
        grid.setTextMatrix(row, 13, "0" + std::to_string(100000 + n).substr(1));
    }
    benchmark::DoNotOptimize(f2e.size());
}

void LoadList(benchmark::State& state)
{
    ambdope::Ambivak* w = nullptr;
    forms::Application& app = year().program().app();
    const auto floor = app.make<FloorForm>(app);
    forms::FlexGrid& grid = floor->grid;
    grid.setCols(ambdope::colonneVerifica);
    bench::oursAgainstFloor(
        state,
        [&] {
            w = &year().open();
            w->bottone[ambdope::verificaIndietro].click();
        },
        [&] { floorList(grid); }, invoices);
    state.counters["rows"] = w ? w->righe - 1 : 0;
    state.counters["cut"] = year().program().ambivak().lista().tagliata ? 1 : 0;
}

// The floor of Nessuno: each listed record read and its byte written, no lock, no check.
void floorNessuno(char mark)
{
    const int fd = ::open(year().file("ambrelo.fte").c_str(), O_RDWR);
    if (fd < 0)
        return;
    char record[522];
    for (long n = 1; n < ambdope::limiteVerifica; ++n) {
        if (::pread(fd, record, sizeof record, (n - 1) * 522) != 522)
            break;
        record[452] = mark;
        if (::pwrite(fd, record + 452, 1, (n - 1) * 522 + 452) != 1)
            break;
    }
    ::close(fd);
}

void Nessuno(benchmark::State& state)
{
    ambdope::Ambivak& w = year().open();
    std::vector<double> oursMs, floorMs;
    for (auto _ : state) {
        state.PauseTiming();
        w.segnatutti(1);
        state.ResumeTiming();
        oursMs.push_back(bench::millisecondsOf([&] { w.segnatutti(0); }));
        state.PauseTiming();
        floorNessuno('1');
        floorMs.push_back(bench::millisecondsOf([] { floorNessuno('0'); }));
        state.ResumeTiming();
    }
    const double o = bench::median(oursMs), f = bench::median(floorMs);
    state.counters["ours_ms"] = o;
    state.counters["floor_ms"] = f;
    state.counters["ratio"] = f > 0 ? o / f : 0;
    state.counters["marks"] = w.righe - 1;
    state.counters["variazioni"] = w.variazioni;
    w.bottone[ambdope::verificaIndietro].click();
}

BENCHMARK(LoadList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(Nessuno)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
