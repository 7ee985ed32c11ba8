// The commission analysis of the agents program over 50 agents and 30,000 issued invoices of
// 500 customers, every invoice in the period: the totals view and the invoice detail, as the
// compute button of the window runs them.

#include "common/archives/counters_file.h"
#include "common/launch/launch.h"
#include "common/records/agent.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/name_index.h"
#include "masters/ambage/ambage.h"
#include "masters/ambage/ambagep.h"
#include "masters/ambage/program.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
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

template <class R> void put(vb::Archive<R>& a, long n, const R& r)
{
    if (!a.put(n, r))
        throw std::runtime_error("cannot write the fixture");
}

// Company 000 with the agents, their customers and the invoices; the agents program started
// on it with the commission window open.
class Company
{
public:
    Company()
    {
        const vb::Installation& install = installation_.install();
        vb::Err err;
        if (!vb::setWorkingDate(err, install, vb::Date::fromDmy(17, 3, 2024)))
            throw std::runtime_error("cannot set the working date");
        auto file = [&](const char* name) { return install.companyFile(0, name); };
        {
            vb::Archive<amb::records::RecAgente> age(err);
            vb::Archive<amb::records::RecIndice> srg(err);
            vb::Archive<amb::records::RecCliente> cli(err);
            vb::Archive<amb::records::RecIndice> src(err);
            vb::Archive<amb::records::RecFattura> fte(err);
            vb::Archive<amb::records::RecFattura2> f2e(err);
            amb::archives::CountersFile tot(err);
            age.open(file("ambrelo.age"));
            srg.open(file("ambrelo.srg"));
            cli.open(file("ambrelo.cli"));
            src.open(file("ambrelo.src"));
            fte.open(file("ambrelo.fte"));
            f2e.open(file("ambrelo.f2e"));
            tot.open(file("ambrelo.tot"));
            for (long n = 1; n <= agentCount; ++n) {
                amb::records::RecAgente a;
                a.nome = "AGENTE " + std::to_string(1000 + n);
                a.linkCode = std::to_string(n);
                put(age, n, a);
                put(srg, n, amb::records::RecIndice{a.nome, static_cast<int16_t>(n)});
            }
            for (long n = 1; n <= customerCount; ++n) {
                amb::records::RecCliente c;
                c.ragsoc1 = "CLIENTE " + std::to_string(n);
                c.agente = static_cast<int16_t>(1 + (n - 1) % agentCount);
                put(cli, n, c);
                put(src, n, amb::records::RecIndice{vb::ucase(c.ragsoc1), static_cast<int16_t>(n)});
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
                put(fte, n, h);
                put(f2e, n, amb::records::RecFattura2{});
            }
            for (auto [slot, count] : {std::pair{CounterSlot::Agenti, agentCount},
                                       {CounterSlot::Clienti, customerCount},
                                       {CounterSlot::FattureEmesse, invoiceCount}}) {
                auto c = tot.read(slot);
                c.count = static_cast<int16_t>(count);
                if (!tot.write(slot, c))
                    throw std::runtime_error("cannot write the counters");
            }
        }
        program_ = std::make_unique<ambage::Program>(
            host_, install, amb::launch::moduleArguments(amb::launch::readTokens(install), 0));
        program_->start();
        program_->ambage().bottone[7].click();
    }
    ambage::Ambagep& window() { return program_->ambagep(); }

private:
    ambtest::TestInstallation installation_;
    ambtest::HeadlessHost host_;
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
