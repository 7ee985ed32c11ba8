// The sales VAT register of a year over 30,000 issued invoices (one in thirteen a credit note,
// one in fifty deleted, one in seven with a line in the second part, one in nine with an exempt
// line): computed from the archives, then written as the print file of the PDF route. The
// counters are the medians of each step in milliseconds and the register's rows. And the
// register's compilation over 3,000, 10,000 and 30,000 invoices beside its floor, which builds
// the same rows (checked equal before it is timed).

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "bench/vat_year.h"
#include "common/archives/code_tables.h"
#include "common/printing/number_format.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/report/print_file.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "tax/ambiva/program.h"
#include "tax/ambiva/vat_register.h"
#include "tax/ambiva/vat_register_print.h"

#include <benchmark/benchmark.h>

#include <cstring>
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
    std::string file(const std::string& name) const { return company_.companyFile(name); }
    long invoices() const { return invoices_; }

private:
    long invoices_;
    bench::Company company_;
    std::unique_ptr<ambiva::Program> program_;
};

// The register's floor: the two invoice archives read once each in runs (see FileRuns) and the
// customers' file once; of each invoice its register and deleted flag, and of a listed one the
// party, number, two dates, kind, protocol and the twelve VAT and exempt lines at their offsets;
// the party's four lines decoded on its first use; the same sums in the same order and the
// same rows: dates by hand, amounts with a plain formatter, each row's texts written once.
class RegisterFloor
{
public:
    RegisterFloor(SalesYear& y, const ambiva::SceltaRegistro& scelta,
                  const ambiva::Descrizioni& descrizioni, const amb::printing::Settings& s)
        : y_(y), scelta_(scelta), descrizioni_(descrizioni),
          decimals_(amb::printing::formimporto(s, 1) == "1" ? 0 : 2),
          annoNumero_(vb::val(s.generale.annonumero) == 1)
    {
    }

