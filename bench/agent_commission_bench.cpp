// The commission analysis of the agents program over 50 agents and 3,000, 10,000 and 30,000
// issued invoices of 500 customers, every invoice in the period: the totals view and the
// invoice detail, as the compute button of the window runs them, each beside a floor that
// reads each archive once, takes the invoices to their agents in one pass, keeps of them only
// what its view shows and builds the same cells (checked equal to the grid's).

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "common/printing/number_format.h"
#include "common/records/agent.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/name_index.h"
#include "common/report/report_window.h"
#include "masters/ambage/agent_analysis.h"
#include "masters/ambage/ambage.h"
#include "masters/ambage/ambagep.h"
#include "masters/ambage/program.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecAgente;
using amb::records::RecCliente;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecIndice;

constexpr long agentCount = 50;
constexpr long customerCount = 500;

// Company 000 with the agents, their customers and the invoices; the agents program started
// on it with the commission window open.
class Company
{
public:
    explicit Company(long invoices) : invoices_(invoices)
    {
        vb::Err err;
        if (!vb::setWorkingDate(err, company_.install(), vb::Date::fromDmy(17, 3, 2024)))
            throw std::runtime_error("cannot set the working date");
        {
            auto age = company_.archive<RecAgente>("ambrelo.age");
            auto srg = company_.archive<RecIndice>("ambrelo.srg");
            auto cli = company_.archive<RecCliente>("ambrelo.cli");
            auto src = company_.archive<RecIndice>("ambrelo.src");
            auto fte = company_.archive<RecFattura>("ambrelo.fte");
            auto f2e = company_.archive<RecFattura2>("ambrelo.f2e");
            for (long n = 1; n <= agentCount; ++n) {
                RecAgente a;
                a.nome = "AGENTE " + std::to_string(1000 + n);
                a.linkCode = std::to_string(n);
                age.put(n, a);
                srg.put(n, RecIndice{a.nome, static_cast<int16_t>(n)});
            }
            for (long n = 1; n <= customerCount; ++n) {
                RecCliente c;
                c.ragsoc1 = "CLIENTE " + std::to_string(n);
                c.agente = static_cast<int16_t>(1 + (n - 1) % agentCount);
                cli.put(n, c);
                src.put(n, RecIndice{vb::ucase(c.ragsoc1), static_cast<int16_t>(n)});
            }
            for (long n = 1; n <= invoices; ++n) {
                RecFattura h;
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
                f2e.put(n, RecFattura2{});
            }
        }
        company_.setCounts({{CounterSlot::Agenti, agentCount},
                            {CounterSlot::Clienti, customerCount},
                            {CounterSlot::FattureEmesse, invoices}});
        company_.start(program_, {}, ambtest::Messages::Scripted);
        program_->ambage().bottone[7].click();
    }
    ambage::Ambagep& window() { return program_->ambagep(); }
    const amb::printing::Settings& settings() { return program_->settings(); }
    std::string file(const std::string& name) const { return company_.companyFile(name); }
    long invoices() const { return invoices_; }

private:
    long invoices_;
    bench::Company company_;
    std::unique_ptr<ambage::Program> program_;
};

using Row = std::array<std::string, 9>;

// The analysis from each archive read once (the invoices in runs, see FileRuns), into buffers
// kept from one fill to the next, each record's bytes taken where they lie: of each customer its
// agent, taken from its bytes as each invoice meets it (and its name for the detail, which shows
// it, decoded once per customer); of each invoice its deleted mark, registration date and
// customer, and of one in the period with an agent the amounts and, for the detail alone, its
// number, date and percentage. The totals view adds each invoice's figures to its agent code's
// sums in record order (our sums' order) and keeps nothing of the invoice; the detail keeps each
// agent's invoices for their rows. Then each agent of the index in order builds the cells ours
// shows. Less cannot give those cells.
class Floor
{
public:
    explicit Floor(Company& c) : c_(c) {}

