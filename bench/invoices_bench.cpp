// The issued-invoice program over 30,000 invoices: the browser's list of all of them (three
// record reads an invoice and the grid filled), and the reorder of both archives by invoice
// number and then by date (the sort of the keys, the copies, the rewrite and the list again).

#include "bench/bench_company.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/program.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

namespace {

using amb::records::CounterSlot;

constexpr long invoiceCount = 30000;
constexpr long customerCount = 500;

class Company
{
public:
    Company()
    {
        company_.putCustomers(customerCount);
        {
            auto fte = company_.archive<amb::records::RecFattura>("ambrelo.fte");
            auto f2e = company_.archive<amb::records::RecFattura2>("ambrelo.f2e");
            std::mt19937 random(11);
            std::uniform_int_distribution<long> number(1, 99999);
            for (long n = 1; n <= invoiceCount; ++n) {
                amb::records::RecFattura a;
                a.numcli = static_cast<int16_t>(1 + n % customerCount);
                a.numero = std::to_string(number(random));
                a.dataregistrazione = "2024" + std::string(n % 2 ? "03" : "11") + "15";
                a.dataemissione = a.dataregistrazione;
                a.imponibile[0] = 100;
                a.imposta[0] = 22;
                amb::records::RecFattura2 b;
                amb::records::azzeraest(b);
                fte.put(n, a);
                f2e.put(n, b);
            }
        }
        company_.setCounts({{CounterSlot::FattureEmesse, invoiceCount}});
        company_.start(program_);
    }
    ambfte::Ambfte& browser() { return program_->ambfte(); }
    ambtest::HeadlessHost& host() { return company_.host; }

private:
    bench::Company company_;
    std::unique_ptr<ambfte::Program> program_;
};

Company& company()
{
    static Company c;
    return c;
}

void BM_ListOf30000Invoices(benchmark::State& state)
{
    Company& c = company();
    for (auto _ : state) {
        c.browser().bottone[1].click();
        benchmark::DoNotOptimize(c.browser().rigalista());
    }
    if (c.browser().rigalista() != invoiceCount + 1)
        state.SkipWithError("the list does not hold every invoice");
    state.counters["invoices"] = static_cast<double>(invoiceCount);
}
BENCHMARK(BM_ListOf30000Invoices)->Unit(benchmark::kMillisecond);

void BM_ReorderOf30000InvoicesByNumberThenDate(benchmark::State& state)
{
    Company& c = company();
    for (auto _ : state) {
        c.host().answerNext(forms::MsgResult::Yes);
        c.browser().riordinafat(state.iterations() % 2 == 0 ? 0 : 1);
    }
    if (c.browser().contatore().count != invoiceCount)
        state.SkipWithError("the reorder lost invoices");
    state.counters["invoices"] = static_cast<double>(invoiceCount);
}
BENCHMARK(BM_ReorderOf30000InvoicesByNumberThenDate)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
