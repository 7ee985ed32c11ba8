// The withholding program's certificates side over 5,000 suppliers in name order and 3,000,
// 10,000 and 30,000 received invoices with withholding (two instalments each, the first paid
// in the certificates' period, one in nine a credit note, ten tribute codes): the certificates
// of the period, beside a floor that reads the name index, the suppliers and both invoice
// archives once each and builds the same cells by hand (checked equal to the grid's before
// both are timed); and the detail cards of every supplier with the instalments falling due
// from February to May, beside a floor that reads the same files once and builds the same
// cells by hand (checked equal likewise); each through its window.

#include "bench/bench_company.h"
#include "bench/floor_bytes.h"
#include "bench/ours_and_floor.h"
#include "common/printing/number_format.h"
#include "common/records/invoice.h"
#include "common/records/name_index.h"
#include "common/records/supplier.h"
#include "tax/ambkracc/ambkracc.h"
#include "tax/ambkracc/ambkracc_c.h"
#include "tax/ambkracc/ambkracc_x.h"
#include "tax/ambkracc/program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecFornitore;
using bench::amountCell;
using bench::at;
using bench::cents;
using bench::offsetOf;
using bench::storedText;

constexpr long suppliers = 5000;

std::string two(long v)
{
    return (v < 10 ? "0" : "") + std::to_string(v);
}

class Company
{
public:
    explicit Company(long invoices) : invoices_(invoices)
    {
        auto f = company_.archive<RecFornitore>("ambrelo.for");
        auto srf = company_.archive<amb::records::RecIndice>("ambrelo.srf");
        for (long n = 1; n <= suppliers; ++n) {
            RecFornitore r;
            r.nome = "STUDIO PROFESSIONALE " + std::to_string(100000 + n);
            r.citta = "BERGAMO";
            f.put(n, r);
            srf.put(n, {r.nome, static_cast<int16_t>(n)});
        }
        auto h = company_.archive<RecFattura>("ambrelo.ftr");
        auto h2 = company_.archive<RecFattura2>("ambrelo.f2r");
        for (long n = 1; n <= invoices; ++n) {
            RecFattura a;
            RecFattura2 b;
            a.numcli = static_cast<int16_t>(1 + n % suppliers);
            a.numero = "P/" + std::to_string(n);
            a.dataemissione = "2024" + two(1 + n % 12) + two(1 + n % 28);
            a.imponibile[0] = 1000 + n % 97;
            a.imposta[0] = 220;
            a.notacredito = n % 9 == 0 ? 1 : 0;
            amb::records::azzeraest(b);
            b.ritenuta = {100 + static_cast<double>(n % 13), 100, 0, 0};
            b.imponibilerit = {500, 500, 0, 0};
            b.scadritenuta[0] = two(1 + n % 28) + two(2 + n % 11) + "2024";
            b.scadritenuta[1] = two(1 + n % 28) + "122024";
            b.versritenuta[0] = b.scadritenuta[0];
            b.codicetributo = static_cast<int16_t>(n % 11);
            h.put(n, a);
            h2.put(n, b);
        }
        company_.setCounts(
            {{CounterSlot::Fornitori, suppliers}, {CounterSlot::FattureRicevute, invoices}});
        company_.start(program_);
        program_->ambkracc().bottone[ambkracc::bottoneCertificazioni].click();
        // The payments lie in 2024, whatever the year of the computer's date.
        program_->ambkraccC().text1[0].setText("01/02/2024");
        program_->ambkraccC().text1[1].setText("31/01/2025");
        program_->ambkracc().bottone[ambkracc::bottoneDettaglio].click();
        // The instalments falling due from February to May: some 21,000 rows, within the grid.
        program_->ambkraccX().text1[0].setText("01/02/2024");
        program_->ambkraccX().text1[1].setText("31/05/2024");
        program_->ambkraccX().scd.setValue(1);
    }
    ambkracc::Program& program() { return *program_; }
    std::string file(const std::string& name) const { return company_.companyFile(name); }
    long invoices() const { return invoices_; }

private:
    long invoices_;
    bench::Company company_;
    std::unique_ptr<ambkracc::Program> program_;
};

// The four withholdings of a second record.
std::array<double, 4> withholdings(std::string_view b)
{
    std::array<double, 4> w{};
    for (size_t k = 0; k < 4; ++k)
        w[k] = at<double>(b, offsetOf<&RecFattura2::ritenuta>() + 8 * k);
    return w;
}

