// The customer and article cards of the quote and order programs over 3,000, 10,000 and
// 30,000 customers and as many articles against 1,000 documents of ten lines each, and the
// order valuation over 100, 300 and 1,000 orders: each refresh through the program's own
// window, beside a floor that builds the same cells (checked equal to the grid's first).

#include "bench/bench_company.h"
#include "bench/floor_records.h"
#include "bench/ours_and_floor.h"
#include "common/archives/order_archive.h"
#include "common/archives/quote_archive.h"
#include "common/docreports/docreports.h"
#include "common/printing/number_format.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "platform/vb/archive.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/program.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using bench::quantityByHand;

using amb::records::CounterSlot;
using amb::records::RecRigaOrd;
using amb::records::RecRigaPrev;

constexpr long documents = 1000; // quotes, and as many orders, for the cards
constexpr int linesPerDocument = 10;

static_assert(amb::archives::righePreventivo == amb::archives::righeOrdine);
constexpr int recordsPerBlock = amb::archives::righePreventivo;

// Every record of each of `count` quote or order blocks, written as the program's own archive
// would hold it: ten lines over articles spread across the master of `masters`.
template <class Riga>
void blocks(const bench::Company& company, const char* file, std::string Riga::*data,
            const char* testo, long (*primorecord)(long), long masters, long count)
{
    vb::Err err;
    vb::RandomFile f(err, Riga::length);
    if (!f.open(company.companyFile(file)))
        throw std::runtime_error(std::string("cannot open ") + file);
    for (long n = 1; n <= count; ++n) {
        std::string block;
        for (int k = 1; k <= recordsPerBlock; ++k) {
            Riga r;
            r.numero = std::to_string(n);
            r.*data = "20240315";
            r.cliente = static_cast<int16_t>(1 + (n * 29) % masters);
            r.testo1 = testo + std::to_string(n);
            if (k <= linesPerDocument) {
                r.articolo = static_cast<int16_t>(1 + (n * 31 + k * 997) % masters);
                r.descrizione = "RIGA " + std::to_string(k);
                r.quantita = k;
                r.prezzo = 10.5;
                r.sconto1 = 10;
            }
            block += vb::encodeRecord(r);
        }
        if (!f.writeRun(primorecord(n), block))
            throw std::runtime_error(std::string("cannot write ") + file);
    }
}

// `masters` customers and as many articles, each master with its index in record order, and
// `count` quotes and as many orders.
void fill(const bench::Company& company, long masters, long count)
{
    {
        auto cli = company.archive<amb::records::RecCliente>("ambrelo.cli");
        auto src = company.archive<amb::records::RecIndice>("ambrelo.src");
        auto art = company.archive<amb::records::RecArticolo>("ambrelo.art");
        auto sra = company.archive<amb::records::RecIndiceCod>("ambrelo.sra");
        for (long n = 1; n <= masters; ++n) {
            amb::records::RecCliente c;
            c.ragsoc1 = "CLIENTE " + std::to_string(100000 + n);
            amb::records::RecIndice e;
            e.chiave = c.ragsoc1;
            e.numrec = static_cast<int16_t>(n);
            amb::records::RecArticolo a;
            a.codice = "A" + std::to_string(100000 + n);
            a.descrizione = "ARTICOLO " + std::to_string(n);
            amb::records::RecIndiceCod k;
            k.codice = a.codice;
            k.record = static_cast<int16_t>(n);
            cli.put(n, c);
            src.put(n, e);
            art.put(n, a);
            sra.put(n, k);
        }
    }
    blocks<RecRigaPrev>(company, "ambrelo.prv", &RecRigaPrev::datapreventivo, "PREVENTIVO ",
                        amb::archives::primorecordpreventivo, masters, count);
    blocks<RecRigaOrd>(company, "ambrelo.orc", &RecRigaOrd::data, "ORDINE ",
                       amb::archives::primorecordordine, masters, count);
    company.setCounts({{CounterSlot::Clienti, masters},
                       {CounterSlot::Articoli, masters},
                       {CounterSlot::Preventivi, count},
                       {CounterSlot::OrdiniClienti, count}});
}

