// The collection of an invoicing run at 3,000, 10,000 and 30,000 DDT to invoice, 15 for each
// customer (one body row each): the list read from the register, the name index and the body
// files, beside a floor that builds the same list lines; and the invoices made of the list,
// one per customer, beside a floor that makes the same rows and totals.

#include "bench/bench_company.h"
#include "bench/document_floor.h"
#include "bench/ours_and_floor.h"
#include "common/archives/rows_file.h"
#include "common/printing/settings.h"
#include "common/records/customer.h"
#include "common/records/ddt.h"
#include "common/records/name_index.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "sales/ambemx/ddt_collection.h"
#include "sales/ambemx/emx_files.h"
#include "sales/ambemx/invoice_build.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecCliente;
using amb::records::RecDdt;
using amb::records::RecIndice;
using bench::valueOf;

constexpr long ddtPerCustomer = 15;

// The company of `ddt` DDT, its files open for the collection.
class Company
{
public:
    const long ddtCount, customerCount;
    explicit Company(long ddt) : ddtCount(ddt), customerCount(ddt / ddtPerCustomer)
    {
        made_.putCustomers(customerCount);
        {
            auto src = made_.archive<RecIndice>("ambrelo.src");
            for (long n = 1; n <= customerCount; ++n)
                src.put(n, {"CLIENTE " + std::to_string(n), static_cast<int16_t>(n)});
            auto bol = made_.archive<RecDdt>("ambrelo.bol");
            for (long n = 1; n <= ddtCount; ++n) {
                RecDdt d;
                d.numero = static_cast<int16_t>(n);
                d.data = "20150305";
                d.serial = static_cast<float>(n);
                d.fatturare = 1;
                d.cliente = static_cast<int16_t>((n - 1) % customerCount + 1);
                bol.put(n, d);
                amb::archives::GoodsRows body;
                body.righe[0] = {"0", "", "A1", "VITE", "PZ", "0", "0", "1", "3", "5,00"};
                vb::Err err;
                if (!amb::archives::writeGoodsRows(err, file("b" + std::to_string(n)),
                                                   amb::archives::GoodsKind::Ddt, body))
                    throw std::runtime_error("cannot write a DDT body");
            }
        }
        made_.setCounts(
            {{CounterSlot::Clienti, customerCount}, {CounterSlot::DocumentiTrasporto, ddtCount}});
        files.open(made_.install(), 0);
        settings.caricaconfig();
        aliquote.aliquote[1] = "22";
    }
    ~Company() { files.close(); }
    std::string file(const std::string& name) const { return made_.companyFile(name); }

    ambemx::Elenco collect()
    {
        return ambemx::raccogliddt(files, settings,
                                   [&](const std::string& name) { return file(name); },
                                   {"", "", "20150101", "20151231"});
    }

private:
    bench::Company made_;

public:
    vb::Err err;
    ambemx::EmxFiles files{err};
    amb::printing::Settings settings{made_.install(), 0};
    amb::docedit::AliquoteRighe aliquote;
};

// A number as the lists read it back: its leading value, a decimal comma taken as the point.
double numberOf(std::string_view text)
{
    std::string s(vb::trimView(text));
    for (char& ch : s)
        if (ch == ',')
            ch = '.';
    return std::atof(s.c_str());
}

std::string_view nextLine(std::string_view& bytes)
{
    const size_t end = bytes.find("\r\n");
    const std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 2);
    return line;
}

// A file's bytes into `into`, read whole in one go.
void readWhole(const std::string& path, std::string& into)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st
    {
    };
    if (fd < 0 || ::fstat(fd, &st) != 0)
        throw std::runtime_error("cannot open " + path);
    into.resize(static_cast<size_t>(st.st_size));
    const ssize_t got = ::pread(fd, into.data(), into.size(), 0);
    ::close(fd);
    if (got != static_cast<ssize_t>(into.size()))
        throw std::runtime_error("cannot read " + path);
}

