// The export kit's export of 30,000 customers and of 30,000 issued invoices with every field
// ticked, comma-separated and at fixed width: the records read, the lines made and the file
// written whole. And the customers' export in both layouts over 3,000, 10,000 and 30,000
// customers beside its floor, whose file is checked to be ours byte for byte before both are
// timed.

#include "bench/bench_company.h"
#include "bench/by_hand.h"
#include "bench/ours_and_floor.h"
#include "bench/vat_year.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "kits/ambkexp/export_archives.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/scan.h"
#include "platform/vb/textfile.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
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

// `count` issued invoices, each of its own customer, one in ten a credit note.
void putInvoices(bench::Company& c, long count)
{
    c.putBlocks<amb::records::RecFattura>("ambrelo.fte", count, 1, [&](long n, int) {
        amb::records::RecFattura f;
        f.numcli = static_cast<int16_t>(n % count + 1);
        f.numero = std::to_string(n);
        f.dataemissione = "20260315";
        f.notacredito = n % 10 == 0 ? 1 : 0;
        f.imponibile[0] = 10.5 * static_cast<double>(n % 97);
        f.imposta[0] = f.imponibile[0] / 5;
        return f;
    });
    c.putBlocks<amb::records::RecFattura2>("ambrelo.f2e", count, 1,
                                           [](long, int) { return amb::records::RecFattura2{}; });
}