    void fill(bool detail)
    {
        ambage::Ambagep& w = c_.window();
        const amb::printing::Settings& s = c_.settings();
        const int decimals = amb::printing::formimporto(s, 1) == "1" ? 0 : 2;
        auto amount = [&](double v) {
            return v == 0 ? std::string() : bench::amountByHand(v, decimals);
        };
        const std::string from = amb::report::periodKey(w.text1[0]);
        const std::string to = amb::report::periodKey(w.text1[1]);
        const bool net = w.sco.value() == 1, recalc = w.ric.value() == 1;
        readWhole(c_.file("ambrelo.srg"), srg_);
        readWhole(c_.file("ambrelo.age"), age_);
        readWhole(c_.file("ambrelo.cli"), cli_);
        const std::string_view srg = srg_, age = age_, cli = cli_;
        bench::FileRuns fte(c_.file("ambrelo.fte"), RecFattura::length, fteRuns_);
        bench::FileRuns f2e(c_.file("ambrelo.f2e"), RecFattura2::length, f2eRuns_);
        const auto agentOf = [&](long k) {
            return k < 1 ? int16_t{0}
                         : vb::RecordBytes<RecCliente>(bench::recordOf(cli, k, RecCliente::length))
                               .get<&RecCliente::agente>();
        };
        RecCliente customer;
        if (detail) {
            names_.resize(customerCount + 1);
            for (long k = 1; k <= customerCount; ++k)
                names_[static_cast<size_t>(k)] =
                    vb::RecordBytes<RecCliente>(bench::recordOf(cli, k, RecCliente::length))
                        .get<&RecCliente::ragsoc1>();
        }
        struct Sums
        {
            double amount = 0, collected = 0, commission = 0;
        };
        std::unordered_map<int, Sums> sums;
        std::unordered_map<int, std::vector<ambage::PeriodInvoice>> byAgent;
        RecFattura h;
        RecFattura2 h2;
        for (long j = 1; j <= c_.invoices(); ++j) {
            const std::string_view first = fte.record(j);
            vb::decodeMembers<RecFattura, &RecFattura::numcli, &RecFattura::dataregistrazione,
                              &RecFattura::eliminata>(first, h);
            if (h.eliminata == 1 || h.dataregistrazione < from || h.dataregistrazione > to)
                continue;
            customer.agente = agentOf(h.numcli);
            if (customer.agente == 0)
                continue;
            vb::decodeMembers<RecFattura, &RecFattura::imponibile, &RecFattura::imposta,
                              &RecFattura::esente, &RecFattura::pagato, &RecFattura::notacredito,
                              &RecFattura::provvigione>(first, h);
            vb::decodeMembers<RecFattura2, &RecFattura2::imponibile, &RecFattura2::imposta,
                              &RecFattura2::esente, &RecFattura2::marcatore,
                              &RecFattura2::pagato>(f2e.record(j), h2);
            if (!detail) {
                const auto f = ambage::commissionFigures(
                    ambage::periodInvoice(h, h2, customer, false), net, recalc, s);
                Sums& t = sums[customer.agente];
                t.amount += f.amount;
                t.collected += f.collected;
                t.commission += f.commission;
                continue;
            }
            vb::decodeMembers<RecFattura, &RecFattura::numero, &RecFattura::dataemissione,
                              &RecFattura::aliqprovv>(first, h);
            customer.ragsoc1 = names_[static_cast<size_t>(h.numcli)];
            byAgent[customer.agente].push_back(ambage::periodInvoice(h, h2, customer));
        }
        rows_.clear();
        RecIndice entry;
        RecAgente a;
        for (long i = 1; i <= agentCount; ++i) {
            vb::decodeMembers<RecIndice, &RecIndice::numrec>(
                bench::recordOf(srg, i, RecIndice::length), entry);
            vb::decodeMembers<RecAgente, &RecAgente::nome, &RecAgente::linkCode,
                              &RecAgente::eliminato>(
                bench::recordOf(age, entry.numrec, RecAgente::length), a);
            if (a.eliminato != 0)
                continue;
            const int code = static_cast<int>(vb::val(a.linkCode));
            Sums total;
            if (!detail) {
                const auto found = sums.find(code);
                if (found == sums.end())
                    continue;
                total = found->second;
            } else {
                const auto found = byAgent.find(code);
                if (found == byAgent.end())
                    continue;
                bool firstRow = true;
                for (const ambage::PeriodInvoice& p : found->second) {
                    const auto [value, collected, commission] =
                        ambage::commissionFigures(p, net, recalc, s);
                    Row& r = rows_.emplace_back();
                    if (firstRow) {
                        r[8] = std::to_string(entry.numrec);
                        r[0] = a.nome;
                    }
                    firstRow = false;
                    r[1] = p.numero;
                    r[2] = bench::shownDateByHand(p.dataemissione);
                    r[3] = p.cliente;
                    r[4] = amount(value);
                    r[5] = amount(collected);
                    r[6] = ambage::percentText(p.aliqprovv);
                    r[7] = amount(commission);
                    total.amount += value;
                    total.collected += collected;
                    total.commission += commission;
                }
            }
            if (total.amount == 0)
                continue;
            Row& r = rows_.emplace_back();
            if (detail) {
                r[3] = "Importo complessivo";
            } else {
                r[8] = std::to_string(entry.numrec);
                r[0] = a.nome;
            }
            r[4] = amount(total.amount);
            r[5] = amount(total.collected);
            r[7] = amount(total.commission);
            if (detail)
                rows_.emplace_back();
        }
        benchmark::DoNotOptimize(rows_.data());
    }
    bool matchesTheGrid()
    {
        return bench::gridShowsRows(c_.window().elenco, c_.window().righe(), rows_);
    }

private:
    static void readWhole(const std::string& path, std::string& kept)
    {
        vb::Err err;
        vb::RandomFile file(err, 1);
        if (!file.open(path, vb::Access::Read))
            throw std::runtime_error("cannot open " + path);
        file.readRun(1, static_cast<long>(file.size()), kept);
        if (err)
            throw std::runtime_error("cannot read " + path);
    }

    Company& c_;
    std::vector<Row> rows_;
    std::string srg_, age_, cli_, fteRuns_, f2eRuns_;
    std::vector<std::string> names_; // of the detail: each customer's name
};

void run(benchmark::State& state, int view)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    ambage::Ambagep& w = c.window();
    w.Combo1.setListIndex(view);
    Floor floor(c);
    auto ours = [&] { w.bottone[4].click(); };
    ours();
    floor.fill(view == 1);
    if (!floor.matchesTheGrid()) {
        state.SkipWithError("the floor's cells are not the grid's");
        return;
    }
    bench::oursAgainstFloor(
        state, ours, [&] { floor.fill(view == 1); }, c.invoices());
    state.counters["rows"] = w.righe() - 1;
    state.counters["invoices"] = static_cast<double>(c.invoices());
}

void CommissionTotals(benchmark::State& state)
{
    run(state, 0);
}
void CommissionDetail(benchmark::State& state)
{
    run(state, 1);
}

BENCHMARK(CommissionTotals)->Apply(bench::atThreeSizes)->Iterations(9);
BENCHMARK(CommissionDetail)->Apply(bench::atThreeSizes)->Iterations(9);

} // namespace