// What the floors read of each family's records.
template <class R> struct Family;
template <> struct Family<RecRigaPrev>
{
    static constexpr bool orders = false;
    static constexpr auto data = &RecRigaPrev::datapreventivo;
    static constexpr auto second = &RecRigaPrev::prezzo; // unused by the quotes' cards
    static constexpr const char* file = "ambrelo.prv";
    static constexpr CounterSlot slot = CounterSlot::Preventivi;
};
template <> struct Family<RecRigaOrd>
{
    static constexpr bool orders = true;
    static constexpr auto data = &RecRigaOrd::data;
    static constexpr auto second = &RecRigaOrd::evaso;
    static constexpr const char* file = "ambrelo.orc";
    static constexpr CounterSlot slot = CounterSlot::OrdiniClienti;
};

// The program of a family, its window of button `button` opened, over the company of
// `masters` masters and `count` documents, kept for the run.
template <class P> struct Opened
{
    Opened(long masters, long count, int button)
        : masters(masters), count(count),
          s([masters, count](bench::Company& c) { fill(c, masters, count); }), button(button)
    {
        if constexpr (std::is_same_v<P, ambpre::Program>)
            s.program->ambpre().bottone[button].click();
        else
            s.program->amborc().bottone[button].click();
    }
    amb::docreports::DocReport& w() { return s.program->report(button); }
    long masters, count;
    bench::Started<P> s;
    int button;
};

template <class P, int button> struct CardsOf : Opened<P>
{
    explicit CardsOf(long masters) : Opened<P>(masters, documents, button) {}
};
struct Valuation : Opened<amborc::Program>
{
    explicit Valuation(long orders) : Opened(30 * orders, orders, amborc::bottoneValorizzazione) {}
};

// What the floors write by hand besides the quantities (bench::quantityByHand): an amount or
// price at two decimals (none for 0), and the rounding of amounts and prices to the cent.
std::string amountOrNone(double v)
{
    return v == 0 ? std::string() : bench::amountByHand(v, 2);
}
double toCent(double v)
{
    return std::floor(v * 100 + 0.51) / 100;
}
double lineAmount(double quantity, double price, int16_t s1, int16_t s2)
{
    double v = toCent(quantity * price);
    v -= toCent(v * s1 / 100);
    v -= toCent(v * s2 / 100);
    return v;
}
double valuedQuantity(double q)
{
    return q == 0 || q == -9999 ? 1 : q;
}

// A file's records read one at a time by number, each kept as `make` turns it into text the
// first time it is asked for: the masters a line names, each read once. The texts' memory is
// kept from one fill to the next (the floors fill one at a time): a fill takes no fresh memory
// for the masters it does not name, and the texts it made are emptied when it ends, their room
// kept.
class Named
{
public:
    Named(const std::string& path, int length, long count,
          std::string (*make)(std::string_view bytes))
        : own_(err_, length), file_(own_), make_(make)
    {
        if (!own_.open(path, vb::Access::Read))
            throw std::runtime_error("cannot open " + path);
        room(count);
    }
    // The same reading through `open`, a file the caller keeps open from one fill to the next
    // (as the program holds its archives open).
    Named(vb::RandomFile& open, long count, std::string (*make)(std::string_view bytes))
        : own_(err_, open.recordLength()), file_(open), make_(make)
    {
        room(count);
    }
    Named(const Named&) = delete;
    Named& operator=(const Named&) = delete;
    ~Named()
    {
        for (const long n : made())
            texts()[static_cast<size_t>(n)].clear();
        made().clear();
    }
    const std::string& operator()(long n)
    {
        std::string& t = texts()[static_cast<size_t>(n)];
        if (t.empty()) {
            if (file_.read(n, bytes_) == vb::ReadStatus::Failed)
                throw std::runtime_error("cannot read " + file_.path());
            t = make_(bytes_);
            made().push_back(n);
        }
        return t;
    }

private:
    static void room(long count)
    {
        if (texts().size() < static_cast<size_t>(count) + 1)
            texts().resize(static_cast<size_t>(count) + 1);
    }
    static std::vector<std::string>& texts()
    {
        static std::vector<std::string> kept;
        return kept;
    }
    static std::vector<long>& made()
    {
        static std::vector<long> kept;
        return kept;
    }
    vb::Err err_;
    vb::RandomFile own_;
    vb::RandomFile& file_; // own_, or the caller's open file
    std::string (*make_)(std::string_view);
    std::string bytes_;
};

