// The whole-company invoice list of the collections program over 30,000 invoices, and the
// year-end closing analysis and accounting check over 30,000 entries (one in ten annulled) and
// a chart of 2,000 accounts.

#include "bench/bench_company.h"
#include "common/ambinc/ambinc.h"
#include "common/incpag/program.h"
#include "common/launch/launch.h"
#include "common/printing/settings.h"
#include "common/records/account.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "shell/yearend/year_end.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using amb::records::CounterSlot;

constexpr long invoices = 30000;
constexpr long entries = 30000;
constexpr long accounts = 2000;

std::string code(long n)
{
    std::string digits = std::to_string(n);
    return (n % 2 ? "0201" : "5201") + std::string(4 - digits.size(), '0') + digits;
}

void InvoiceListOf30000(benchmark::State& state)
{
    bench::Company company;
    company.putCustomers(100);
    {
        auto fte = company.archive<amb::records::RecFattura>("ambrelo.fte");
        for (long n = 1; n <= invoices; ++n) {
            amb::records::RecFattura f;
            f.numcli = static_cast<int16_t>(1 + n % 100);
            f.numero = std::to_string(n);
            f.dataemissione = "20240301";
            f.rata[0] = 100;
            f.pagato[0] = n % 3 ? 0 : 100;
            fte.put(n, f);
        }
    }
    company.setCounts({{CounterSlot::FattureEmesse, invoices}});
    company.host.setAutoAcknowledge(true);
    amb::incpag::Program program(
        company.host, company.install(),
        amb::launch::moduleArguments(amb::launch::readTokens(company.install()), 0),
        amb::payments::Side::Collections);
    program.start();
    for (auto _ : state)
        program.ambinc().caricafatture();
    state.counters["righe"] = program.ambinc().righeelenco() - 1;
}
BENCHMARK(InvoiceListOf30000)->Unit(benchmark::kMillisecond);

class Ledger
{
public:
    Ledger() : tot(err), con(err), gio(err)
    {
        {
            auto c = company.archive<amb::records::RecConto>("ambrelo.con");
            for (long n = 1; n <= accounts; ++n) {
                amb::records::RecConto a;
                a.codice = code(n);
                a.descrizione = "CONTO " + std::to_string(n);
                c.put(n, a);
            }
            auto g = company.archive<amb::records::RecMovimento>("ambrelo.gio");
            for (long n = 1; n <= entries; ++n) {
                amb::records::RecMovimento m;
                m.data = "2024" + std::to_string(10 + n % 3) + std::to_string(10 + n * 7 % 19);
                m.setRiga(1, {0, code(1 + n % accounts), 10.5});
                m.setRiga(2, {1, code(1 + (n * 13) % accounts), 7.25});
                m.annullato = n % 10 == 0 ? 1 : 0;
                g.put(n, m);
            }
        }
        company.setCounts(
            {{CounterSlot::Conti, accounts}, {CounterSlot::MovimentiContabili, entries}});
        settings.config[1] = "1";
        tot.open(company.companyFile("ambrelo.tot"));
        con.open(company.companyFile("ambrelo.con"));
        gio.open(company.companyFile("ambrelo.gio"));
    }
    bench::Company company;
    amb::printing::Settings settings{company.install(), 0};
    vb::Err err;
    amb::archives::CountersFile tot;
    vb::Archive<amb::records::RecConto> con;
    vb::Archive<amb::records::RecMovimento> gio;
};

void ClosingAnalysisOf30000Entries(benchmark::State& state)
{
    Ledger l;
    size_t lines = 0;
    for (auto _ : state) {
        const amb::yearend::AccountIndex index(l.tot, l.con);
        lines =
            amb::yearend::analizzachiusura(l.settings, l.tot, l.con, l.gio, index,
                                           amb::yearend::Mode::BalanceSheet, "20241231", "99010001")
                .lines.size();
    }
    state.counters["conti"] = static_cast<double>(lines);
}
BENCHMARK(ClosingAnalysisOf30000Entries)->Unit(benchmark::kMillisecond);

void AccountingCheckOf30000Entries(benchmark::State& state)
{
    Ledger l;
    size_t rows = 0;
    for (auto _ : state) {
        const amb::yearend::AccountIndex index(l.tot, l.con);
        rows = amb::yearend::controllocontabile(l.settings, l.tot, l.con, l.gio, index).rows.size();
    }
    state.counters["righe"] = static_cast<double>(rows);
}
BENCHMARK(AccountingCheckOf30000Entries)->Unit(benchmark::kMillisecond);

} // namespace
