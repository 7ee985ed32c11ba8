// The supplier orders' article cards over 3,000, 10,000 and 30,000 articles against 150 orders
// (30,000 order records), beside a floor that reads the code index, the orders, the suppliers and
// the articles with lines each once and builds the same cells (checked equal to the grid's); and
// the "Analitico" order schedule over 15, 50 and 150 orders (3,000, 10,000 and 30,000 order
// records) beside a floor that reads the blocks in runs, decoding the members each row tests or
// shows; each run through the program's own window.

#include "bench/bench_company.h"
#include "bench/by_hand.h"
#include "bench/floor_bytes.h"
#include "bench/ours_and_floor.h"
#include "bench/report_refresh.h"
#include "common/archives/order_archive.h"
#include "common/docedit/order_register.h"
#include "common/docreports/docreports.h"
#include "common/records/article.h"
#include "common/records/name_index.h"
#include "common/records/order_row.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "purchases/amborf/amborc.h"
#include "purchases/amborf/program.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using bench::quantityByHand;

using amb::records::CounterSlot;
using amb::records::RecRigaOrd;

// Two benchmarks time supplier-order windows by clicking their own buttons, each against a floor
// class that rebuilds the window's grid rows straight from the archive files. The company behind
// both is written by fill(), and the floors lean on what it writes: the supplier count, the twenty
// lines per order and the due date reappear in the loops and checks below. A floor leaves its rows
// in rows_, where matches() compares them with the grid, so its fill() has to run before matches()
// means anything. The cards vary the articles and hold the orders at 150; the schedule varies the
// orders and holds the articles at 30,000.
constexpr long articleCount = 30000;
constexpr long suppliers = 100;
constexpr long orders = 150;
// The orders of the "Analitico" schedule at its three sizes: 3,000, 10,000 and 30,000 order
// records.
constexpr long scheduleOrders[] = {15, 50, 150};
// Rows past this one in a block carry the order's header but no article, text or quantity, so both
// floors must step over 180 of every 200 records.
constexpr int linesPerOrder = 20;

// The articles with their code index, the suppliers, and 150 orders of 200 records, the first
// 20 rows of each over articles spread across the master, due at the end of the year.
void fill(const bench::Company& company, long articles, long orderCount = orders)
{
    {
        // These archives live only inside this block, so they are destroyed before the order file
        // is written and before the counters are set.
        auto art = company.archive<amb::records::RecArticolo>("ambrelo.art");
        auto sra = company.archive<amb::records::RecIndiceCod>("ambrelo.sra");
        for (long n = 1; n <= articles; ++n) {
            amb::records::RecArticolo a;
            // The codes run from A100001 to A130000, all of one width, so their order as text is
            // also their order by number, and index entry n can simply name article n.
            a.codice = "A" + std::to_string(100000 + n);
            a.descrizione = "ARTICOLO " + std::to_string(n);
            amb::records::RecIndiceCod k;
            k.codice = a.codice;
            // The record number is stored in 16 bits: 30,000 fits, but a count above 32,767 would
            // turn negative here and in the order lines' article.
            k.record = static_cast<int16_t>(n);
            art.put(n, a);
            sra.put(n, k);
        }
        auto forn = company.archive<amb::records::RecFornitore>("ambrelo.for");
        for (long n = 1; n <= suppliers; ++n) {
            amb::records::RecFornitore f;
            f.nome = "FORNITORE " + std::to_string(n);
            forn.put(n, f);
        }
    }
    vb::Err err;
    vb::RandomFile f(err, RecRigaOrd::length);
    if (!f.open(company.companyFile("ambrelo.orf")))
        throw std::runtime_error("cannot open ambrelo.orf");
    for (long n = 1; n <= orderCount; ++n) {
        // A whole order is encoded into one string and written as a single run, so the block must
        // hold exactly righeOrdine records or the next order's place would be overrun or left
        // short.
        std::string block;
        for (int k = 1; k <= amb::archives::righeOrdine; ++k) {
            RecRigaOrd r;
            r.numero = "F" + std::to_string(n);
            r.data = "20240315";
            // The due date equals the end date that the schedule benchmark types into its window.
            // The period includes its last day, so every line falls inside it.
            r.dataevasione = "20991231";
            // Supplier numbers stay within 1 to 100: order 1 gets supplier 2, order 99 gets 100
            // and order 100 goes back to 1.
            r.cliente = static_cast<int16_t>(1 + n % suppliers);
            r.testo1 = "ORDINE " + std::to_string(n);
            if (k <= linesPerOrder) {
                // With 3,000 articles, row 1 of order 1 names article 1 + (31 + 997) % 3000 =
                // 1029. As 997 is prime and divides none of the three sizes, the twenty rows of an
                // order name twenty different articles.
                r.articolo = static_cast<int16_t>(1 + (n * 31 + k * 997) % articles);
                r.descrizione = "RIGA " + std::to_string(k);
                r.quantita = k;
                // The integer division keeps the fulfilled quantity below the ordered one on every
                // line (0 of 1, 2 of 5, 10 of 20), so each order still counts as open and the
                // schedule lists it.
                r.evaso = k / 2;
            }
            block += vb::encodeRecord(r);
        }
        if (!f.writeRun(amb::archives::primorecordordine(n), block))
            throw std::runtime_error("cannot write ambrelo.orf");
    }
    company.setCounts({{CounterSlot::Fornitori, suppliers},
                       {CounterSlot::Articoli, articles},
                       {CounterSlot::OrdiniFornitori, orderCount}});
}