// An article as a line without its own text shows it: its trimmed code, a blank and its
// description to 40 characters.
std::string articleText(std::string_view bytes)
{
    amb::records::RecArticolo a;
    vb::decodeMembers<amb::records::RecArticolo, &amb::records::RecArticolo::codice,
                      &amb::records::RecArticolo::descrizione>(bytes, a);
    return vb::trim(a.codice) + " " + vb::padRight(a.descrizione, 40);
}
// A customer's name to 40 characters.
std::string customerName(std::string_view bytes)
{
    amb::records::RecCliente c;
    vb::decodeMembers<amb::records::RecCliente, &amb::records::RecCliente::ragsoc1>(bytes, c);
    return vb::padRight(c.ragsoc1, 40);
}

// Whether a record is a line: its description not blank (its bytes all blanks are), a quantity
// or a price.
template <class R> bool isLine(std::string_view bytes, R& r)
{
    vb::decodeMembers<R, &R::quantita, &R::prezzo>(bytes, r);
    if (r.quantita != 0 || r.prezzo != 0)
        return true;
    constexpr size_t at = vb::fieldOffset<R, vb::fieldIndex<&R::descrizione>()>();
    const std::string_view d = bytes.substr(at, 40);
    if (d.find_first_not_of(' ') == std::string_view::npos)
        return false;
    vb::decodeMembers<R, &R::descrizione>(bytes, r);
    return !vb::trim(r.descrizione).empty();
}

// The cells a floor builds, `columns` to a row, and the check that the window's grid lists
// exactly them below its heading.
struct Cells
{
    explicit Cells(size_t columns) : columns(columns) {}
    std::string* row()
    {
        all.resize(all.size() + columns);
        return &all[all.size() - columns];
    }
    bool shownBy(amb::docreports::DocReport& w) const
    {
        return static_cast<size_t>(w.righe() - 1) == all.size() / columns &&
               bench::gridShows(w.elenco, all, static_cast<int>(columns));
    }
    size_t columns;
    std::vector<std::string> all;
};

// A card being built: its rows' cells, the document its last row came from and its totals.
struct Card
{
    std::vector<std::string> cells;
    long last = 0;
    double amount = 0, ordered = 0, fulfilled = 0;
};

// A card's share of a line: columns 5 and 6 and the totals, quantity and net price of a quote
// line (`price` as the card takes it), ordered and fulfilled quantity of an order line.
template <class R> void quantities(std::string* g, Card& card, const R& r, double price)
{
    g[5] = quantityByHand(r.quantita);
    if constexpr (Family<R>::orders) {
        g[6] = quantityByHand(r.evaso);
        card.ordered += r.quantita;
        card.fulfilled += r.evaso;
    } else {
        double net = price;
        net -= toCent(net * r.sconto1 / 100);
        net -= toCent(net * r.sconto2 / 100);
        g[6] = amountOrNone(net);
        card.amount += lineAmount(valuedQuantity(r.quantita), r.prezzo, r.sconto1, r.sconto2);
    }
}

// The end of a card: "Totale" with its amount or quantities, and an empty row.
template <class R> void closeCard(Cells& out, const Card& card)
{
    std::string* t = out.row();
    t[3] = "Totale";
    if constexpr (Family<R>::orders) {
        t[5] = quantityByHand(card.ordered);
        t[6] = quantityByHand(card.fulfilled);
    } else {
        t[6] = amountOrNone(card.amount);
    }
    out.row();
}

// What both cards' floors keep: the company, its sizes and the cells built, `columns` to a row.
template <size_t columns> class CardsFloorBase
{
public:
    template <class O>
    explicit CardsFloorBase(O& o) : company_(o.s.company), masters_(o.masters), count_(o.count)
    {
    }
    const Cells& cells() const { return cells_; }

protected:
    // A card's rows moved into the cells, then its total and an empty row.
    template <class R> void put(Card& card)
    {
        std::move(card.cells.begin(), card.cells.end(), std::back_inserter(cells_.all));
        closeCard<R>(cells_, card);
    }
    const bench::Company& company_;
    long masters_, count_;
    Cells cells_{columns};
};