// Instalment k's stored ddmmyyyy date (`member`, four of them) as its key yyyymmdd, built in
// `key`.
template <auto member> std::string_view dateKey(std::string_view b, size_t k, char (&key)[8])
{
    const std::string_view d = storedText<member>(b.substr(8 * k));
    std::memcpy(key, d.data() + 4, 4);
    std::memcpy(key + 4, d.data() + 2, 2);
    std::memcpy(key + 6, d.data(), 2);
    return {key, 8};
}

bool inPeriod(std::string_view key, const std::string& from, const std::string& to)
{
    return key != "        " && key >= from && key <= to;
}

// An invoice's gross amount: its taxable, tax and exempt sums added up.
double grossOf(std::string_view a, std::string_view b)
{
    const std::array<double, 3> s = bench::invoiceSums(a, b);
    return s[0] + s[1] + s[2];
}

// Each supplier of the name index in index order, once, whose stored name is live (plain ASCII
// here: not blank, not marked deleted): each(number, record bytes, name); the name index and
// the suppliers read whole once.
template <class Each> void listedSuppliers(Company& c, Each each)
{
    using amb::records::RecIndice;
    vb::Err err;
    const std::string forn = vb::readFile(err, c.file("ambrelo.for"));
    const std::string srf = vb::readFile(err, c.file("ambrelo.srf"));
    if (err)
        throw std::runtime_error("cannot read the suppliers");
    std::vector<bool> done(suppliers + 1);
    for (long i = 1; i <= suppliers; ++i) {
        const long n =
            at<int16_t>(bench::recordOf(srf, i, RecIndice::length), offsetOf<&RecIndice::numrec>());
        if (n < 1 || n > suppliers || done[static_cast<size_t>(n)])
            continue;
        const std::string_view f = bench::recordOf(forn, n, RecFornitore::length);
        const std::string_view name = storedText<&RecFornitore::nome>(f);
        const size_t start = name.find_first_not_of(' ');
        if (start == std::string_view::npos || static_cast<unsigned char>(name[start]) >= 0x80 ||
            at<int16_t>(f, offsetOf<&RecFornitore::eliminato>()) != 0)
            continue;
        done[static_cast<size_t>(n)] = true;
        each(n, f, name);
    }
}

// Each received invoice with withholding that `counts(b, w)` takes (its second record, its
// four instalments' withholdings) and whose supplier is in range: each(a, b, w, party, sign),
// the sign -1 for a credit note; both invoice archives read in runs once.
template <class Counts, class Each> void withheldInvoices(Company& c, Counts counts, Each each)
{
    bench::FileRuns first(c.file("ambrelo.ftr"), RecFattura::length);
    bench::FileRuns second(c.file("ambrelo.f2r"), RecFattura2::length);
    for (long n = 1; n <= c.invoices(); ++n) {
        const std::string_view b = second.record(n);
        if (at<int16_t>(b, 0) != amb::records::marcatoreFattura2)
            continue;
        const std::array<double, 4> w = withholdings(b);
        if (cents(w[0] + w[1] + w[2] + w[3]) == 0 || !counts(b, w))
            continue;
        const std::string_view a = first.record(n);
        const long party = at<int16_t>(a, 0);
        if (party < 1 || party > suppliers)
            continue;
        each(a, b, w, static_cast<size_t>(party),
             at<int16_t>(a, offsetOf<&RecFattura::notacredito>()) == 1 ? -1.0 : 1.0);
    }
}

// What a certificate adds up.
struct Sums
{
    int invoices = 0;
    double total = 0, withheld = 0;
    std::array<double, 10> base{}, tribute{};
};