    void compute()
    {
        using amb::records::RecCliente;
        bench::FileRuns fte(y_.file("ambrelo.fte"), RecFattura::length);
        bench::FileRuns f2e(y_.file("ambrelo.f2e"), RecFattura2::length);
        vb::Err err;
        const std::string cli = vb::readFile(err, y_.file("ambrelo.cli"));
        if (err)
            throw std::runtime_error("cannot read the customers");
        parties_.assign(cli.size() / RecCliente::length + 2, Party{});
        righe_.clear();
        totperiodo_ = {};
        totriporto_ = {};
        bool riportoScritto = false;
        int protocollo = 0;
        for (long n = 1; n <= y_.invoices(); ++n) {
            const std::string_view e = fte.record(n);
            const int registro = bench::numberAt<int16_t>(e, offset<&RecFattura::registroiva>());
            if (scelta_.registro != 0 && scelta_.registro != registro + 1)
                continue;
            ++protocollo;
            if (bench::numberAt<int16_t>(e, offset<&RecFattura::eliminata>()) != 0)
                continue;
            const std::string_view second = f2e.record(n);
            double linee[3][13];
            for (int k = 1; k <= 12; ++k) {
                const auto member = [&](size_t first, size_t second8) {
                    return k <= 8
                               ? bench::numberAt<double>(e, first + static_cast<size_t>(k - 1) * 8)
                               : bench::numberAt<double>(second,
                                                         second8 + static_cast<size_t>(k - 9) * 8);
                };
                linee[0][k] =
                    member(offset<&RecFattura::imponibile>(), offset<&RecFattura2::imponibile>());
                linee[1][k] =
                    member(offset<&RecFattura::imposta>(), offset<&RecFattura2::imposta>());
                linee[2][k] = member(offset<&RecFattura::esente>(), offset<&RecFattura2::esente>());
            }
            const double segno =
                bench::numberAt<int16_t>(e, offset<&RecFattura::notacredito>()) == 1 ? -1 : 1;
            const std::string_view data = e.substr(offset<&RecFattura::dataregistrazione>(), 8);
            if (data < scelta_.datainizio) {
                if (!(data < scelta_.datariporto))
                    for (int k = 1; k <= 12; ++k) {
                        const double imp = segno * linee[0][k], iva = segno * linee[1][k];
                        if (imp != 0 || iva != 0) {
                            totriporto_[static_cast<size_t>(k)][0] += imp;
                            totriporto_[static_cast<size_t>(k)][1] += iva;
                        }
                        totriporto_[static_cast<size_t>(16 + k)][0] += segno * linee[2][k];
                    }
                continue;
            }
            if (data > scelta_.datafine)
                continue;
            if (!riportoScritto) {
                riporto("Riporto", nullptr);
                riportoScritto = true;
            }
            const Party& p = party(cli, bench::numberAt<int16_t>(e, offset<&RecFattura::numcli>()));
            const size_t primo = righe_.size();
            righe_.emplace_back();
            ambiva::RigaRegistro* riga = &righe_.back();
            (*riga)[0] = std::to_string(protocollo);
            const std::string_view emissione = e.substr(offset<&RecFattura::dataemissione>(), 8);
            (*riga)[1] = bench::shownDateByHand(data);
            (*riga)[2] = trimmed(e.substr(offset<&RecFattura::numero>(), 10));
            if (annoNumero_)
                (*riga)[2].append("/").append(emissione.substr(0, 4));
            (*riga)[3] = bench::shownDateByHand(emissione);
            double totale = 0;
            for (int k = 1; k <= 12; ++k)
                totale += linee[0][k] + linee[1][k] + linee[2][k];
            (*riga)[5] = amount(segno * totale);
            size_t r = 0;
            auto rigaDi = [&](size_t i) -> ambiva::RigaRegistro& {
                while (righe_.size() <= primo + i - 1)
                    righe_.emplace_back();
                return righe_[primo + i - 1];
            };
            for (int k = 1; k <= 12; ++k) {
                const double imp = segno * linee[0][k], iva = segno * linee[1][k];
                if (imp == 0 && iva == 0)
                    continue;
                ambiva::RigaRegistro& x = rigaDi(++r);
                x[6] = descrizioni_[static_cast<size_t>(k)][1];
                x[7] = amount(imp);
                x[8] = amount(iva);
                totperiodo_[static_cast<size_t>(k)][0] += imp;
                totperiodo_[static_cast<size_t>(k)][1] += iva;
            }
            for (int k = 1; k <= 12; ++k) {
                const double es = segno * linee[2][k];
                if (es == 0)
                    continue;
                ambiva::RigaRegistro& x = rigaDi(++r);
                x[6] = descrizioni_[static_cast<size_t>(k)][0];
                x[7] = amount(es);
                totperiodo_[static_cast<size_t>(16 + k)][0] += es;
            }
            // The party's lines down to its last that holds a text, or to the last line row.
            const size_t lines = scelta_.indirizzi ? 4 : 2;
            const std::string* testi[4] = {&p.riga1, scelta_.indirizzi ? &p.riga2 : &p.citta,
                                           &p.indirizzo, &p.citta};
            const bool pieni[4] = {true, scelta_.indirizzi ? p.pieno[1] : p.pieno[3], p.pieno[2],
                                   p.pieno[3]};
            size_t ultima = r;
            for (size_t i = 1; i <= lines; ++i)
                if (pieni[i - 1] && i > ultima)
                    ultima = i;
            for (size_t i = 1; i <= lines && i <= ultima; ++i)
                rigaDi(i)[4] = *testi[i - 1];
            const std::string chiave = " " + std::to_string(n);
            for (size_t i = primo; i < righe_.size(); ++i)
                righe_[i][ambiva::colonnaChiave] = chiave;
        }
        riporto("A riportare", &totperiodo_);
        benchmark::DoNotOptimize(righe_.data());
    }
    const std::vector<ambiva::RigaRegistro>& righe() const { return righe_; }

private:
    struct Party
    {
        bool letto = false;
        std::string riga1, riga2, indirizzo, citta;
        bool pieno[4] = {false, false, false, false};
    };
    template <auto member> static constexpr size_t offset()
    {
        using R = vb::RecordOf<member>;
        return static_cast<size_t>(vb::fieldOffset<R, vb::fieldIndex<member>()>());
    }
    static std::string trimmed(std::string_view bytes)
    {
        const size_t first = bytes.find_first_not_of(' ');
        if (first == std::string_view::npos)
            return {};
        return vb::fromCp1252(bytes.substr(first, bytes.find_last_not_of(' ') - first + 1));
    }
    std::string amount(double v) const
    {
        return v == 0 ? std::string() : bench::amountByHand(v, decimals_);
    }
    const Party& party(const std::string& cli, long k)
    {
        using amb::records::RecCliente;
        static const Party none{};
        if (k < 1 || static_cast<size_t>(k) >= parties_.size())
            return none;
        Party& p = parties_[static_cast<size_t>(k)];
        if (!p.letto) {
            const std::string_view r = bench::recordOf(cli, k, RecCliente::length);
            std::string* testi[4] = {&p.riga1, &p.riga2, &p.indirizzo, &p.citta};
            for (size_t i = 0; i < 4; ++i) {
                const std::string_view t = r.size() >= 40 * (i + 1) ? r.substr(40 * i, 40) : "";
                *testi[i] = r.empty() ? std::string() : vb::fromCp1252(t);
                p.pieno[i] = t.find_first_not_of(' ') != std::string_view::npos;
            }
            p.letto = true;
        }
        return p;
    }
    void riporto(const char* parola, const ambiva::TotaliRegistro* b)
    {
        double t1 = 0, t2 = 0;
        for (size_t i = 1; i <= 32; ++i)
            t1 += totriporto_[i][0] + (b ? (*b)[i][0] : 0);
        for (size_t i = 1; i <= 16; ++i)
            t2 += totriporto_[i][1] + (b ? (*b)[i][1] : 0);
        ambiva::RigaRegistro& r = righe_.emplace_back();
        r[4] = parola;
        r[5] = amount(t1 + t2);
        r[7] = amount(t1);
        r[8] = amount(t2);
    }