// The blocks of documents 1 .. `count` of a family's file from `blocks`, its runs (see
// FileRuns): for each not deleted `each(n, head, record)`, with its first record's bytes (good
// until the first call of `record`) and `record(k)` its record k's bytes, k rising; `r` holds
// the deletion flag.
template <class R, class Each>
void liveBlocks(bench::FileRuns& blocks, long count, R& r, Each each)
{
    for (long n = 1; n <= count; ++n) {
        const long first = (n - 1) * recordsPerBlock + 1;
        const std::string_view head = blocks.record(first);
        vb::decodeMembers<R, &R::eliminato>(head, r);
        if (r.eliminato != 1)
            each(n, head, [&](int k) { return blocks.record(first + k - 1); });
    }
}
// The same from the family's file of `company`, opened for the fill; the runs' memory is kept
// from one fill to the next (the floors fill one at a time).
template <class R, class Each>
void liveBlocks(const bench::Company& company, long count, R& r, Each each)
{
    static std::string runs;
    bench::FileRuns blocks(company.companyFile(Family<R>::file), R::length, runs);
    liveBlocks(blocks, count, r, each);
}

// The customer cards' floor: the blocks' bytes in runs (see FileRuns), of each block's first
// record its deletion flag, description and (orders) customer; of every record whether it is
// a line and, for a line, its number, date, customer, article, texts, quantities, price and
// discounts, its row's cells built at once on its customer's card (the article's text from
// each article read once); then the customers of the name index in runs and each card found
// moved out with the customer's name, its total and an empty row. Less cannot make the cards.
template <class R> class CustomerCardsFloor : public CardsFloorBase<7>
{
public:
    using CardsFloorBase<7>::CardsFloorBase;

    void fill()
    {
        Named article(company_.companyFile("ambrelo.art"), amb::records::RecArticolo::length,
                      masters_, articleText);
        std::unordered_map<long, Card> cards;
        R r;
        liveBlocks(company_, count_, r, [&](long n, std::string_view head, auto record) {
            vb::decodeMembers<R, &R::testo1, &R::cliente>(head, r);
            const std::string description = r.testo1;
            const int16_t owner = r.cliente;
            for (int k = 1; k <= recordsPerBlock; ++k) {
                const std::string_view bytes = record(k);
                if (!isLine(bytes, r))
                    continue;
                vb::decodeMembers<R, &R::numero, Family<R>::data, &R::cliente, &R::articolo,
                                  &R::sconto1, &R::sconto2, Family<R>::second>(bytes, r);
                const long key = Family<R>::orders ? owner : r.cliente;
                if (key < 1)
                    continue;
                Card& card = cards[key];
                card.cells.resize(card.cells.size() + 7);
                std::string* g = &card.cells[card.cells.size() - 7];
                if (Family<R>::orders ? k == 1 : n != card.last) {
                    g[1] = r.numero;
                    g[2] = bench::shownDateByHand(r.*Family<R>::data);
                    g[3] = description;
                    card.last = n;
                }
                if (r.articolo >= 1 && r.articolo <= masters_) {
                    g[4] = article(r.articolo);
                } else {
                    vb::decodeMembers<R, &R::descrizione, &R::descrizione2>(bytes, r);
                    g[4] = vb::padRight(r.descrizione, 40) + vb::padRight(r.descrizione2, 10);
                }
                quantities(g, card, r, r.prezzo);
            }
        });
        cells_.all.clear();
        bench::cardCustomers(company_, masters_, [&](long n, const std::string& name) {
            const auto it = cards.find(n);
            if (it == cards.end())
                return;
            Card& card = it->second;
            card.cells[0] = vb::trim(name);
            this->template put<R>(card);
        });
        benchmark::DoNotOptimize(cells_.all.data());
    }
};

