// The commission analysis of the agents program over 50 agents and 30,000 issued invoices of
// 500 customers, every invoice in the period: the totals view and the invoice detail, as the
// compute button of the window runs them.

#include "bench/bench_company.h"
#include "common/records/agent.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/name_index.h"
#include "masters/ambage/ambage.h"
#include "masters/ambage/ambagep.h"
#include "masters/ambage/program.h"
#include "platform/vb/working_date.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using amb::records::CounterSlot;

constexpr long agentCount = 50;
constexpr long customerCount = 500;
constexpr long invoiceCount = 30000;

// Company 000 with the agents, their customers and the invoices; the agents program started
// on it with the commission window open.
class Company
{
public:
    Company()
    {
        vb::Err err;
        if (!vb::setWorkingDate(err, company_.install(), vb::Date::fromDmy(17, 3, 2024)))
            throw std::runtime_error("cannot set the working date");
        {
            auto age = company_.archive<amb::records::RecAgente>("ambrelo.age");
            auto srg = company_.archive<amb::records::RecIndice>("ambrelo.srg");
            auto cli = company_.archive<amb::records::RecCliente>("ambrelo.cli");
            auto src = company_.archive<amb::records::RecIndice>("ambrelo.src");
            auto fte = company_.archive<amb::records::RecFattura>("ambrelo.fte");
            auto f2e = company_.archive<amb::records::RecFattura2>("ambrelo.f2e");
            for (long n = 1; n <= agentCount; ++n) {
                amb::records::RecAgente a;
                a.nome = "AGENTE " + std::to_string(1000 + n);
                a.linkCode = std::to_string(n);
                age.put(n, a);
                srg.put(n, amb::records::RecIndice{a.nome, static_cast<int16_t>(n)});
            }
            for (long n = 1; n <= customerCount; ++n) {
                amb::records::RecCliente c;
                c.ragsoc1 = "CLIENTE " + std::to_string(n);
                c.agente = static_cast<int16_t>(1 + (n - 1) % agentCount);
                cli.put(n, c);
                src.put(n, amb::records::RecIndice{vb::ucase(c.ragsoc1), static_cast<int16_t>(n)});
            }
            for (long n = 1; n <= invoiceCount; ++n) {
                amb::records::RecFattura h;
                h.numcli = static_cast<int16_t>(1 + (n - 1) % customerCount);
                h.numero = std::to_string(n);
                h.dataregistrazione = h.dataemissione =
                    "2024" + std::string(n % 2 ? "03" : "07") + "15";
                h.imponibile[0] = 100 + static_cast<double>(n % 97);
                h.imposta[0] = h.imponibile[0] * 0.22;
                h.pagato[0] = h.imponibile[0];
                h.provvigione = h.imponibile[0] * 0.05;
                h.aliqprovv = "5";
                h.notacredito = n % 10 == 0 ? 1 : 0;
                fte.put(n, h);
                f2e.put(n, amb::records::RecFattura2{});
            }
        }
        company_.setCounts({{CounterSlot::Agenti, agentCount},
                            {CounterSlot::Clienti, customerCount},
                            {CounterSlot::FattureEmesse, invoiceCount}});
        company_.start(program_, {}, ambtest::Messages::Scripted);
        program_->ambage().bottone[7].click();
    }
    ambage::Ambagep& window() { return program_->ambagep(); }

private:
    bench::Company company_;
    std::unique_ptr<ambage::Program> program_;
};

Company& company()
{
    static Company c;
    return c;
}

void run(benchmark::State& state, int view)
{
    ambage::Ambagep& w = company().window();
    w.Combo1.setListIndex(view);
    for (auto _ : state) {
        w.bottone[4].click();
        benchmark::DoNotOptimize(w.righe());
    }
    state.counters["rows"] = w.righe() - 1;
    state.counters["invoices"] = static_cast<double>(invoiceCount);
    state.counters["agents"] = static_cast<double>(agentCount);
}

void BM_CommissionTotals(benchmark::State& state)
{
    run(state, 0);
}
void BM_CommissionDetail(benchmark::State& state)
{
    run(state, 1);
}

BENCHMARK(BM_CommissionTotals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommissionDetail)->Unit(benchmark::kMillisecond);

} // namespace
