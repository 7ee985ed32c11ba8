// The payment status and the payment check of the issued invoices over 30,000 invoices of 2,000
// customers, and the article list over 30,000 articles, each through its own window: the fill
// of the whole list (the payment status also with only its uncovered invoices and with the
// collections' detail) and the article list's PDF route with the default columns. The rows
// listed are counted beside each time.

#include "bench/bench_company.h"
#include "common/records/article.h"
#include "common/records/invoice.h"
#include "platform/vb/working_date.h"
#include "reports/ambstcp/program.h"
#include "reports/ambstcx/program.h"
#include "reports/ambstma/ambstma.h"
#include "reports/ambstma/program.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr long invoices = 30000;
constexpr long customers = 2000;
constexpr long articles = 30000;

void fillInvoices(bench::Company& company)
{
    vb::Err err;
    if (!vb::setWorkingDate(err, company.install(), vb::Date::fromDmy(5, 3, 2024)))
        throw std::runtime_error("cannot set the working date");
    company.putIndexedCustomers(customers, [](long n) {
        char name[32];
        std::snprintf(name, sizeof name, "CLIENTE %05ld", n);
        return std::string(name);
    });
    {
        auto fte = company.archive<amb::records::RecFattura>("ambrelo.fte");
        auto f2e = company.archive<amb::records::RecFattura2>("ambrelo.f2e");
        for (long n = 1; n <= invoices; ++n) {
            amb::records::RecFattura h;
            h.numcli = static_cast<int16_t>(1 + n % customers);
            h.numero = std::to_string(n);
            char date[32];
            std::snprintf(date, sizeof date, "2024%02ld%02ld", 1 + n % 12, 1 + n % 28);
            h.dataregistrazione = date;
            h.dataemissione = date;
            h.pagamento = std::to_string(1 + n % 60);
            h.rata = {100.0 + n % 7, 50, 0, 0};
            h.pagato = {n % 2 ? 100.0 + n % 7 : 0, 0, 0, 0};
            h.datapagamento = {n % 2 ? "01032024" : "", "", "", ""};
            amb::records::RecFattura2 s;
            amb::records::azzeraest(s);
            s.rata = {n % 5 ? 0 : 20.0, 0};
            fte.put(n, h);
            f2e.put(n, s);
        }
    }
    company.setCounts({{amb::records::CounterSlot::FattureEmesse, invoices}});
}

void BM_PaymentStatusFill(benchmark::State& state)
{
    bench::Started<ambstcx::Program> s(fillInvoices);
    amb::paystatus::PaymentStatus& w = s.program->ambstcx();
    w.vis.setValue(state.range(0) == 1 ? 1 : 0);
    w.dett.setValue(state.range(0) == 2 ? 1 : 0);
    for (auto _ : state)
        w.bottone[4].click();
    if (w.righe() <= 2)
        throw std::runtime_error("the list is empty");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_PaymentStatusFill)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("all_uncovered_detail")
    ->Unit(benchmark::kMillisecond);

void BM_PaymentCheckFill(benchmark::State& state)
{
    bench::Started<ambstcp::Program> s(fillInvoices);
    amb::paystatus::PaymentCheck& w = s.program->ambstcp();
    for (auto _ : state)
        w.bottone[4].click();
    if (w.righe() <= 2)
        throw std::runtime_error("the list is empty");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_PaymentCheckFill)->Unit(benchmark::kMillisecond);

void fillArticles(bench::Company& company)
{
    {
        auto art = company.archive<amb::records::RecArticolo>("ambrelo.art");
        auto sra = company.archive<amb::records::RecIndiceCod>("ambrelo.sra");
        for (long n = 1; n <= articles; ++n) {
            amb::records::RecArticolo a;
            char code[32];
            std::snprintf(code, sizeof code, "ART%06ld", n);
            a.codice = code;
            a.descrizione = std::string("Articolo ") + code;
            a.categoria = std::to_string(n % 4);
            a.codfornitore2 = n % 3 ? "0001" : "0002";
            a.disponibile = n % 10;
            amb::records::RecIndiceCod e;
            e.codice = code;
            e.record = static_cast<int16_t>(n);
            art.put(n, a);
            sra.put(n, e);
        }
    }
    company.setCounts({{amb::records::CounterSlot::Articoli, articles}});
}

void BM_ArticleListFill(benchmark::State& state)
{
    bench::Started<ambstma::Program> s(fillArticles);
    ambstma::Ambstma& w = s.program->ambstma();
    if (state.range(0) != 0)
        w.Text[1].setText("0002");
    for (auto _ : state)
        w.bottone[4].click();
    if (w.righe() <= 1)
        throw std::runtime_error("the list is empty");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_ArticleListFill)->Arg(0)->Arg(1)->ArgName("supplier")->Unit(benchmark::kMillisecond);

void BM_ArticleListPdfFile(benchmark::State& state)
{
    bench::Started<ambstma::Program> s(fillArticles);
    s.program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    ambstma::Ambstma& w = s.program->ambstma();
    for (auto _ : state)
        w.bottone[1].click();
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_ArticleListPdfFile)->Unit(benchmark::kMillisecond);

} // namespace