// The article cards' floor: the blocks' bytes in runs, of each block's first record its
// deletion flag and description; of every record its article and, for one that names an
// article, its number, date, customer, quantities, price and discounts, its row's cells built
// at once on the article's card (the customer's name from each customer read once); then the
// code index in runs and the articles of the cards found from runs, each's code, description
// and deletion flag, and each card of a live article with a code moved out with the article's
// text and number, its total and an empty row. Less cannot make the cards.
template <class R> class ArticleCardsFloor : public CardsFloorBase<9>
{
public:
    using CardsFloorBase<9>::CardsFloorBase;

    void fill()
    {
        using amb::records::RecArticolo;
        using amb::records::RecIndiceCod;
        Named customer(company_.companyFile("ambrelo.cli"), amb::records::RecCliente::length,
                       masters_, customerName);
        std::unordered_map<long, Card> cards;
        R r;
        liveBlocks(company_, count_, r, [&](long, std::string_view head, auto record) {
            vb::decodeMembers<R, &R::testo1>(head, r);
            const std::string description = r.testo1;
            for (int k = 1; k <= recordsPerBlock; ++k) {
                const std::string_view bytes = record(k);
                vb::decodeMembers<R, &R::articolo>(bytes, r);
                if (r.articolo < 1)
                    continue;
                vb::decodeMembers<R, &R::numero, Family<R>::data, &R::cliente, &R::quantita,
                                  &R::prezzo, &R::sconto1, &R::sconto2, Family<R>::second>(bytes,
                                                                                           r);
                Card& card = cards[r.articolo];
                card.cells.resize(card.cells.size() + 9);
                std::string* g = &card.cells[card.cells.size() - 9];
                g[1] = r.numero;
                g[2] = bench::shownDateByHand(r.*Family<R>::data);
                g[3] = description;
                if (r.cliente >= 1 && r.cliente <= masters_)
                    g[4] = customer(r.cliente);
                quantities(g, card, r, toCent(r.prezzo));
            }
        });
        cells_.all.clear();
        bench::FileRuns index(company_.companyFile("ambrelo.sra"), RecIndiceCod::length);
        bench::RecordsByNumber articles(company_.companyFile("ambrelo.art"), RecArticolo::length);
        RecIndiceCod entry;
        RecArticolo a;
        for (long i = 1; i <= masters_; ++i) {
            vb::decodeMembers<RecIndiceCod, &RecIndiceCod::record>(index.record(i), entry);
            if (entry.record < 1)
                continue;
            const auto it = cards.find(entry.record);
            if (it == cards.end())
                continue;
            const std::string_view bytes = articles.record(entry.record);
            vb::decodeMembers<RecArticolo, &RecArticolo::eliminato, &RecArticolo::codice,
                              &RecArticolo::descrizione>(bytes, a);
            const std::string code = vb::trim(a.codice);
            if (a.eliminato != 0 || code.empty())
                continue;
            Card& card = it->second;
            card.cells[0] = code + " " + vb::trim(a.descrizione);
            card.cells[8] = std::to_string(entry.record);
            this->template put<R>(card);
        }
        benchmark::DoNotOptimize(cells_.all.data());
    }
};

template <class Cards, class Floor> void cardsAgainstFloor(benchmark::State& state)
{
    Cards& c = bench::companyOf<Cards>(state.range(0));
    auto& w = c.w();
    Floor floor(c);
    bench::listAgainstFloor(
        state, [&] { w.bottone[4].click(); }, [&] { floor.fill(); },
        [&] { return floor.cells().shownBy(w); }, c.masters, "masters");
    state.counters["documents"] = static_cast<double>(c.count);
    state.counters["rows"] = w.righe() - 1;
}

using QuoteCustomerCards = CardsOf<ambpre::Program, 6>;
using QuoteArticleCards = CardsOf<ambpre::Program, 7>;
using OrderCustomerCards = CardsOf<amborc::Program, amborc::bottoneSchedeClienti>;
using OrderArticleCards = CardsOf<amborc::Program, amborc::bottoneSchedeArticoli>;

void CustomerCardsAgainst1000Quotes(benchmark::State& state)
{
    cardsAgainstFloor<QuoteCustomerCards, CustomerCardsFloor<RecRigaPrev>>(state);
}
BENCHMARK(CustomerCardsAgainst1000Quotes)->Apply(bench::atThreeSizes)->Iterations(7);

void ArticleCardsAgainst1000Quotes(benchmark::State& state)
{
    cardsAgainstFloor<QuoteArticleCards, ArticleCardsFloor<RecRigaPrev>>(state);
}
BENCHMARK(ArticleCardsAgainst1000Quotes)->Apply(bench::atThreeSizes)->Iterations(7);

void CustomerCardsAgainst1000Orders(benchmark::State& state)
{
    cardsAgainstFloor<OrderCustomerCards, CustomerCardsFloor<RecRigaOrd>>(state);
}
BENCHMARK(CustomerCardsAgainst1000Orders)->Apply(bench::atThreeSizes)->Iterations(7);

void ArticleCardsAgainst1000Orders(benchmark::State& state)
{
    cardsAgainstFloor<OrderArticleCards, ArticleCardsFloor<RecRigaOrd>>(state);
}
BENCHMARK(ArticleCardsAgainst1000Orders)->Apply(bench::atThreeSizes)->Iterations(7);

