// The export kit's export of 30,000 customers and of 30,000 issued invoices with every field
// ticked, comma-separated and at fixed width: the records read, the lines made and the file
// written whole. And the customers' export in both layouts over 3,000, 10,000 and 30,000
// customers beside its floor, whose file is checked to be ours byte for byte before both are
// timed.

#include "bench/bench_company.h"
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
    InvoicesFloor(Invoices& c, ambkexp::TipoFile tipo)
        : c_(c), tipo_(tipo), path_(c.company.installation().root() + "/pavimento.txt")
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
            line_.clear();
            field_ = 0;
            const bool nota = r.get<&RecFattura::notacredito>() == 1;
            const double segno = nota ? -1 : 1;
            text1(r.stored<&RecFattura::numero>(), 10);
            text1(ymd(r.stored<&RecFattura::dataemissione>()), 10);
            text1(nota ? "Nota credito" : "Fattura", 10);
            text1(ymd(r.stored<&RecFattura::dataregistrazione>()), 10);
            const long k = r.get<&RecFattura::numcli>();
            text1(name(cli, k), 10);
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
                number(imp[i] * segno);
                text1("", 2);
                number(iva[i] * segno);
                totImp += imp[i];
                totIva += iva[i];
            }
            for (size_t i = 0; i < 12; ++i) {
                number(es[i] * segno);
                text1("", 15);
                totEs += es[i];
            }
            // The four due dates, 8 bytes each from 30.
            const std::string_view scadenze = h.substr(std::min<size_t>(30, h.size()), 32);
            for (size_t j = 0; j < 4; ++j) {
                number(bench::numberAt<double>(h, 286 + 8 * j) * segno);
                text1(dmy(scadenze.substr(8 * j, 8)), 10);
            }
            number(totImp * segno);
            number(totIva * segno);
            number(totEs * segno);
            number(((totImp + totIva) + totEs) * segno);
            text += line_;
            text += "\r\n";
        }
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
    // A text field: stored bytes (or our own ASCII words) without outer blanks.
    void text1(std::string_view stored, size_t w)
    {
        const std::string_view v = trimmed(stored);
        ++field_;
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
    void text1(const std::string& utf8, size_t w)
    {
        text1(std::string_view(vb::toCp1252(utf8)), w);
    }
    void text1(const char* ascii, size_t w) { text1(std::string_view(ascii), w); }
    // A number field: whole numbers by their digits, others by printf's fifteen digits without
    // the zero before the point; zero-filled to nine at fixed width.
    void number(double v)
    {
        char digits[40];
        if (v == std::trunc(v) && v > -1e15 && v < 1e15) {
            const auto end =
                std::to_chars(digits, digits + sizeof digits, static_cast<long long>(v)).ptr;
            *end = '\0';
        } else {
            std::snprintf(digits, sizeof digits, "%.15g", v);
        }
        std::string t = digits;
        if (t.rfind("0.", 0) == 0)
            t.erase(0, 1);
        else if (t.rfind("-0.", 0) == 0)
            t.erase(1, 1);
        ++field_;
        if (tipo_ == ambkexp::TipoFile::Virgola) {
            if (field_ > 1)
                line_ += ',';
            line_ += t;
            return;
        }
        if (t.size() < 9)
            line_.append(9 - t.size(), '0');
        line_ += t;
    }

    Invoices& c_;
    ambkexp::TipoFile tipo_;
    std::string path_;
    std::string line_;
    size_t field_ = 0;
    std::vector<std::string> names_;
    std::vector<bool> named_;
};

void InvoicesAgainstFloor(benchmark::State& state, ambkexp::TipoFile tipo)
{
    Invoices& c = bench::companyOf<Invoices>(state.range(0));
    ambkexp::Esportazione richiesta;
    richiesta.archivio = 4;
    richiesta.campi.resize(ambkexp::catalogo(4).size());
    std::iota(richiesta.campi.begin(), richiesta.campi.end(), 1);
    richiesta.formato.tipo = tipo;
    richiesta.file = c.company.installation().root() + "/esportazione.txt";
    const ambkexp::TabelleExp tabelle;
    InvoicesFloor floor(c, tipo);
    ambkexp::EsitoEsportazione esito;
    bench::listAgainstFloor(
        state, [&] { esito = ambkexp::esporta(c.company.install(), 0, tabelle, richiesta); },
        [&] { floor.write(); },
        [&] {
            vb::Err err;
            return esito.riuscita &&
                   vb::readFile(err, richiesta.file) == vb::readFile(err, floor.path()) && !err;
        },
        c.count, "invoices");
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
BENCHMARK_CAPTURE(InvoicesAgainstFloor, csv, ambkexp::TipoFile::Virgola)
    ->Apply(bench::atThreeSizes)
    ->Iterations(5);
BENCHMARK_CAPTURE(InvoicesAgainstFloor, fixed, ambkexp::TipoFile::Fissa)
    ->Apply(bench::atThreeSizes)
    ->Iterations(5);

} // namespace