    SalesYear& y_;
    const ambiva::SceltaRegistro& scelta_;
    const ambiva::Descrizioni& descrizioni_;
    int decimals_;
    bool annoNumero_;
    std::vector<Party> parties_;
    std::vector<ambiva::RigaRegistro> righe_;
    ambiva::TotaliRegistro totperiodo_{};
    ambiva::TotaliRegistro totriporto_{};
};

// The register of the whole year 2024 of the company of `invoices` invoices, with the
// descriptions of its code tables.
struct YearRegister
{
    explicit YearRegister(long invoices) : y(bench::companyOf<SalesYear>(invoices))
    {
        amb::archives::CodeTables tables;
        tables.leggitabelle(y.install().companyFile(0, "ambrelo.tab"));
        d = ambiva::descrizioniRegistro(tables, scelta.tipo);
    }
    // Our compilation of the register into `r`.
    void compute(ambiva::Registro& r) const
    {
        ambiva::Program& p = y.program();
        if (!ambiva::elaboraregistro(p.settings(), p.files(), scelta, d, r))
            throw std::runtime_error("the register cannot read the invoices");
    }
    SalesYear& y;
    const ambiva::SceltaRegistro scelta{ambiva::TipoRegistro::Vendite, 0, "20240101", "20241231",
                                        "20240101"};
    ambiva::Descrizioni d;
};

void SalesRegisterCompilation(benchmark::State& state)
{
    const YearRegister year(state.range(0));
    SalesYear& y = year.y;
    ambiva::Registro r;
    RegisterFloor floor(y, year.scelta, year.d, y.program().settings());
    bench::listAgainstFloor(
        state, [&] { year.compute(r); }, [&] { floor.compute(); },
        [&] { return r.righe == floor.righe(); }, y.invoices(), "invoices");
    state.counters["rows"] = static_cast<double>(r.righe.size());
}
BENCHMARK(SalesRegisterCompilation)->Apply(bench::atThreeSizes)->Iterations(7);

void SalesRegisterOfAYear(benchmark::State& state)
{
    const YearRegister year(state.range(0));
    SalesYear& y = year.y;
    ambiva::Program& p = y.program();
    const ambiva::SceltaRegistro& scelta = year.scelta;
    const ambiva::Descrizioni& d = year.d;
    ambiva::Registro r;
    std::vector<double> computed, printed;
    const std::string printFile = amb::report::printFilePath(y.install());
    for (auto _ : state) {
        computed.push_back(bench::millisecondsOf([&] { year.compute(r); }));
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
