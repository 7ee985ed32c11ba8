// The journal book of a year over 30,000 entries, each posting an invoice (15,000 issued and
// 15,000 received, two VAT lines each) on a chart of 2,000 accounts: the compilation with the
// VAT details that finds each entry's invoice and marks its kind, the compilation of a journal
// already marked, and the book written as print file. Figures: the grid's rows, the entries
// marked and the print file's size.

#include "bench/journal_company.h"
#include "common/records/invoice.h"
#include "common/report/print_file.h"
#include "platform/vb/date.h"
#include "platform/vb/working_date.h"
#include "reports/ambstig/ambstig.h"
#include "reports/ambstig/program.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecMovimento;

constexpr long accounts = 2000;
constexpr long entries = 30000;
constexpr long invoices = entries / 2; // of each kind

class Book
{
public:
    Book()
    {
        vb::Err err;
        if (!vb::setWorkingDate(err, company.install(), vb::Date::fromDmy(15, 6, 2024)))
            throw std::runtime_error("cannot set the working date");
        bench::putChart(company, accounts);
        auto fte = company.archive<RecFattura>("ambrelo.fte");
        auto f2e = company.archive<RecFattura2>("ambrelo.f2e");
        auto ftr = company.archive<RecFattura>("ambrelo.ftr");
        auto f2r = company.archive<RecFattura2>("ambrelo.f2r");
        auto gio = company.archive<RecMovimento>("ambrelo.gio");
        for (long n = 1; n <= entries; ++n) {
            const bool issued = n % 2 == 1;
            const long k = (n + 1) / 2;
            RecFattura h;
            h.marcatempo = (issued ? 40000.0 : 50000.0) + static_cast<double>(k);
            h.imponibile[0] = 100;
            h.imposta[0] = 22;
            h.imponibile[1] = 50;
            h.imposta[1] = 5;
            (issued ? fte : ftr).put(k, h);
            (issued ? f2e : f2r).put(k, RecFattura2{});
            RecMovimento m;
            m.data = "2024" + std::to_string(10 + n % 3) + std::to_string(10 + n * 7 % 19);
            m.descrizione = "FATTURA " + std::to_string(n);
            m.collegamento = h.marcatempo;
            m.tipofattura = "0";
            m.setRiga(1, {0, bench::accountCode(1 + n % accounts), 177});
            m.setRiga(2, {1, bench::accountCode(1 + (n * 13) % accounts), 150});
            m.setRiga(3, {1, bench::accountCode(1 + (n * 17) % accounts), 27});
            gio.put(n, m);
        }
        company.setCounts({{CounterSlot::Conti, accounts},
                           {CounterSlot::MovimentiContabili, entries},
                           {CounterSlot::FattureEmesse, invoices},
                           {CounterSlot::FattureRicevute, invoices}});
        unmarked = company.companyFile("ambrelo.gio") + ".unmarked";
        std::filesystem::copy_file(company.companyFile("ambrelo.gio"), unmarked);
        company.start(program);
        program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
        program->ambstig().visiva.setValue(1);
    }
    ~Book() { program.reset(); }

    // The journal as it was before any compilation marked it.
    void unmark()
    {
        program->files().gio.close();
        std::filesystem::copy_file(unmarked, company.companyFile("ambrelo.gio"),
                                   std::filesystem::copy_options::overwrite_existing);
        if (!program->files().gio.open(company.companyFile("ambrelo.gio")))
            throw std::runtime_error("cannot open the journal again");
    }
    void compile() { program->ambstig().bottone[4].click(); }

    bench::Company company;
    std::unique_ptr<ambstig::Program> program;
    std::string unmarked;
};

Book& book()
{
    static Book b;
    return b;
}

void JournalBookCompiledMarkingKinds(benchmark::State& state)
{
    Book& b = book();
    for (auto _ : state) {
        state.PauseTiming();
        b.unmark();
        state.ResumeTiming();
        b.compile();
    }
    const ambstig::JournalBook& g = b.program->ambstig().giornale();
    if (static_cast<long>(g.marcate.size()) != entries || !g.writeFailure.empty())
        state.SkipWithError("not every entry was marked");
    state.counters["rows"] = static_cast<double>(g.righe.size());
    state.counters["marked"] = static_cast<double>(g.marcate.size());
}
BENCHMARK(JournalBookCompiledMarkingKinds)->Unit(benchmark::kMillisecond)->Iterations(3);

void JournalBookCompiledAlreadyMarked(benchmark::State& state)
{
    Book& b = book();
    b.compile();
    for (auto _ : state)
        b.compile();
    const ambstig::JournalBook& g = b.program->ambstig().giornale();
    if (!g.marcate.empty() || !g.readFailure.empty())
        state.SkipWithError("the marked journal was marked again or not read");
    state.counters["rows"] = static_cast<double>(g.righe.size());
}
BENCHMARK(JournalBookCompiledAlreadyMarked)->Unit(benchmark::kMillisecond)->Iterations(3);

void JournalBookWrittenAsPrintFile(benchmark::State& state)
{
    Book& b = book();
    b.compile();
    for (auto _ : state)
        b.program->ambstig().stampagiornale(1);
    const std::string path = amb::report::printFilePath(b.company.install());
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        state.SkipWithError("no print file");
    state.counters["bytes"] = static_cast<double>(size);
    state.counters["rows"] = static_cast<double>(b.program->ambstig().giornale().righe.size());
}
BENCHMARK(JournalBookWrittenAsPrintFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
