// The collection of an invoicing run on a company of 2,000 customers with 30,000 DDT to invoice
// (15 each, one body row each): the list read from the register, the name index and the body
// files, and the invoices made of it, one per customer.

#include "bench/bench_company.h"
#include "common/archives/rows_file.h"
#include "common/printing/settings.h"
#include "common/records/ddt.h"
#include "common/records/name_index.h"
#include "sales/ambemx/ddt_collection.h"
#include "sales/ambemx/emx_files.h"
#include "sales/ambemx/invoice_build.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

using amb::records::CounterSlot;

constexpr long customerCount = 2000;
constexpr long ddtCount = 30000;

// The company is made once and removed at exit with its folder.
bench::Company& company()
{
    static bench::Company c;
    static const bool filled = [](bench::Company* made) {
        made->putCustomers(customerCount);
        {
            auto src = made->archive<amb::records::RecIndice>("ambrelo.src");
            for (long n = 1; n <= customerCount; ++n)
                src.put(n, {"CLIENTE " + std::to_string(n), static_cast<int16_t>(n)});
            auto bol = made->archive<amb::records::RecDdt>("ambrelo.bol");
            for (long n = 1; n <= ddtCount; ++n) {
                amb::records::RecDdt d;
                d.numero = static_cast<int16_t>(n);
                d.data = "20150305";
                d.serial = static_cast<float>(n);
                d.fatturare = 1;
                d.cliente = static_cast<int16_t>((n - 1) % customerCount + 1);
                bol.put(n, d);
                amb::archives::GoodsRows body;
                body.righe[0] = {"0", "", "A1", "VITE", "PZ", "0", "0", "1", "3", "5,00"};
                vb::Err err;
                if (!amb::archives::writeGoodsRows(err, made->companyFile("b" + std::to_string(n)),
                                                   amb::archives::GoodsKind::Ddt, body))
                    throw std::runtime_error("cannot write a DDT body");
            }
        }
        made->setCounts(
            {{CounterSlot::Clienti, customerCount}, {CounterSlot::DocumentiTrasporto, ddtCount}});
        return true;
    }(&c);
    (void)filled;
    return c;
}

void BM_CollectAndCompose(benchmark::State& state)
{
    bench::Company& c = company();
    vb::Err err;
    ambemx::EmxFiles files(err);
    files.open(c.install(), 0);
    amb::printing::Settings settings(c.install(), 0);
    settings.caricaconfig();
    amb::docedit::AliquoteRighe aliquote;
    aliquote.aliquote[1] = "22";
    size_t righe = 0, fatture = 0;
    for (auto _ : state) {
        const ambemx::Elenco e = ambemx::raccogliddt(
            files, settings, [&](const std::string& name) { return c.companyFile(name); },
            {"", "", "20150101", "20151231"});
        const auto made = ambemx::componifatture(e, files.cli, aliquote, settings);
        if (!made) {
            state.SkipWithError("a customer could not be read");
            break;
        }
        righe = e.righe.size();
        fatture = made->size();
        benchmark::DoNotOptimize(made->data());
    }
    state.counters["list_rows"] = static_cast<double>(righe);
    state.counters["invoices"] = static_cast<double>(fatture);
    std::printf("collected %zu list rows of %ld DDT, %zu invoices\n", righe, ddtCount, fatture);
    files.close();
}
BENCHMARK(BM_CollectAndCompose)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