bench::Company& company()
{
    static bench::Company* made = [] {
        auto* c = new bench::Company;
        putCustomers(*c, recordCount, false);
        putInvoices(*c, recordCount);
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

// The line of one record as the floors of the export write it: each field without its outer
// blanks, quoted with its quotes doubled (CSV) or cut or padded to its width (fixed), from its
// stored Windows-1252 bytes, converted once; a number (width 9) unquoted, zero-filled to nine
// at fixed width, a whole one by its digits and another by printf's fifteen digits without the
// zero before the point.
class ExportLineByHand
{
public:
    explicit ExportLineByHand(ambkexp::TipoFile tipo) : tipo_(tipo) {}

    void start()
    {
        line_.clear();
        field_ = 0;
    }
    const std::string& line() const { return line_; }

    void text(std::string_view stored, size_t w)
    {
        const std::string_view v = bench::trimmedView(stored);
        if (tipo_ == ambkexp::TipoFile::Virgola) {
            if (field_++ > 0)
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
        ++field_;
        line_ += vb::fromCp1252(v.substr(0, w));
        if (v.size() < w)
            line_.append(w - v.size(), ' ');
    }
    void text(const std::string& utf8, size_t w) { text(std::string_view(vb::toCp1252(utf8)), w); }
    void text(const char* ascii, size_t w) { text(std::string_view(ascii), w); }

    void number(double v)
    {
        char digits[40];
        if (v == std::trunc(v) && v > -1e15 && v < 1e15) {
            *std::to_chars(digits, digits + sizeof digits, static_cast<long long>(v)).ptr = '\0';
        } else {
            std::snprintf(digits, sizeof digits, "%.15g", v);
        }
        std::string t = digits;
        if (t.rfind("0.", 0) == 0)
            t.erase(0, 1);
        else if (t.rfind("-0.", 0) == 0)
            t.erase(1, 1);
        if (tipo_ == ambkexp::TipoFile::Virgola) {
            if (field_++ > 0)
                line_ += ',';
            line_ += t;
            return;
        }
        ++field_;
        if (t.size() < 9)
            line_.append(9 - t.size(), '0');
        line_ += t;
    }

private:
    ambkexp::TipoFile tipo_;
    std::string line_;
    size_t field_ = 0;
};

// The export of every field of archive `archivio` of company C (state.range(0) records, made
// once) in layout `tipo`, beside the floor F that writes the same file.
template <class C, class F>
void exportAgainstFloor(benchmark::State& state, int archivio, ambkexp::TipoFile tipo,
                        const char* what)
{
    C& c = bench::companyOf<C>(state.range(0));
    ambkexp::Esportazione richiesta;
    richiesta.archivio = archivio;
    richiesta.campi.resize(ambkexp::catalogo(archivio).size());
    std::iota(richiesta.campi.begin(), richiesta.campi.end(), 1);
    richiesta.formato.tipo = tipo;
    richiesta.file = c.company.installation().root() + "/esportazione.txt";
    const ambkexp::TabelleExp tabelle;
    F floor(c, tipo, tabelle);
    ambkexp::EsitoEsportazione esito;
    bench::listAgainstFloor(
        state, [&] { esito = ambkexp::esporta(c.company.install(), 0, tabelle, richiesta); },
        [&] { floor.write(); },
        [&] {
            vb::Err err;
            return esito.riuscita &&
                   vb::readFile(err, richiesta.file) == vb::readFile(err, floor.path()) && !err;
        },
        c.count, what);
    state.counters["lines"] = static_cast<double>(esito.righe);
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
        : c_(c), line_(tipo), t_(t), path_(c.company.installation().root() + "/pavimento.txt")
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
            line_.start();
            size_t k = 0;
            auto put = [&](const auto& v) {
                line_.text(v, static_cast<size_t>(cat[k++].larghezza));
            };
            put(r.stored<&RecCliente::ragsoc1>());
            put(r.stored<&RecCliente::ragsoc2>());
            put(r.stored<&RecCliente::indirizzo>());
            put(r.stored<&RecCliente::cap>());
            put(r.stored<&RecCliente::citta>());
            put(r.stored<&RecCliente::nomesec1>());
            put(r.stored<&RecCliente::nomesec2>());
            put(r.stored<&RecCliente::indirizzosec>());
            put(r.stored<&RecCliente::capsec>());
            put(r.stored<&RecCliente::cittasec>());
            put(r.stored<&RecCliente::telefono1>());
            put(r.stored<&RecCliente::telefono2>());
            put(r.stored<&RecCliente::telefono3>());
            put(r.stored<&RecCliente::email>());
            put(r.stored<&RecCliente::codicefiscale>());
            put(r.stored<&RecCliente::partitaiva>());
            const int16_t modo = r.get<&RecCliente::pagamento>();
            put(modo >= 1 && modo <= 60 ? t_.tabpagamenti[static_cast<size_t>(modo)]
                                        : std::string());
            put(r.stored<&RecCliente::banca>());
            put(r.stored<&RecCliente::abi>());
            put(r.stored<&RecCliente::cab>());
            put(r.stored<&RecCliente::contocorrente>());
            put(r.stored<&RecCliente::cin>());
            put(std::to_string(r.get<&RecCliente::sconto1>()));
            put(std::to_string(r.get<&RecCliente::sconto2>()));
            put(std::to_string(r.get<&RecCliente::agente>()));
            put(r.stored<&RecCliente::note1>());
            put(r.stored<&RecCliente::note2>());
            put(r.stored<&RecCliente::vettore1>());
            put(r.stored<&RecCliente::vettore2>());
            put(r.stored<&RecCliente::vettore3>());
            text += line_.line();
            text += "\r\n";
        }
        vb::Err err;
        if (!vb::writeTextFileText(err, path_, text))
            throw std::runtime_error("the floor cannot write " + path_);
    }
    const std::string& path() const { return path_; }

private:
    Customers& c_;
    ExportLineByHand line_;
    const ambkexp::TabelleExp& t_;
    std::string path_;
};

void CustomersAgainstFloor(benchmark::State& state, ambkexp::TipoFile tipo)
{
    exportAgainstFloor<Customers, CustomersFloor>(state, 0, tipo, "customers");
}

// A company of `invoices` issued invoices and as many customers for the export beside its floor.
struct Invoices
{
    explicit Invoices(long invoices) : count(invoices)
    {
        putCustomers(company, count, false);
        putInvoices(company, count);
        company.setCounts({{amb::records::CounterSlot::Clienti, count},
                           {amb::records::CounterSlot::FattureEmesse, count}});
    }
    long count;
    bench::Company company;
};

// The invoices' export's floor: the invoices' two files read once in runs (see FileRuns) and
// the customers' file once, each customer's name taken on its first use; of each live invoice
// the stored bytes of its number, dates and due dates and its amounts at their offsets; the
// sums and signs as ours works them out; the numbers in the shortest text of fifteen digits by
// printf, the texts as stored without outer blanks; the lines joined and written whole as ours
// writes them.
class InvoicesFloor
{
public:
    InvoicesFloor(Invoices& c, ambkexp::TipoFile tipo, const ambkexp::TabelleExp&)
        : c_(c), line_(tipo), path_(c.company.installation().root() + "/pavimento.txt")
    {
    }

    void write()
    {
        using amb::records::RecCliente;
        using amb::records::RecFattura;
        using amb::records::RecFattura2;
        vb::Err err;
        const std::string cli = vb::readFile(err, c_.company.companyFile("ambrelo.cli"));
        if (err)
            throw std::runtime_error("the floor cannot read the customers");
        names_.assign(static_cast<size_t>(c_.count) + 1, std::string());
        named_.assign(static_cast<size_t>(c_.count) + 1, false);
        bench::FileRuns fte(c_.company.companyFile("ambrelo.fte"), RecFattura::length);
        bench::FileRuns f2e(c_.company.companyFile("ambrelo.f2e"), RecFattura2::length);
        std::string text;
        for (long n = 1; n <= c_.count; ++n) {
            const std::string_view h = fte.record(n);
            const std::string_view b = f2e.record(n);
            const vb::RecordBytes<RecFattura> r(h);
            if (r.get<&RecFattura::eliminata>() == 1)
                continue;
            line_.start();
            const bool nota = r.get<&RecFattura::notacredito>() == 1;
            const double segno = nota ? -1 : 1;
            line_.text(r.stored<&RecFattura::numero>(), 10);
            line_.text(ymd(r.stored<&RecFattura::dataemissione>()), 10);
            line_.text(nota ? "Nota credito" : "Fattura", 10);
            line_.text(ymd(r.stored<&RecFattura::dataregistrazione>()), 10);
            const long k = r.get<&RecFattura::numcli>();
            line_.text(name(cli, k), 10);
            double imp[12], iva[12], es[12];
            for (size_t i = 0; i < 12; ++i) {
                imp[i] = i < 8 ? bench::numberAt<double>(h, 94 + 8 * i)
                               : bench::numberAt<double>(b, 2 + 8 * (i - 8));
                iva[i] = i < 8 ? bench::numberAt<double>(h, 158 + 8 * i)
                               : bench::numberAt<double>(b, 34 + 8 * (i - 8));
                es[i] = i < 8 ? bench::numberAt<double>(h, 222 + 8 * i)
                              : bench::numberAt<double>(b, 66 + 8 * (i - 8));
            }
            double totImp = 0, totIva = 0, totEs = 0;
            for (size_t i = 0; i < 12; ++i) {
                line_.number(imp[i] * segno);
                line_.text("", 2);
                line_.number(iva[i] * segno);
                totImp += imp[i];
                totIva += iva[i];
            }
            for (size_t i = 0; i < 12; ++i) {
                line_.number(es[i] * segno);
                line_.text("", 15);
                totEs += es[i];
            }
            // The four due dates, 8 bytes each from 30.
            const std::string_view scadenze = h.substr(std::min<size_t>(30, h.size()), 32);
            for (size_t j = 0; j < 4; ++j) {
                line_.number(bench::numberAt<double>(h, 286 + 8 * j) * segno);
                line_.text(dmy(scadenze.substr(8 * j, 8)), 10);
            }
            line_.number(totImp * segno);
            line_.number(totIva * segno);
            line_.number(totEs * segno);
            line_.number(((totImp + totIva) + totEs) * segno);
            text += line_.line();
            text += "\r\n";
        }
        if (!vb::writeTextFileText(err, path_, text))
            throw std::runtime_error("the floor cannot write " + path_);
    }
    const std::string& path() const { return path_; }

private:
    // "dd/mm/yyyy" of a stored yyyymmdd, and of a stored ddmmyyyy.
    static std::string ymd(std::string_view d)
    {
        std::string x(d.substr(0, 8));
        x.resize(8, ' ');
        return x.substr(6, 2) + "/" + x.substr(4, 2) + "/" + x.substr(0, 4);
    }
    static std::string dmy(std::string_view d)
    {
        std::string x(d.substr(0, 8));
        x.resize(8, ' ');
        return x.substr(0, 2) + "/" + x.substr(2, 2) + "/" + x.substr(4, 4);
    }
    const std::string& name(const std::string& cli, long k)
    {
        static const std::string none;
        if (k < 1 || static_cast<size_t>(k) >= names_.size())
            return none;
        if (!named_[static_cast<size_t>(k)]) {
            const std::string_view r = bench::recordOf(cli, k, amb::records::RecCliente::length);
            names_[static_cast<size_t>(k)] = vb::fromCp1252(r.substr(0, 40));
            named_[static_cast<size_t>(k)] = true;
        }
        return names_[static_cast<size_t>(k)];
    }
    Invoices& c_;
    ExportLineByHand line_;
    std::string path_;
    std::vector<std::string> names_;
    std::vector<bool> named_;
};

void InvoicesAgainstFloor(benchmark::State& state, ambkexp::TipoFile tipo)
{
    exportAgainstFloor<Invoices, InvoicesFloor>(state, 4, tipo, "invoices");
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
BENCHMARK_CAPTURE(InvoicesAgainstFloor, csv, ambkexp::TipoFile::Virgola)
    ->Apply(bench::atThreeSizes)
    ->Iterations(5);
BENCHMARK_CAPTURE(InvoicesAgainstFloor, fixed, ambkexp::TipoFile::Fissa)
    ->Apply(bench::atThreeSizes)
    ->Iterations(5);

} // namespace