// The cards' floor: the code index, the orders' blocks, the suppliers and the articles with
// lines each read once; of each order line with an article its number, date, supplier and
// quantities decoded and kept by article, with its order's description; then, article by article
// in the index's order, a row per line, the total and an empty row.
class CardsFloor
{
public:
    // The company is held by reference and must outlive the floor.
    CardsFloor(const bench::Company& c, long articles) : c_(c), articles_(articles) {}

    // Works in three steps: the order lines are gathered by article, the supplier names are
    // prepared, then the code index is walked to lay out the rows. The files are opened again on
    // every call, so each pass pays for its own reading.
    void fill()
    {
        using amb::records::RecArticolo;
        using amb::records::RecFornitore;
        using amb::records::RecIndiceCod;
        vb::Err err;
        const std::string sra = vb::readFile(err, c_.companyFile("ambrelo.sra"));
        const std::string forn = vb::readFile(err, c_.companyFile("ambrelo.for"));
        vb::RandomFile art(err, RecArticolo::length);
        if (err || !art.open(c_.companyFile("ambrelo.art"), vb::Access::Read))
            throw std::runtime_error("cannot read the masters");
        struct Line
        {
            // The order's number stands in for its description, which is looked up when the row is
            // built instead of being copied into every line.
            long order;
            std::string numero, data;
            int16_t supplier;
            double quantita, evaso;
        };
        // The map has no useful order of its own. The articles' order comes from the index walk
        // below, and the lines of one article stay in order and row sequence because they are
        // appended as they are read.
        std::unordered_map<long, std::vector<Line>> byArticle;
        std::vector<std::string> descriptions(orders + 1);
        bench::FileRuns orf(c_.companyFile("ambrelo.orf"), RecRigaOrd::length);
        // One record is reused throughout and decodeMembers fills just the members named, so the
        // rest still hold values of earlier records. A member must be decoded from the current
        // bytes before it is used.
        RecRigaOrd r;
        for (long n = 1; n <= orders; ++n) {
            const long first = amb::archives::primorecordordine(n);
            // The description is taken from the block's first record alone, and slot n of the
            // vector belongs to order n, which is why the vector has one slot more than there are
            // orders.
            vb::decodeMembers<RecRigaOrd, &RecRigaOrd::testo1>(orf.record(first), r);
            descriptions[static_cast<size_t>(n)] = r.testo1;
            for (int k = 0; k < amb::archives::righeOrdine; ++k) {
                const std::string_view bytes = orf.record(first + k);
                // The article is decoded alone first, so a row without one costs a single member
                // and the other five are decoded just for the lines that are kept.
                vb::decodeMembers<RecRigaOrd, &RecRigaOrd::articolo>(bytes, r);
                if (r.articolo < 1)
                    continue;
                vb::decodeMembers<RecRigaOrd, &RecRigaOrd::numero, &RecRigaOrd::data,
                                  &RecRigaOrd::cliente, &RecRigaOrd::quantita, &RecRigaOrd::evaso>(
                    bytes, r);
                byArticle[r.articolo].push_back(
                    {n, r.numero, r.data, r.cliente, r.quantita, r.evaso});
            }
        }
        // Each name is decoded and padded once here, so that a line only has to copy it.
        std::vector<std::string> names(suppliers + 1);
        for (long k = 1; k <= suppliers; ++k)
            names[static_cast<size_t>(k)] = vb::padRight(
                vb::decodeField<RecFornitore, 0>(bench::recordOf(forn, k, RecFornitore::length)),
                40);
        // Without this a second pass would append its rows to those of the first and the
        // comparison with the grid would fail.
        rows_.clear();
        RecIndiceCod entry;
        RecArticolo a;
        std::string bytes;
        for (long i = 1; i <= articles_; ++i) {
            vb::decodeMembers<RecIndiceCod, &RecIndiceCod::record>(
                bench::recordOf(sra, i, RecIndiceCod::length), entry);
            // An index entry whose article has no order line gives no rows at all, and its article
            // record is not read.
            const auto found = byArticle.find(entry.record);
            if (entry.record < 1 || found == byArticle.end())
                continue;
            if (art.read(entry.record, bytes) == vb::ReadStatus::Failed)
                throw std::runtime_error("cannot read an article");
            vb::decodeMembers<RecArticolo, &RecArticolo::codice, &RecArticolo::descrizione>(bytes,
                                                                                            a);
            double ordered = 0, fulfilled = 0;
            bool firstRow = true;
            for (const Line& l : found->second) {
                Row& g = rows_.emplace_back();
                // The article's record number and its code with description go on the first of its
                // rows; the following rows leave both cells empty.
                if (firstRow) {
                    g[8] = std::to_string(entry.record);
                    g[0] = vb::trim(a.codice) + " " + vb::trim(a.descrizione);
                    firstRow = false;
                }
                // The range test guards the access to names, whose slots run from 0 to 100. A line
                // with another supplier number keeps an empty cell.
                if (l.supplier >= 1 && l.supplier <= suppliers)
                    g[4] = names[static_cast<size_t>(l.supplier)];
                g[1] = l.numero;
                g[2] = bench::shownDateByHand(l.data);
                g[3] = descriptions[static_cast<size_t>(l.order)];
                g[5] = quantityByHand(l.quantita);
                g[6] = quantityByHand(l.evaso);
                ordered += l.quantita;
                fulfilled += l.evaso;
            }
            Row& total = rows_.emplace_back();
            total[3] = "Totale";
            total[5] = quantityByHand(ordered);
            total[6] = quantityByHand(fulfilled);
            // This empty row closes the article's group, so an article with two lines takes four
            // rows: two lines, the total and the blank.
            rows_.emplace_back();
        }
        benchmark::DoNotOptimize(rows_.data());
    }
    template <class W> bool matches(W& w) const
    {
        return bench::gridShowsRows(w.elenco, w.righe(), rows_);
    }

private:
    using Row = std::array<std::string, 9>;
    const bench::Company& c_;
    long articles_;
    std::vector<Row> rows_;
};

