// The export kit's export of 30,000 customers and of 30,000 issued invoices with every field
// ticked, comma-separated and at fixed width: the records read, the lines made and the file
// written whole. And the customers' export in both layouts over 3,000, 10,000 and 30,000
// customers beside its floor, whose file is checked to be ours byte for byte before both are
// timed.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "kits/ambkexp/export_archives.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/scan.h"
#include "platform/vb/textfile.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr long recordCount = 30000;

// `count` customers; with `varied`, discounts and agents too and every tenth deleted.
void putCustomers(bench::Company& c, long count, bool varied)
{
    c.putBlocks<amb::records::RecCliente>("ambrelo.cli", count, 1, [&](long n, int) {
        amb::records::RecCliente r;
        r.ragsoc1 = "CLIENTE \"" + std::to_string(n) + "\"";
        r.citta = "MILANO";
        r.email = "cliente" + std::to_string(n) + "@esempio.it";
        r.pagamento = static_cast<int16_t>(n % 70);
        if (varied) {
            r.sconto1 = static_cast<int16_t>(n % 30);
            r.agente = static_cast<int16_t>(n % 7);
            r.eliminato = n % 10 == 0 ? 1 : 0;
        }
        return r;
    });
}

bench::Company& company()
{
    static bench::Company* made = [] {
        auto* c = new bench::Company;
        putCustomers(*c, recordCount, false);
        c->putBlocks<amb::records::RecFattura>("ambrelo.fte", recordCount, 1, [](long n, int) {
            amb::records::RecFattura f;
            f.numcli = static_cast<int16_t>(n % recordCount + 1);
            f.numero = std::to_string(n);
            f.dataemissione = "20260315";
            f.notacredito = n % 10 == 0 ? 1 : 0;
            f.imponibile[0] = 10.5 * static_cast<double>(n % 97);
            f.imposta[0] = f.imponibile[0] / 5;
            return f;
        });
        c->putBlocks<amb::records::RecFattura2>(
            "ambrelo.f2e", recordCount, 1, [](long, int) { return amb::records::RecFattura2{}; });
        c->setCounts({{amb::records::CounterSlot::Clienti, recordCount},
                      {amb::records::CounterSlot::FattureEmesse, recordCount}});
        return c;
    }();
    return *made;
}