// The valuation's floor: the orders' bytes in runs, of each live block's first record its
// number, date, description and customer; of every record its price and, for one with a price,
// its quantities and discounts, valued ordered and fulfilled as the cards' amounts are; a row
// of the filter's value other than 0 (the customer's name from each customer read once), then
// the total row.
class ValuationFloor
{
public:
    // The orders and the customers opened once and kept open from one fill to the next, as the
    // program holds its archives open.
    explicit ValuationFloor(Valuation& v) : v_(v)
    {
        for (auto [file, name] : {std::pair{&orders_, Family<RecRigaOrd>::file},
                                  std::pair{&customers_, "ambrelo.cli"}})
            if (!file->open(v_.s.company.companyFile(name), vb::Access::Read))
                throw std::runtime_error(std::string("cannot open ") + name);
    }

    void fill(int filter)
    {
        Named customer(customers_, v_.masters, customerName);
        bench::FileRuns blocks(orders_, RecRigaOrd::length, runs_);
        cells_.all.clear();
        RecRigaOrd r, header;
        double total = 0;
        liveBlocks(blocks, v_.count, r, [&](long n, std::string_view head, auto record) {
            vb::decodeMembers<RecRigaOrd, &RecRigaOrd::numero, &RecRigaOrd::data,
                              &RecRigaOrd::testo1, &RecRigaOrd::cliente>(head, header);
            double ordered = 0, fulfilled = 0;
            for (int k = 1; k <= recordsPerBlock; ++k) {
                const std::string_view bytes = record(k);
                vb::decodeMembers<RecRigaOrd, &RecRigaOrd::prezzo>(bytes, r);
                // Without a price a record is worth nothing ordered or fulfilled.
                if (r.prezzo == 0)
                    continue;
                vb::decodeMembers<RecRigaOrd, &RecRigaOrd::quantita, &RecRigaOrd::evaso,
                                  &RecRigaOrd::sconto1, &RecRigaOrd::sconto2>(bytes, r);
                ordered += lineAmount(valuedQuantity(r.quantita), r.prezzo, r.sconto1, r.sconto2);
                fulfilled += lineAmount(r.evaso, r.prezzo, r.sconto1, r.sconto2);
            }
            const double value = filter == 0   ? ordered
                                 : filter == 1 ? std::max(0.0, ordered - fulfilled)
                                               : fulfilled;
            if (value == 0)
                return;
            std::string* g = cells_.row();
            g[0] = header.numero;
            g[1] = bench::shownDateByHand(header.data);
            g[2] = header.testo1;
            if (header.cliente >= 1 && header.cliente <= v_.masters)
                g[3] = customer(header.cliente);
            g[4] = amountOrNone(value);
            g[8] = std::to_string(n);
            total += value;
        });
        std::string* t = cells_.row();
        t[2] = "Importo complessivo";
        t[4] = amountOrNone(total);
        benchmark::DoNotOptimize(cells_.all.data());
    }
    const Cells& cells() const { return cells_; }

private:
    Valuation& v_;
    vb::Err err_;
    vb::RandomFile orders_{err_, RecRigaOrd::length};
    vb::RandomFile customers_{err_, amb::records::RecCliente::length};
    std::string runs_;
    Cells cells_{9};
};

// The valuation of every order by each filter in turn: each choice reads the blocks again.
void OrderValuation(benchmark::State& state)
{
    Valuation& v = bench::companyOf<Valuation>(state.range(0));
    auto& w = dynamic_cast<amb::docreports::Ambstov&>(v.w());
    ValuationFloor floor(v);
    constexpr int filters[] = {1, 2, 0};
    bench::listAgainstFloor(
        state,
        [&] {
            for (int f : filters)
                w.Combo1.setListIndex(f);
        },
        [&] {
            for (int f : filters)
                floor.fill(f);
        },
        [&] {
            // Each filter's rows, the last choice's shown again after the first two.
            for (int f : filters) {
                w.Combo1.setListIndex(f);
                floor.fill(f);
                if (!floor.cells().shownBy(w))
                    return false;
            }
            return w.righe() == v.count + 2;
        },
        v.count, "orders");
    state.counters["masters"] = static_cast<double>(v.masters);
}
BENCHMARK(OrderValuation)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7);

} // namespace