// The certificates of the period [from, to] ("yyyymmdd") by hand: the listed suppliers in
// index order, each with an invoice one of whose instalments with withholding was paid in the
// period; their 29 cells.
void certificatesFloor(Company& c, const std::string& from, const std::string& to,
                       std::vector<std::string>& cells)
{
    std::vector<Sums> sums(suppliers + 1);
    std::array<bool, 4> paid{};
    const auto counts = [&](std::string_view b, const std::array<double, 4>& w) {
        bool any = false;
        char key[8];
        for (size_t k = 0; k < 4; ++k) {
            paid[k] = inPeriod(dateKey<&RecFattura2::versritenuta>(b, k, key), from, to);
            any = any || (paid[k] && w[k] != 0);
        }
        return any;
    };
    withheldInvoices(
        c, counts,
        [&](std::string_view a, std::string_view b, const std::array<double, 4>& w, size_t party,
            double sign) {
            Sums& s = sums[party];
            s.total += sign * grossOf(a, b);
            s.invoices += 1;
            const int code = at<int16_t>(b, offsetOf<&RecFattura2::codicetributo>());
            const size_t t = static_cast<size_t>(code < 1 || code > 10 ? 0 : code - 1);
            for (size_t k = 0; k < 4; ++k) {
                if (!paid[k])
                    continue;
                s.base[t] += sign * at<double>(b, offsetOf<&RecFattura2::imponibilerit>() + 8 * k);
                s.tribute[t] += sign * w[k];
                s.withheld += sign * w[k];
            }
        });
    cells.clear();
    long number = 0;
    listedSuppliers(c, [&](long n, std::string_view f, std::string_view name) {
        const Sums& s = sums[static_cast<size_t>(n)];
        if (s.invoices == 0)
            return;
        cells.insert(cells.end(),
                     {std::to_string(++number), std::string(name),
                      std::string(storedText<&RecFornitore::citta>(f)), std::to_string(s.invoices),
                      amountCell(s.total), amountCell(s.withheld), "SI", " " + std::to_string(n)});
        for (size_t t = 0; t < 10; ++t) {
            cells.push_back(amountCell(s.base[t]));
            cells.push_back(amountCell(s.tribute[t]));
        }
        cells.emplace_back();
    });
    benchmark::DoNotOptimize(cells.data());
}

// The grid of the window `window` opens, filled by `ours` over its period, beside `floor` building
// its cells for the period [from, to], `columns` to a row: the grid must hold exactly the
// floor's rows before both are timed; `counted` names the grid's rows among the counters.
template <class Window, class Ours>
void gridAgainstFloor(benchmark::State& state, Window& (ambkracc::Program::*window)(), Ours ours,
                      void (*floor)(Company&, const std::string&, const std::string&,
                                    std::vector<std::string>&),
                      const std::string& from, const std::string& to, int columns,
                      const char* counted)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    Window& w = (c.program().*window)();
    std::vector<std::string> cells;
    bench::listAgainstFloor(
        state, [&] { ours(w); }, [&] { floor(c, from, to, cells); },
        [&] {
            return w.numerorighe - 1 ==
                       static_cast<int>(cells.size() / static_cast<size_t>(columns)) &&
                   !cells.empty() && bench::gridShows(w.elenco, cells, columns);
        },
        c.invoices(), "invoices");
    state.counters[counted] = static_cast<double>(w.numerorighe - 1);
}

void BM_CertificatesOfAPeriod(benchmark::State& state)
{
    gridAgainstFloor(
        state, &ambkracc::Program::ambkraccC,
        [](ambkracc::AmbkraccC& w) { w.calcolacertificazioni(); }, certificatesFloor, "20240201",
        "20250131", 29, "certificates");
}
BENCHMARK(BM_CertificatesOfAPeriod)->Apply(bench::atThreeSizes);

// What a card keeps of an invoice until it is written.
struct CardInvoice
{
    std::string_view numero;
    char data[8];
    double gross, sign;
    std::array<double, 4> withheld;
    std::array<std::string_view, 4> due, paid; // ddmmyyyy
};

// The number a stored date spells is not 0: here, a date not blank (nor zeros).
bool dated(std::string_view d)
{
    return d.find_first_of("123456789") != std::string_view::npos;
}

// A stored date as the cards show it: ddmmyyyy as dd/mm/yyyy.
std::string shownDmy(std::string_view d)
{
    std::string out(10, '/');
    std::memcpy(out.data(), d.data(), 2);
    std::memcpy(out.data() + 3, d.data() + 2, 2);
    std::memcpy(out.data() + 6, d.data() + 4, 4);
    return out;
}

