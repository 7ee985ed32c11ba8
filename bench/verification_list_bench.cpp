// The verification list of the issued invoices over 3,000, 10,000 and 30,000 invoices of the
// data year with 500 customers: the list loaded as the window opens (cut at the grid's 24,999
// documents), beside a floor that reads the same bytes in runs and writes the same cells into a
// grid of the same size (checked equal to the window's before both are timed); and "Nessuno"
// over every listed document, beside a floor that does for each record what ours must: takes
// the record's lock, checks that the file is still the one at its name, reads the record again
// and checks that it still holds the listed document, writes the mark and lets the lock go
// (the bytes both leave checked equal). Counters: rows, cut, marks written.

#include "bench/bench_company.h"
#include "bench/floor_bytes.h"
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
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecCliente;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using bench::amountCell;
using bench::storedText;

constexpr long parties = 500;
// Where the suite's record locks keep their turn gates: each range's gate lies this far past it.
constexpr off_t gateBase = static_cast<off_t>(1) << 61;

class Year
{
public:
    explicit Year(long invoices) : invoices_(invoices)
    {
        {
            auto h = company_.archive<RecFattura>("ambrelo.fte");
            auto h2 = company_.archive<RecFattura2>("ambrelo.f2e");
            for (long n = 1; n <= invoices; ++n) {
                RecFattura a = bench::documentOfYear(n, parties);
                a.leasing = n % 9 == 0 ? "2" : "0";
                h.put(n, a);
                RecFattura2 b;
                b.marcatore = amb::records::marcatoreFattura2;
                b.imponibile[0] = n % 4 == 0 ? 10 : 0;
                h2.put(n, b);
            }
            auto cli = company_.archive<RecCliente>("ambrelo.cli");
            for (long n = 1; n <= parties; ++n) {
                RecCliente c;
                c.ragsoc1 = "CLIENTE " + std::to_string(n);
                c.partitaiva = std::to_string(10000000000 + n);
                c.codicefiscale = "CF" + std::to_string(n);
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
    long invoices() const { return invoices_; }
    // The documents the list holds: every invoice, up to the grid's 24,999.
    long listed() const
    {
        return std::min(invoices_, static_cast<long>(ambdope::limiteVerifica - 1));
    }

private:
    long invoices_;
    bench::Company company_;
    std::unique_ptr<ambdope::Program> program_;
};

struct FloorForm : forms::Form
{
    explicit FloorForm(forms::Application& app) : forms::Form(app, "floor", {0, 0, 14910, 8520}, "")
    {
    }
    forms::FlexGrid grid{*this, "grid", {180, 420, 14475, 5955}};
};

template <auto member> double number(std::string_view r)
{
    using R = vb::RecordOf<member>;
    const size_t at = static_cast<size_t>(vb::fieldOffset<R, vb::fieldIndex<member>()>());
    double v = 0;
    if (r.size() >= at + sizeof v)
        std::memcpy(&v, r.data() + at, sizeof v);
    return v;
}

// A mark's one-character text as a number: its digit, 0 for anything else.
int digit(std::string_view v)
{
    return !v.empty() && v[0] >= '0' && v[0] <= '9' ? v[0] - '0' : 0;
}

// The floor of the list: the customers read once, the headers and second records in runs, the
// cells of each document of 2014 written into a grid of the same size, a row not reported
// painted as ours paints it.
void floorList(Year& y, forms::FlexGrid& grid)
{
    vb::Err err;
    const std::string cli = vb::readFile(err, y.file("ambrelo.cli"));
    bench::FileRuns fte(y.file("ambrelo.fte"), RecFattura::length);
    bench::FileRuns f2e(y.file("ambrelo.f2e"), RecFattura2::length);
    grid.setRows(1);
    grid.setRows(std::max(static_cast<int>(y.listed()) + 1, 26));
    int row = 0;
    for (long n = 1; n <= y.invoices() && row + 1 < ambdope::limiteVerifica; ++n) {
        const std::string_view h = fte.record(n);
        const std::string_view h2 = f2e.record(n);
        int16_t deleted = 0;
        std::memcpy(
            &deleted,
            h.data() + vb::fieldOffset<RecFattura, vb::fieldIndex<&RecFattura::eliminata>()>(), 2);
        if (deleted != 0 || storedText<&RecFattura::dataregistrazione>(h).substr(0, 4) != "2014")
            continue;
        ++row;
        int16_t party = 0;
        std::memcpy(&party, h.data(), 2);
        double taxable = 0, vat = 0;
        for (size_t k = 0; k < 8; ++k) {
            taxable += number<&RecFattura::imponibile>(h.substr(8 * k)) +
                       number<&RecFattura::esente>(h.substr(8 * k));
            vat += number<&RecFattura::imposta>(h.substr(8 * k));
        }
        for (size_t k = 0; k < 4; ++k) {
            taxable += number<&RecFattura2::imponibile>(h2.substr(8 * k)) +
                       number<&RecFattura2::esente>(h2.substr(8 * k));
            vat += number<&RecFattura2::imposta>(h2.substr(8 * k));
        }
        const std::string_view c = bench::recordOf(cli, party, RecCliente::length);
        grid.setTextMatrix(row, 0, std::string(storedText<&RecFattura::numero>(h)));
        grid.setTextMatrix(row, 1,
                           bench::shownDateByHand(storedText<&RecFattura::dataemissione>(h)));
        grid.setTextMatrix(row, 2,
                           bench::shownDateByHand(storedText<&RecFattura::dataregistrazione>(h)));
        grid.setTextMatrix(row, 3, std::string(storedText<&RecCliente::ragsoc1>(c)));
        grid.setTextMatrix(row, 4, std::string(storedText<&RecCliente::codicefiscale>(c)));
        grid.setTextMatrix(row, 5, std::string(storedText<&RecCliente::partitaiva>(c)));
        const std::string a = amountCell(taxable), v = amountCell(vat);
        if (!a.empty())
            grid.setTextMatrix(row, 6, a);
        if (!v.empty())
            grid.setTextMatrix(row, 7, v);
        const auto yes = [](bool b) { return b ? "SI" : "NO"; };
        grid.setTextMatrix(row, 8, yes(digit(storedText<&RecFattura::leasing>(h)) > 0));
        grid.setTextMatrix(row, 9, yes(digit(storedText<&RecFattura::ivanonesposta>(h)) == 1));
        grid.setTextMatrix(row, 10, yes(digit(storedText<&RecFattura::autofattura>(h)) == 1));
        grid.setTextMatrix(row, 11, yes(digit(storedText<&RecFattura::riepilogativo>(h)) == 1));
        const bool reported = storedText<&RecFattura::spesometro>(h) == "1";
        grid.setTextMatrix(row, 12, yes(reported));
        char key[8];
        std::snprintf(key, sizeof key, "0%05ld", n % 100000);
        grid.setTextMatrix(row, 13, key);
        if (!reported) {
            grid.setRow(row);
            for (int col = 0; col <= 12; ++col) {
                grid.setCol(col);
                grid.setCellBackColor(forms::rgb(255, 192, 192));
            }
        }
    }
}

// Whether the two grids show the same texts in rows 1 .. `rows`, every column.
bool sameCells(const forms::FlexGrid& ours, const forms::FlexGrid& floor, long rows)
{
    if (ours.rows() != floor.rows())
        return false;
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < ambdope::colonneVerifica; ++c)
            if (ours.textMatrix(r, c) != floor.textMatrix(r, c))
                return false;
    return true;
}

void LoadList(benchmark::State& state)
{
    Year& y = bench::companyOf<Year>(state.range(0));
    ambdope::Ambivak* w = nullptr;
    forms::Application& app = y.program().app();
    const auto floor = app.make<FloorForm>(app);
    forms::FlexGrid& grid = floor->grid;
    grid.setCols(ambdope::colonneVerifica);
    bench::listAgainstFloor(
        state,
        [&] {
            w = &y.open();
            w->bottone[ambdope::verificaIndietro].click();
        },
        [&] { floorList(y, grid); },
        [&] {
            // The window as it opens, before it is left.
            ambdope::Ambivak& shown = y.open();
            const bool same =
                shown.righe - 1 == y.listed() && sameCells(shown.elenco, grid, y.listed());
            shown.bottone[ambdope::verificaIndietro].click();
            return same;
        },
        y.invoices(), "invoices");
    state.counters["rows"] = w ? w->righe - 1 : 0;
    state.counters["cut"] = y.program().ambivak().lista().tagliata ? 1 : 0;
}
BENCHMARK(LoadList)->Apply(bench::atThreeSizes);

// The floor of Nessuno: the listed documents' numbers and registration dates as loaded, and
// for each record its lock (with its turn gate, as every waiting lock of the suite takes it) taken
// on a descriptor of its own, the file checked to be the one at
// its name, the record read again and checked to hold the listed document, the mark's byte
// written, the lock let go.
class FloorNessuno
{
public:
    explicit FloorNessuno(Year& y) : path_(y.file("ambrelo.fte")), listed_(y.listed())
    {
        vb::Err err;
        const std::string fte = vb::readFile(err, path_);
        for (long n = 1; n <= listed_; ++n) {
            const std::string_view r = bench::recordOf(fte, n, RecFattura::length);
            loaded_.push_back(std::string(storedText<&RecFattura::numero>(r)) +
                              std::string(storedText<&RecFattura::dataregistrazione>(r)));
        }
        fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    }
    ~FloorNessuno()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FloorNessuno(const FloorNessuno&) = delete;
    FloorNessuno& operator=(const FloorNessuno&) = delete;

    // The marks written; stops at the first record that fails a check.
    long mark(char value)
    {
        constexpr size_t numero =
            vb::fieldOffset<RecFattura, vb::fieldIndex<&RecFattura::numero>()>();
        constexpr size_t registrazione =
            vb::fieldOffset<RecFattura, vb::fieldIndex<&RecFattura::dataregistrazione>()>();
        constexpr size_t spesometro =
            vb::fieldOffset<RecFattura, vb::fieldIndex<&RecFattura::spesometro>()>();
        char record[RecFattura::length];
        long written = 0;
        for (long n = 1; n <= listed_; ++n) {
            const off_t at = static_cast<off_t>(n - 1) * RecFattura::length;
            // The suite's waiting lock: its turn gate (far past the file, where another desk
            // waiting for the record sees it), the record, the gate let go.
            const int lock = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
            struct flock l
            {
            };
            l.l_whence = SEEK_SET;
            l.l_len = RecFattura::length;
            l.l_type = F_WRLCK;
            l.l_start = gateBase + at;
            if (lock < 0)
                return written;
            const bool gate = ::fcntl(lock, F_SETLK, &l) == 0;
            l.l_start = at;
            const bool locked = gate && ::fcntl(lock, F_SETLK, &l) == 0;
            l.l_type = F_UNLCK;
            l.l_start = gateBase + at;
            if (gate)
                ::fcntl(lock, F_SETLK, &l);
            if (!locked) {
                ::close(lock);
                return written;
            }
            l.l_start = at;
            struct stat open
            {
            }, named{};
            const bool same = ::fstat(lock, &open) == 0 && ::stat(path_.c_str(), &named) == 0 &&
                              open.st_ino == named.st_ino && open.st_dev == named.st_dev;
            const std::string& doc = loaded_[static_cast<size_t>(n - 1)];
            const bool ok =
                same &&
                ::pread(fd_, record, sizeof record, at) == static_cast<ssize_t>(sizeof record) &&
                std::memcmp(record + numero, doc.data(), 10) == 0 &&
                std::memcmp(record + registrazione, doc.data() + 10, 8) == 0 &&
                ::pwrite(fd_, &value, 1, at + static_cast<off_t>(spesometro)) == 1;
            ::fcntl(lock, F_SETLK, &l);
            ::close(lock);
            if (!ok)
                return written;
            ++written;
        }
        return written;
    }

private:
    std::string path_;
    long listed_;
    std::vector<std::string> loaded_;
    int fd_ = -1;
};

void Nessuno(benchmark::State& state)
{
    Year& y = bench::companyOf<Year>(state.range(0));
    ambdope::Ambivak& w = y.open();
    FloorNessuno floor(y);
    vb::Err err;
    // Like for like: ours and the floor leave the same bytes.
    w.segnatutti(1);
    w.segnatutti(0);
    const std::string byOurs = vb::readFile(err, y.file("ambrelo.fte"));
    w.segnatutti(1);
    const long marks = floor.mark('0');
    const std::string byFloor = vb::readFile(err, y.file("ambrelo.fte"));
    if (err || marks != y.listed() || byOurs != byFloor) {
        state.SkipWithError("the floor's marks are not ours");
        return;
    }
    floor.mark('1');
    w.segnatutti(0);
    std::vector<double> oursMs, floorMs;
    for (auto _ : state) {
        state.PauseTiming();
        w.segnatutti(1);
        bench::settleWrites();
        bench::leaveProcessorCaches();
        state.ResumeTiming();
        oursMs.push_back(bench::millisecondsOf([&] { w.segnatutti(0); }));
        state.PauseTiming();
        floor.mark('1');
        bench::settleWrites();
        bench::leaveProcessorCaches();
        floorMs.push_back(bench::millisecondsOf([&] { floor.mark('0'); }));
        state.ResumeTiming();
        state.SetIterationTime(oursMs.back() / 1000);
    }
    const double o = bench::median(oursMs), f = bench::median(floorMs);
    state.counters["repetitions"] = static_cast<double>(oursMs.size());
    state.counters["ours_ms"] = o;
    state.counters["floor_ms"] = f;
    state.counters["ratio"] = f > 0 ? o / f : 0;
    state.counters["ours_us_per_record"] = o * 1000 / static_cast<double>(y.listed());
    state.counters["marks"] = w.righe - 1;
    state.counters["variazioni"] = w.variazioni;
    w.bottone[ambdope::verificaIndietro].click();
}
BENCHMARK(Nessuno)->Apply(bench::atThreeSizes)->Iterations(5);

} // namespace
