// The sales VAT register of a year over 30,000 issued invoices (one in thirteen a credit note,
// one in fifty deleted, one in seven with a line in the second part, one in nine with an exempt
// line): computed from the archives, then written as the print file of the PDF route. The
// counters are the medians of each step in milliseconds and the register's rows.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "common/archives/code_tables.h"
#include "common/records/invoice.h"
#include "common/report/print_file.h"
#include "tax/ambiva/program.h"
#include "tax/ambiva/vat_register.h"
#include "tax/ambiva/vat_register_print.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;

std::string two(long v)
{
    return (v < 10 ? "0" : "") + std::to_string(v);
}

class SalesYear
{
public:
    explicit SalesYear(long invoices) : invoices_(invoices)
    {
        company_.putCustomers(200);
        {
            auto h = company_.archive<RecFattura>("ambrelo.fte");
            auto h2 = company_.archive<RecFattura2>("ambrelo.f2e");
            for (long n = 1; n <= invoices; ++n) {
                RecFattura a;
                RecFattura2 b;
                b.marcatore = amb::records::marcatoreFattura2;
                a.numero = std::to_string(n);
                a.numcli = static_cast<int16_t>(1 + n % 200);
                a.dataregistrazione = "2024" + two(1 + (n - 1) * 12 / invoices) + two(1 + n % 28);
                a.dataemissione = a.dataregistrazione;
                a.imponibile[static_cast<size_t>(n % 3)] = 100 + n % 17;
                a.imposta[static_cast<size_t>(n % 3)] = 22 + n % 5;
                if (n % 7 == 0) {
                    b.imponibile[0] = 6.5;
                    b.imposta[0] = 1.5;
                }
                if (n % 9 == 0)
                    a.esente[2] = 40;
                a.notacredito = n % 13 == 0 ? 1 : 0;
                a.eliminata = n % 50 == 0 ? 1 : 0;
                h.put(n, a);
                h2.put(n, b);
            }
        }
        company_.setCounts({{CounterSlot::FattureEmesse, invoices}});
        company_.start(program_);
    }
    ambiva::Program& program() { return *program_; }
    const vb::Installation& install() { return company_.install(); }

private:
    long invoices_;
    bench::Company company_;
    std::unique_ptr<ambiva::Program> program_;
};

void SalesRegisterOfAYear(benchmark::State& state)
{
    SalesYear& y = bench::companyOf<SalesYear>(state.range(0));
    ambiva::Program& p = y.program();
    const ambiva::SceltaRegistro scelta{ambiva::TipoRegistro::Vendite, 0, "20240101", "20241231",
                                        "20240101"};
    amb::archives::CodeTables tables;
    tables.leggitabelle(y.install().companyFile(0, "ambrelo.tab"));
    const ambiva::Descrizioni d = ambiva::descrizioniRegistro(tables, scelta.tipo);
    ambiva::Registro r;
    std::vector<double> computed, printed;
    const std::string printFile = amb::report::printFilePath(y.install());
    for (auto _ : state) {
        computed.push_back(bench::millisecondsOf([&] {
            if (!ambiva::elaboraregistro(p.settings(), p.files(), scelta, d, r))
                throw std::runtime_error("the register cannot read the invoices");
        }));
        ambiva::NumerazioneRegistro numeri{true, "1", "2024"};
        // The PDF program is not run: the print file is the work timed.
        std::filesystem::remove(printFile);
        printed.push_back(bench::millisecondsOf([&] {
            (void)ambiva::stamparegistroiva(p.app(), y.install(), p.settings(),
                                            [](const std::string&) { return vb::ProcessStatus{}; },
                                            1, scelta.tipo, r.righe, r.totperiodo, d, numeri);
        }));
        if (!std::filesystem::exists(printFile))
            throw std::runtime_error("the register's print file was not written");
    }
    state.counters["compute_ms"] = bench::median(computed);
    state.counters["print_ms"] = bench::median(printed);
    state.counters["rows"] = static_cast<double>(r.righe.size());
    state.counters["print_file_mb"] =
        static_cast<double>(std::filesystem::file_size(printFile)) / (1024 * 1024);
}
BENCHMARK(SalesRegisterOfAYear)->Arg(30000)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