// The collection by hand: the counts, the register, the name index and the customers each
// read once; of a DDT only the members the test and the lines read; each body file of a DDT
// to invoice read whole, its heading lines passed over, of each row with a description or a
// quantity its ten lines trimmed; the list lines of each customer with DDT in the index's
// order, an empty line after each block.
std::vector<ambemx::RigaElenco> collectByHand(Company& c)
{
    vb::Err err;
    const std::string tot = vb::readFile(err, c.file("ambrelo.tot"));
    const std::string bol = vb::readFile(err, c.file("ambrelo.bol"));
    const std::string src = vb::readFile(err, c.file("ambrelo.src"));
    const std::string cli = vb::readFile(err, c.file("ambrelo.cli"));
    if (err)
        throw std::runtime_error("cannot read the company's archives");
    using amb::records::RecContatore;
    const long clienti = valueOf<&RecContatore::count>(
        bench::recordOf(tot, static_cast<long>(CounterSlot::Clienti), RecContatore::length));
    const long ddt = valueOf<&RecContatore::count>(bench::recordOf(
        tot, static_cast<long>(CounterSlot::DocumentiTrasporto), RecContatore::length));
    std::vector<std::vector<long>> perCliente(static_cast<size_t>(clienti) + 1);
    for (long n = 1; n <= ddt; ++n) {
        const std::string_view d = bench::recordOf(bol, n, RecDdt::length);
        if (d.size() < RecDdt::length || d.substr(2, 8) < "20150101" ||
            d.substr(2, 8) > "20151231" || valueOf<&RecDdt::fatturato>(d) != 0 ||
            valueOf<&RecDdt::eliminato>(d) != 0 || valueOf<&RecDdt::fatturare>(d) != 1)
            continue;
        const long k = valueOf<&RecDdt::cliente>(d);
        if (k >= 1 && k <= clienti)
            perCliente[static_cast<size_t>(k)].push_back(n);
    }
    const auto text = [](std::string_view line) { return vb::fromCp1252(vb::trimView(line)); };
    const auto ifNotZero = [&](std::string_view line) {
        return numberOf(line) != 0 ? text(line) : std::string();
    };
    std::vector<ambemx::RigaElenco> out;
    std::string body;
    for (long i = 1; i <= clienti; ++i) {
        const long k = valueOf<&RecIndice::numrec>(bench::recordOf(src, i, RecIndice::length));
        if (k < 1 || k > clienti || perCliente[static_cast<size_t>(k)].empty())
            continue;
        const std::string_view cr = bench::recordOf(cli, k, RecCliente::length);
        if (valueOf<&RecCliente::eliminato>(cr) != 0)
            continue;
        bool started = false;
        for (const long n : perCliente[static_cast<size_t>(k)]) {
            const std::string_view d = bench::recordOf(bol, n, RecDdt::length);
            readWhole(c.file("b" + std::to_string(static_cast<long>(valueOf<&RecDdt::serial>(d)))),
                      body);
            std::string_view rest = body;
            for (int h = 0; h < amb::archives::ddtHeaderLines; ++h)
                nextLine(rest);
            const std::string numero = std::to_string(valueOf<&RecDdt::numero>(d));
            const std::string data = bench::shownDateByHand(d.substr(2, 8));
            for (int r = 0; r < amb::archives::goodsRowCount && !rest.empty(); ++r) {
                std::string_view cells[amb::archives::goodsRowCells];
                for (std::string_view& cell : cells)
                    cell = nextLine(rest);
                if (vb::trimView(cells[3]).empty() && numberOf(cells[8]) <= 0)
                    continue;
                ambemx::RigaElenco& line = out.emplace_back();
                line[ambemx::colonnaRecordCliente] = std::to_string(k);
                line[ambemx::colonnaRecordDdt] = std::to_string(n);
                line[ambemx::colonnaNumart] = text(cells[0]);
                if (!started)
                    line[ambemx::colonnaCliente] = vb::fromCp1252(cr.substr(0, 40));
                started = true;
                line[ambemx::colonnaDdt] = numero;
                line[ambemx::colonnaData] = data;
                line[ambemx::colonnaArticolo] = text(cells[2]);
                line[ambemx::colonnaDescrizione] = text(cells[3]);
                line[ambemx::colonnaUm] = text(cells[4]);
                line[ambemx::colonnaSconto1] = ifNotZero(cells[5]);
                line[ambemx::colonnaSconto2] = ifNotZero(cells[6]);
                line[ambemx::colonnaIva] = ifNotZero(cells[7]);
                line[ambemx::colonnaQuantita] = bench::quantityByHand(numberOf(cells[8]));
                const double p = numberOf(cells[9]);
                line[ambemx::colonnaPrezzo] = p == 0 ? std::string() : bench::amountByHand(p);
            }
        }
        if (started)
            out.emplace_back();
    }
    return out;
}

void DdtCollection(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    ambemx::Elenco ours;
    std::vector<ambemx::RigaElenco> floor;
    bench::listAgainstFloor(
        state, [&] { ours = c.collect(); }, [&] { floor = collectByHand(c); },
        [&] { return ours.illeggibile.empty() && !floor.empty() && ours.righe == floor; },
        c.ddtCount, "ddt");
    state.counters["list_rows"] = static_cast<double>(ours.righe.size());
}
BENCHMARK(DdtCollection)->Apply(bench::atThreeSizes);

// A row as the floor makes it.
struct Row
{
    long numart = 0;
    std::string codice, codice2, descrizione, um;
    long iva = 0;
    double quantita = 0, prezzo = 0;
};

// An invoice as the floor makes it: its customer, rows, DDT numbers and total.
struct Made
{
    long cliente = 0;
    std::vector<Row> righe;
    std::string elencoddt;
    double totale = 0;
};

