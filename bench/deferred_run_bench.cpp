// The definitive run of the automatic invoicing over 500 DDT of 50 customers (ten each, one body
// row each), no copy printed, answered Yes to the confirmation and to the marks: the 50
// invoices stored with their rows files, the 500 DDT marked invoiced, the counts raised. Each
// run starts on a company laid out afresh, outside the time measured.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/archives/rows_file.h"
#include "common/records/counters.h"
#include "common/records/ddt.h"
#include "platform/vb/date.h"
#include "platform/vb/working_date.h"
#include "sales/ambemx/ambemx.h"
#include "sales/ambemx/program.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using amb::records::CounterSlot;

constexpr long customers = 50;
// Has to stay a multiple of customers, because the quotient of the two, 10 here, is the block size
// that gives each DDT its customer.
constexpr long ddtCount = 500;

// One company and the program started on it, good for a single run: the constructor lays out the
// data and sets up the window, go() makes the run and invoices() reads the result back from disk.
struct Run
{
    Run()
    {
        vb::Err err;
        if (!vb::setWorkingDate(err, company.install(), vb::Date::fromDmy(5, 3, 2015)))
            throw std::runtime_error("cannot set the working date");
        amb::archives::CodeTables t;
        // The body rows below name this code in their eighth cell, so it needs a rate before the
        // program starts.
        t.setVatCodeIssued(1, {"22", "", "", "", ""});
        if (!t.scrivitabelle(company.companyFile("ambrelo.tab"), err))
            throw std::runtime_error("cannot write the code tables");
        company.putIndexedCustomers(customers,
                                    [](long n) { return bench::numbered("CLIENTE %05ld", n); });
        {
            auto bol = company.archive<amb::records::RecDdt>("ambrelo.bol");
            for (long n = 1; n <= ddtCount; ++n) {
                amb::records::RecDdt d;
                d.numero = static_cast<int16_t>(n);
                d.data = "20150305";
                // The serial ties the DDT to its body file: DDT 37 has serial 37 and its rows are
                // in "b37", so the two must change together.
                d.serial = static_cast<float>(n);
                d.fatturare = 1;
                // Consecutive blocks of ten: n = 1 to 10 gives customer 1, n = 11 gives 2 and n =
                // 500 gives 50.
                d.cliente = static_cast<int16_t>(1 + (n - 1) / (ddtCount / customers));
                bol.put(n, d);
                amb::archives::GoodsRows body;
                body.testata = {"1"};
                // Quantity 3 at 5,00, so each DDT is worth 15,00 before VAT and each customer's
                // ten come to 150,00.
                body.righe[0] = {"0", "", "A1", "VITE", "PZ", "0", "0", "1", "3", "5,00"};
                if (!amb::archives::writeGoodsRows(err,
                                                   company.companyFile("b" + std::to_string(n)),
                                                   amb::archives::GoodsKind::Ddt, body))
                    throw std::runtime_error("cannot write a DDT body");
            }
        }
        company.setCounts({{CounterSlot::DocumentiTrasporto, ddtCount}});
        ambtest::startModule(program, company.host, company.install(), {},
                             ambtest::Messages::Acknowledged, [](ambemx::Program& p) {
                                 p.runProgram = [](const std::string&) {
                                     return vb::ProcessStatus{};
                                 };
                             });
        program->ambemx().numcop.setText("0");
        program->ambemx().definitivo.setValue(forms::CheckBox::Checked);
        // Both answers are set up before go(), as the questions come up while the click is being
        // handled.
        company.host.answerWhenShown("Confermi la fatturazione automatica dei DDT selezionati?",
                                     forms::MsgResult::Yes);
        company.host.answerWhenShown(
            "La procedura di fatturazione automatica è terminata. Se tutto è andato a buon fine, "
            "clic su 'SI' per segnare i DDT come fatturati, altrimenti clic su 'NO' per poterli "
            "rifatturare in futuro.",
            forms::MsgResult::Yes);
        // The laying out is on the disk before the run is timed: its first count would wait
        // for it otherwise.
        bench::settleWrites();
    }
    void go() { program->ambemx().bottone[ambemx::bottoneAvvia].click(); }
    // Gives -1 when the counters can't be opened, which never equals the expected 50, so the
    // caller treats it as a failed run.
    long invoices()
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        if (!tot.open(company.companyFile("ambrelo.tot")))
            return -1;
        return tot.read(CounterSlot::FattureEmesse).count;
    }

    // Declared before program so that it is destroyed after it: the program works on this
    // company's host and installation.
    bench::Company company;
    std::unique_ptr<ambemx::Program> program;
};

void DeferredRunOf500Ddt(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A used company won't do for a second pass, since its DDT are already marked as invoiced.
        auto run = std::make_unique<Run>();
        state.ResumeTiming();
        run->go();
        state.PauseTiming();
        if (run->invoices() != customers) {
            state.SkipWithError("the run did not store one invoice per customer");
            break;
        }
        // Torn down while the clock is stopped; left to the end of the scope, the destruction
        // would fall after ResumeTiming and be measured.
        run.reset();
        state.ResumeTiming();
    }
}

} // namespace

// The count is fixed because the library would otherwise choose it from the timed part alone,
// repeating the costly untimed layout as often. Real time includes waits on the disk, which CPU
// time leaves out.
BENCHMARK(DeferredRunOf500Ddt)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