// The detail cards of every supplier by hand, with only the instalments with withholding
// falling due from `from` to `to` ("yyyymmdd"): the two invoice archives read once in runs,
// of each invoice carrying withholding only what its rows show kept under its supplier (the
// texts in one buffer); then the listed suppliers in index order, each with its invoices'
// rows, a total row and an empty row; the grand total last, the rows cut as the grid cuts
// them. Seven cells a row.
void detailCardsFloor(Company& c, const std::string& from, const std::string& to,
                      std::vector<std::string>& cells)
{
    std::vector<std::vector<CardInvoice>> cards(suppliers + 1);
    // The kept texts of each invoice: number (10) and the four due and paid dates (8 each).
    constexpr size_t kept = 10 + 8 * 8;
    std::string texts(static_cast<size_t>(c.invoices()) * kept, ' ');
    size_t used = 0;
    const auto falls = [&](std::string_view b, const std::array<double, 4>& w) {
        char key[8];
        for (size_t k = 0; k < 4; ++k)
            if (w[k] != 0 && inPeriod(dateKey<&RecFattura2::scadritenuta>(b, k, key), from, to))
                return true;
        return false;
    };
    withheldInvoices(
        c, falls,
        [&](std::string_view a, std::string_view b, const std::array<double, 4>& w, size_t party,
            double sign) {
            CardInvoice f;
            f.withheld = w;
            f.sign = sign;
            f.gross = grossOf(a, b);
            char* t = texts.data() + used;
            used += kept;
            std::memcpy(t, storedText<&RecFattura::numero>(a).data(), 10);
            f.numero = {t, 10};
            for (size_t k = 0; k < 4; ++k) {
                std::memcpy(t + 10 + 16 * k,
                            storedText<&RecFattura2::scadritenuta>(b.substr(8 * k)).data(), 8);
                std::memcpy(t + 18 + 16 * k,
                            storedText<&RecFattura2::versritenuta>(b.substr(8 * k)).data(), 8);
                f.due[k] = {t + 10 + 16 * k, 8};
                f.paid[k] = {t + 18 + 16 * k, 8};
            }
            std::memcpy(f.data, storedText<&RecFattura::dataemissione>(a).data(), 8);
            cards[party].push_back(f);
        });
    cells.clear();
    const auto row = [&](std::string a, std::string b, std::string d, std::string e, std::string g,
                         std::string h, std::string i) {
        cells.insert(cells.end(), {std::move(a), std::move(b), std::move(d), std::move(e),
                                   std::move(g), std::move(h), std::move(i)});
    };
    double total = 0, withheld = 0;
    listedSuppliers(c, [&](long n, std::string_view, std::string_view name) {
        const std::vector<CardInvoice>& card = cards[static_cast<size_t>(n)];
        if (card.empty())
            return;
        double cardTotal = 0, cardWithheld = 0;
        bool firstOfCard = true;
        char key[8];
        for (const CardInvoice& f : card) {
            cardTotal += f.sign * f.gross;
            bool firstOfInvoice = true;
            for (size_t k = 0; k < 4; ++k) {
                const std::string_view d = f.due[k];
                std::memcpy(key, d.data() + 4, 4);
                std::memcpy(key + 4, d.data() + 2, 2);
                std::memcpy(key + 6, d.data(), 2);
                if (!inPeriod({key, 8}, from, to))
                    continue;
                std::string who, number, date, gross;
                if (firstOfInvoice) {
                    if (firstOfCard)
                        who = name;
                    number = f.numero;
                    date = bench::shownDateByHand({f.data, 8});
                    gross = amountCell(f.gross);
                    firstOfInvoice = firstOfCard = false;
                }
                row(std::move(who), std::move(number), std::move(date), std::move(gross),
                    amountCell(f.sign * f.withheld[k]), dated(d) ? shownDmy(d) : "",
                    dated(f.paid[k]) ? shownDmy(f.paid[k]) : "");
                cardWithheld += f.sign * f.withheld[k];
            }
        }
        row("", "Totale", "", amountCell(cardTotal), amountCell(cardWithheld), "", "");
        row("", "", "", "", "", "", "");
        total += cardTotal;
        withheld += cardWithheld;
    });
    // The grid's rows: at most 24,999, the grand total the last of them.
    constexpr size_t most = 24999;
    if (cells.size() / 7 + 1 > most)
        cells.resize((most - 1) * 7);
    row("Totale complessivo", "", "", amountCell(total), amountCell(withheld), "", "");
    benchmark::DoNotOptimize(cells.data());
}

void BM_DetailCardsOfAllSuppliers(benchmark::State& state)
{
    gridAgainstFloor(
        state, &ambkracc::Program::ambkraccX,
        [](ambkracc::AmbkraccX& w) { w.elaboradettaglioritenute(); }, detailCardsFloor, "20240201",
        "20240531", 7, "rows");
}
BENCHMARK(BM_DetailCardsOfAllSuppliers)->Apply(bench::atThreeSizes);

} // namespace