bool sameRows(const std::vector<amb::docedit::RigaDoc>& ours, const std::vector<Row>& floor)
{
    if (ours.size() != floor.size())
        return false;
    for (size_t i = 0; i < floor.size(); ++i) {
        const amb::docedit::RigaDoc& o = ours[i];
        const Row& f = floor[i];
        if (o.numart != f.numart || o.codice != f.codice || o.codice2 != f.codice2 ||
            o.descrizione != f.descrizione || o.um != f.um || o.iva != f.iva ||
            o.quantita != f.quantita || o.prezzo != f.prezzo)
            return false;
    }
    return true;
}

// The invoices by hand from the list: a block a customer (its replacement VAT code read from
// its record), a reference row before each DDT and a row of each line's cells; each row's value the
// price times the quantity rounded to the cent (no discount in the list), added by VAT code;
// each code's VAT rounded to the cent at its rate; the total of the summary.
std::vector<Made> composeByHand(Company& c, const std::vector<ambemx::RigaElenco>& righe)
{
    vb::Err err;
    const std::string cli = vb::readFile(err, c.file("ambrelo.cli"));
    if (err)
        throw std::runtime_error("cannot read the customers");
    const bool euro = c.settings.config[1] != "0";
    const auto round = [&](double v) {
        return euro ? std::floor(v * 100 + 0.51) / 100 : std::floor(v + 0.51);
    };
    double rates[13] = {};
    for (int k = 1; k <= 12; ++k)
        rates[k] = numberOf(c.aliquote.aliquote[static_cast<size_t>(k)]);
    std::vector<Made> out;
    size_t r = 0;
    while (r < righe.size()) {
        const long k = std::atol(righe[r][ambemx::colonnaRecordCliente].c_str());
        if (k <= 0) {
            ++r;
            continue;
        }
        const long sostituzione =
            valueOf<&RecCliente::sostituzioneiva>(bench::recordOf(cli, k, RecCliente::length));
        Made f;
        f.cliente = k;
        double imponibile[25] = {};
        std::string ultimo;
        // The block's rows, and room for them and a reference row each.
        size_t fine = r;
        while (fine < righe.size() &&
               std::atol(righe[fine][ambemx::colonnaRecordCliente].c_str()) == k)
            ++fine;
        f.righe.reserve(2 * (fine - r));
        for (; r < fine; ++r) {
            const ambemx::RigaElenco& l = righe[r];
            const std::string& ddt = l[ambemx::colonnaDdt];
            if (ddt != ultimo) {
                f.righe.emplace_back().descrizione =
                    "Documento trasporto n." + ddt + " del " + l[ambemx::colonnaData];
                f.elencoddt += (f.elencoddt.empty() ? "" : " ") + ddt;
                ultimo = ddt;
            }
            Row& row = f.righe.emplace_back();
            row.numart = std::atol(l[ambemx::colonnaNumart].c_str());
            row.codice = vb::trim(l[ambemx::colonnaArticolo]);
            row.codice2 = "**" + ddt;
            row.descrizione = vb::trim(l[ambemx::colonnaDescrizione]);
            row.um = vb::trim(l[ambemx::colonnaUm]);
            row.quantita = numberOf(l[ambemx::colonnaQuantita]);
            row.prezzo = numberOf(l[ambemx::colonnaPrezzo]);
            row.iva = std::atol(l[ambemx::colonnaIva].c_str());
            if (row.prezzo != 0 && row.iva == 0)
                row.iva = 1;
            if (sostituzione >= 1 && sostituzione <= 24)
                row.iva = sostituzione;
            const double q = row.quantita, p = row.prezzo;
            imponibile[row.iva >= 1 && row.iva <= 24 ? row.iva : 1] += q != 0 ? round(p * q) : p;
        }
        for (int v = 1; v <= 12; ++v) {
            const double imposta = euro ? std::floor(imponibile[v] * rates[v] + 0.51) / 100
                                        : std::floor(imponibile[v] * rates[v] / 100 + 0.99);
            f.totale += imponibile[v] + imposta + imponibile[v + 12];
        }
        out.push_back(std::move(f));
    }
    return out;
}

void InvoicesOfTheCollection(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    const ambemx::Elenco e = c.collect();
    std::optional<std::vector<ambemx::FatturaEmx>> ours;
    std::vector<Made> floor;
    bench::listAgainstFloor(
        state, [&] { ours = ambemx::componifatture(e, c.files.cli, c.aliquote, c.settings); },
        [&] { floor = composeByHand(c, e.righe); },
        [&] {
            if (!ours || ours->size() != floor.size() || floor.empty())
                return false;
            for (size_t i = 0; i < floor.size(); ++i) {
                const ambemx::FatturaEmx& f = (*ours)[i];
                if (f.numcliente != floor[i].cliente || f.elencoddt != floor[i].elencoddt ||
                    !sameRows(f.righe, floor[i].righe) ||
                    std::abs(f.totale - floor[i].totale) > 0.005)
                    return false;
            }
            return true;
        },
        c.ddtCount, "ddt");
    state.counters["invoices"] = static_cast<double>(floor.size());
}
BENCHMARK(InvoicesOfTheCollection)->Apply(bench::atThreeSizes);

} // namespace