void exportAll(benchmark::State& state, int archivio, ambkexp::TipoFile tipo)
{
    bench::Company& c = company();
    ambkexp::Esportazione richiesta;
    richiesta.archivio = archivio;
    richiesta.campi.resize(ambkexp::catalogo(archivio).size());
    std::iota(richiesta.campi.begin(), richiesta.campi.end(), 1);
    richiesta.formato.tipo = tipo;
    richiesta.file = c.installation().root() + "/esportazione.txt";
    const ambkexp::TabelleExp tabelle;
    for (auto _ : state) {
        const auto esito = ambkexp::esporta(c.install(), 0, tabelle, richiesta);
        if (!esito.riuscita || esito.righe != recordCount)
            throw std::runtime_error("export failed: " + esito.messaggio);
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
}

void BM_CustomersCsv(benchmark::State& s)
{
    exportAll(s, 0, ambkexp::TipoFile::Virgola);
}
void BM_CustomersFixed(benchmark::State& s)
{
    exportAll(s, 0, ambkexp::TipoFile::Fissa);
}
void BM_InvoicesCsv(benchmark::State& s)
{
    exportAll(s, 4, ambkexp::TipoFile::Virgola);
}
void BM_InvoicesFixed(benchmark::State& s)
{
    exportAll(s, 4, ambkexp::TipoFile::Fissa);
}

// A company of `customers` customers (one in ten deleted) for the export beside its floor.
struct Customers
{
    explicit Customers(long customers) : count(customers)
    {
        putCustomers(company, count, true);
        company.setCounts({{amb::records::CounterSlot::Clienti, count}});
    }
    long count;
    bench::Company company;
};

// The customers' export's floor: the customers' file read once in runs (see FileRuns); of each
// customer its deleted flag and, of a live one, the stored bytes of the fields exported, each
// without its outer blanks, quoted (CSV) or cut or padded to its width (fixed) as stored bytes,
// converted from Windows-1252 once; the three numbers by to_string; the payment mode from the
// tables; the lines joined and written whole as ours writes them.
class CustomersFloor
{
public:
    CustomersFloor(Customers& c, ambkexp::TipoFile tipo, const ambkexp::TabelleExp& t)
        : c_(c), tipo_(tipo), t_(t), path_(c.company.installation().root() + "/pavimento.txt")
    {
    }

    void write()
    {
        using amb::records::RecCliente;
        bench::FileRuns cli(c_.company.companyFile("ambrelo.cli"), RecCliente::length);
        const auto& cat = ambkexp::catalogo(0);
        std::string text;
        for (long n = 1; n <= c_.count; ++n) {
            const vb::RecordBytes<RecCliente> r(cli.record(n));
            if (r.get<&RecCliente::eliminato>() == 1)
                continue;
            field_ = 0;
            line_.clear();
            auto text1 = [&](std::string_view stored) { put(trimmed(stored), cat); };
            text1(r.stored<&RecCliente::ragsoc1>());
            text1(r.stored<&RecCliente::ragsoc2>());
            text1(r.stored<&RecCliente::indirizzo>());
            text1(r.stored<&RecCliente::cap>());
            text1(r.stored<&RecCliente::citta>());
            text1(r.stored<&RecCliente::nomesec1>());
            text1(r.stored<&RecCliente::nomesec2>());
            text1(r.stored<&RecCliente::indirizzosec>());
            text1(r.stored<&RecCliente::capsec>());
            text1(r.stored<&RecCliente::cittasec>());
            text1(r.stored<&RecCliente::telefono1>());
            text1(r.stored<&RecCliente::telefono2>());
            text1(r.stored<&RecCliente::telefono3>());
            text1(r.stored<&RecCliente::email>());
            text1(r.stored<&RecCliente::codicefiscale>());
            text1(r.stored<&RecCliente::partitaiva>());
            const int16_t modo = r.get<&RecCliente::pagamento>();
            putUtf8(modo >= 1 && modo <= 60 ? t_.tabpagamenti[static_cast<size_t>(modo)]
                                            : std::string(),
                    cat);
            text1(r.stored<&RecCliente::banca>());
            text1(r.stored<&RecCliente::abi>());
            text1(r.stored<&RecCliente::cab>());
            text1(r.stored<&RecCliente::contocorrente>());
            text1(r.stored<&RecCliente::cin>());
            putUtf8(std::to_string(r.get<&RecCliente::sconto1>()), cat);
            putUtf8(std::to_string(r.get<&RecCliente::sconto2>()), cat);
            putUtf8(std::to_string(r.get<&RecCliente::agente>()), cat);
            text1(r.stored<&RecCliente::note1>());
            text1(r.stored<&RecCliente::note2>());
            text1(r.stored<&RecCliente::vettore1>());
            text1(r.stored<&RecCliente::vettore2>());
            text1(r.stored<&RecCliente::vettore3>());
            text += line_;
            text += "\r\n";
        }
        vb::Err err;
        if (!vb::writeTextFileText(err, path_, text))
            throw std::runtime_error("the floor cannot write " + path_);
    }
    const std::string& path() const { return path_; }

private:
    static std::string_view trimmed(std::string_view t)
    {
        const size_t a = t.find_first_not_of(' ');
        return a == std::string_view::npos ? std::string_view()
                                           : t.substr(a, t.find_last_not_of(' ') - a + 1);
    }
    // A field's stored bytes without outer blanks, in the layout.
    void put(std::string_view v, const std::vector<ambkexp::VoceCatalogo>& cat)
    {
        const size_t w = static_cast<size_t>(cat[field_++].larghezza);
        if (tipo_ == ambkexp::TipoFile::Virgola) {
            if (field_ > 1)
                line_ += ',';
            line_ += '"';
            for (char ch : vb::fromCp1252(v)) {
                line_ += ch;
                if (ch == '"')
                    line_ += '"';
            }
            line_ += '"';
            return;
        }
        line_ += vb::fromCp1252(v.substr(0, w));
        if (v.size() < w)
            line_.append(w - v.size(), ' ');
    }
    void putUtf8(const std::string& v, const std::vector<ambkexp::VoceCatalogo>& cat)
    {
        put(vb::toCp1252(v), cat);
    }

    Customers& c_;
    ambkexp::TipoFile tipo_;
    const ambkexp::TabelleExp& t_;
    std::string path_;
    std::string line_;
    size_t field_ = 0;
};

void CustomersAgainstFloor(benchmark::State& state, ambkexp::TipoFile tipo)
{
    Customers& c = bench::companyOf<Customers>(state.range(0));
    ambkexp::Esportazione richiesta;
    richiesta.archivio = 0;
    richiesta.campi.resize(ambkexp::catalogo(0).size());
    std::iota(richiesta.campi.begin(), richiesta.campi.end(), 1);
    richiesta.formato.tipo = tipo;
    richiesta.file = c.company.installation().root() + "/esportazione.txt";
    const ambkexp::TabelleExp tabelle;
    CustomersFloor floor(c, tipo, tabelle);
    ambkexp::EsitoEsportazione esito;
    bench::listAgainstFloor(
        state, [&] { esito = ambkexp::esporta(c.company.install(), 0, tabelle, richiesta); },
        [&] { floor.write(); },
        [&] {
            vb::Err err;
            return esito.riuscita &&
                   vb::readFile(err, richiesta.file) == vb::readFile(err, floor.path()) && !err;
        },
        c.count, "customers");
    state.counters["lines"] = static_cast<double>(esito.righe);
}

BENCHMARK(BM_CustomersCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomersFixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvoicesCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvoicesFixed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CustomersAgainstFloor, csv, ambkexp::TipoFile::Virgola)
    ->Apply(bench::atThreeSizes)
    ->Iterations(5);
BENCHMARK_CAPTURE(CustomersAgainstFloor, fixed, ambkexp::TipoFile::Fissa)
    ->Apply(bench::atThreeSizes)
    ->Iterations(5);

} // namespace