struct Cards
{
    explicit Cards(long articles)
        : articles(articles), started([articles](bench::Company& c) { fill(c, articles); })
    {
        // The cards are opened once during set-up, from the program's main window, so the timed
        // click below covers the button of the cards window alone.
        started.program->amborc().bottone[amb::docedit::ordiniSchedeArticoli].click();
    }
    long articles;
    bench::Started<amborf::Program> started;
};

// The check asks for more than 150 * 20 = 3,000 rows as well as equal cells, because two empty
// lists would also match. The total and blank rows of each article take the count above the number
// of lines.
void ArticleCardsAgainst150SupplierOrders(benchmark::State& state)
{
    Cards& c = bench::companyOf<Cards>(state.range(0));
    auto& w = c.started.program->schedeArticoli();
    CardsFloor floor(c.started.company, c.articles);
    bench::listAgainstFloor(
        state, [&] { w.bottone[4].click(); }, [&] { floor.fill(); },
        [&] { return w.righe() > orders * linesPerOrder && floor.matches(w); }, c.articles,
        "articles");
    state.counters["orders"] = orders;
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(ArticleCardsAgainst150SupplierOrders)->Apply(bench::atThreeSizes)->Iterations(9);

// The "Analitico" schedule's floor: the orders' blocks in runs, of each record the members a
// row shows or tests decoded from its bytes; of each live block with a line still to fulfil,
// every line (a text or a quantity) due in the period, its block's header on its first row;
// the suppliers read once and the articles the lines name each read once.
class ScheduleFloor
{
public:
    // The two period ends are texts in the year-month-day form of the stored dates, since they are
    // compared with the stored bytes directly.
    ScheduleFloor(const bench::Company& c, long orders, std::string from, std::string to)
        : c_(c), orders_(orders), from_(std::move(from)), to_(std::move(to))
    {
    }

    // Each block is gone through up to twice: once to learn whether the order is still open,
    // stopping at the first line that proves it, and once to build its rows.
    void fill()
    {
        using amb::records::RecArticolo;
        using amb::records::RecFornitore;
        vb::Err err;
        const std::string forn = vb::readFile(err, c_.companyFile("ambrelo.for"));
        vb::RandomFile art(err, RecArticolo::length);
        if (err || !art.open(c_.companyFile("ambrelo.art"), vb::Access::Read))
            throw std::runtime_error("cannot read the masters");
        std::vector<std::string> names(suppliers + 1);
        for (long k = 1; k <= suppliers; ++k)
            names[static_cast<size_t>(k)] = vb::padRight(
                vb::decodeField<RecFornitore, 0>(bench::recordOf(forn, k, RecFornitore::length)),
                40);
        std::unordered_map<long, std::string> articles;
        std::string bytes;
        // An article is read the first time a line names it and served from the map afterwards.
        // The returned reference stays good while more articles are added, because unordered_map
        // does not move its elements when it grows.
        auto article = [&](long n) -> const std::string& {
            auto [at, fresh] = articles.try_emplace(n);
            if (fresh) {
                RecArticolo a;
                if (art.read(n, bytes) == vb::ReadStatus::Failed)
                    throw std::runtime_error("cannot read an article");
                vb::decodeMembers<RecArticolo, &RecArticolo::codice, &RecArticolo::descrizione>(
                    bytes, a);
                // The description is padded to 40 here, whereas the article cards trim it; each
                // floor follows the text of its own grid.
                at->second = vb::trim(a.codice) + " " + vb::padRight(a.descrizione, 40);
            }
            return at->second;
        };
        constexpr int perBlock = amb::archives::righeOrdine;
        bench::FileRuns orf(c_.companyFile("ambrelo.orf"), RecRigaOrd::length);
        rows_.clear();
        RecRigaOrd r;
        for (long n = 1; n <= orders_; ++n) {
            const long first = amb::archives::primorecordordine(n);
            // The deletion mark is read from the first record and drops the whole block.
            vb::decodeMembers<RecRigaOrd, &RecRigaOrd::eliminato>(orf.record(first), r);
            if (r.eliminato == 1)
                continue;
            bool open = false;
            for (int k = 0; k < perBlock && !open; ++k) {
                vb::decodeMembers<RecRigaOrd, &RecRigaOrd::quantita, &RecRigaOrd::evaso>(
                    orf.record(first + k), r);
                open = r.quantita > r.evaso;
            }
            if (!open)
                continue;
            bool shown = false;
            for (int k = 0; k < perBlock; ++k) {
                const std::string_view line = orf.record(first + k);
                // Dates stored as year, month and day sort as text in calendar order, so the due
                // date is compared without converting it. A row is dropped if it has neither text
                // nor quantity, or is due outside the period, both end days being included.
                const std::string_view due = bench::storedText<&RecRigaOrd::dataevasione>(line);
                vb::decodeMembers<RecRigaOrd, &RecRigaOrd::quantita>(line, r);
                if ((bench::trimmedView(bench::storedText<&RecRigaOrd::descrizione>(line))
                         .empty() &&
                     r.quantita == 0) ||
                    due < from_ || due > to_)
                    continue;
                Row& g = rows_.emplace_back();
                // The cell holds the line's record number counted from 1 across all the blocks:
                // the first row of order 2 is (2 - 1) * 200 + 0 + 1 = 201.
                g[8] = std::to_string((n - 1) * perBlock + k + 1);
                // The header goes on the first row that passes the tests, which need not be the
                // first of the block. The order's description still comes from the block's first
                // record.
                if (!shown) {
                    vb::decodeMembers<RecRigaOrd, &RecRigaOrd::numero, &RecRigaOrd::data,
                                      &RecRigaOrd::cliente>(line, r);
                    RecRigaOrd head;
                    vb::decodeMembers<RecRigaOrd, &RecRigaOrd::testo1>(orf.record(first), head);
                    g[0] = r.numero;
                    g[1] = bench::shownDateByHand(r.data);
                    g[2] = head.testo1;
                    g[9] = std::to_string(n);
                    g[3] = bench::shownDateByHand(due);
                    if (r.cliente >= 1 && r.cliente <= suppliers)
                        g[4] = names[static_cast<size_t>(r.cliente)];
                    shown = true;
                }
                vb::decodeMembers<RecRigaOrd, &RecRigaOrd::articolo, &RecRigaOrd::evaso>(line, r);
                // A line with an article number in range shows the master's text. Any other shows
                // its own two descriptions, padded to 40 and 10 characters.
                if (r.articolo >= 1 && r.articolo <= articleCount) {
                    g[5] = article(r.articolo);
                } else {
                    vb::decodeMembers<RecRigaOrd, &RecRigaOrd::descrizione,
                                      &RecRigaOrd::descrizione2>(line, r);
                    g[5] = vb::padRight(r.descrizione, 40) + vb::padRight(r.descrizione2, 10);
                }
                g[6] = quantityByHand(r.quantita);
                g[7] = quantityByHand(r.evaso);
            }
        }
        benchmark::DoNotOptimize(rows_.data());
    }
    template <class W> bool matches(W& w) const
    {
        return bench::gridShowsRows(w.elenco, w.righe(), rows_);
    }

private:
    using Row = std::array<std::string, 10>;
    const bench::Company& c_;
    long orders_;
    std::string from_, to_;
    std::vector<Row> rows_;
};

void AnalyticScheduleOfSupplierOrders(benchmark::State& state)
{
    const long count = state.range(0);
    // The company is built anew in each call and always has 30,000 articles, the limit the floor
    // tests article numbers against; only the number of orders changes.
    bench::Started<amborf::Program> started(
        [count](bench::Company& c) { fill(c, articleCount, count); });
    auto& program = started.program;
    program->amborc().bottone[amb::docedit::ordiniScadenziario].click();
    amb::docreports::AmbstosOrdini& w = program->scadenziario();
    w.text2[1].setValue(forms::Date::fromVb(vb::Date::fromDmy(31, 12, 2099)));
    w.Combo2.setListIndex(1);
    // The floor takes its period from the window's own date boxes, so it has to be built after the
    // end date is set above, or the two sides would cover different periods.
    ScheduleFloor floor(started.company, count, amb::report::periodKey(w.text2[0]),
                        amb::report::periodKey(w.text2[1]));
    // "Analitico" lists every described row of every open order.
    bench::listAgainstFloor(
        state, [&] { w.bottone[4].click(); }, [&] { floor.fill(); },
        [&] { return w.righe() == count * linesPerOrder + 1 && floor.matches(w); },
        count * amb::archives::righeOrdine, "records");
    state.counters["orders"] = static_cast<double>(count);
    // The window counts one row more than the lines it lists, as the check above shows with count
    // * linesPerOrder + 1, so one is taken off.
    state.counters["rows"] = w.righe() - 1;
}
// The arguments are numbers of orders, while the work is counted in records: 15, 50 and 150 orders
// of 200 records make 3,000, 10,000 and 30,000.
BENCHMARK(AnalyticScheduleOfSupplierOrders)
    ->Arg(scheduleOrders[0])
    ->Arg(scheduleOrders[1])
    ->Arg(scheduleOrders[2])
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);

} // namespace
