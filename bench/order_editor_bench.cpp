// The order editors over 3,000, 10,000 and 30,000 articles: the stored-order window opened on
// an order of 200 rows (its stored-articles list filled and sorted, the rows read with their
// article codes) beside a floor that reads the articles once in runs, builds the list's entries
// in its order (checked equal to the list's) and reads the order's block and each row's article
// code once; and, over the same articles, the save of 200 committed rows, each article locked,
// read and written once, beside a floor on a twin company that writes the same bytes under the
// same locks.

#include "bench/bench_company.h"
#include "bench/document_floor.h"
#include "bench/ours_and_floor.h"
#include "bench/pick_list_floor.h"
#include "common/archives/order_archive.h"
#include "common/docedit/rows_window.h"
#include "common/records/article.h"
#include "platform/vb/lock.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcz.h"
#include "sales/amborc/program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecArticolo;

constexpr long articleCount = 30000;

// An order of 200 rows on articles 1, 151, 301 ..., committed.
amb::archives::Ordine ordine()
{
    amb::archives::Ordine o;
    o.numero = "1";
    o.data = "20240315";
    o.cliente = 1;
    o.impegnati = true;
    for (int k = 1; k <= amb::archives::righeOrdine; ++k) {
        auto& r = o.righe[static_cast<size_t>(k)];
        r.articolo = static_cast<int16_t>(1 + (k - 1) * 150);
        r.descrizione = "RIGA " + std::to_string(k);
        r.quantita = 2;
        r.prezzo = 10;
    }
    return o;
}

class OrderCompany : public bench::Company
{
public:
    explicit OrderCompany(long count = articleCount) : articles(count)
    {
        putCustomers(1);
        {
            auto art = archive<RecArticolo>("ambrelo.art");
            for (long n = 1; n <= count; ++n) {
                RecArticolo a;
                // Written in reverse code order, so the list has to sort them.
                a.codice = "A" + std::to_string(100000 - n);
                a.descrizione = "ARTICOLO " + std::to_string(n);
                a.disponibile = 1e6;
                art.put(n, a);
            }
        }
        setCounts({{CounterSlot::Articoli, count}});
    }
    long articles;
};

// The order of 200 rows stored, its articles taken within the size's, and the order program
// started.
struct StoredOrder
{
    explicit StoredOrder(long articles) : company(articles)
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecRigaOrd> orc(err);
        amb::archives::Ordine o = ordine();
        for (auto& r : o.righe)
            if (r.articolo > articles)
                r.articolo = static_cast<int16_t>(1 + r.articolo % articles);
        if (!tot.open(company.companyFile("ambrelo.tot")) ||
            !orc.open(company.companyFile("ambrelo.orc")) ||
            amb::archives::nuovoordine(tot, orc, o, 46000).block != 1)
            throw std::runtime_error("cannot store the order");
        company.start(program);
    }
    // Opens the order from the register and closes it again.
    void openAndClose()
    {
        program->amborc().elenco.userClickCell(1, 1);
        amborc::Amborcz& z = program->amborcz();
        if (!z.visible())
            throw std::runtime_error("the order did not open");
        benchmark::DoNotOptimize(z.righe.righe[200].codice);
        z.comando[amborc::comandoChiudi].click();
    }
    OrderCompany company;
    std::unique_ptr<amborc::Program> program;
};

// The open's floor: the pick list's entries, the order's block read once with the members of
// its rows the window shows, and each row's article code read from the articles' bytes.
class OpenFloor
{
public:
    explicit OpenFloor(StoredOrder& o) : o_(o) {}

    void open()
    {
        using amb::records::RecRigaOrd;
        const std::string art = o_.company.companyFile("ambrelo.art");
        bench::pickListByHand(entries_, run_, art, o_.company.articles,
                              static_cast<size_t>(amb::docedit::RowsWindowSetup{}.listBlanks));
        vb::Err err;
        vb::RandomFile orc(err, RecRigaOrd::length);
        vb::RandomFile articles(err, RecArticolo::length);
        if (!orc.open(o_.company.companyFile("ambrelo.orc"), vb::Access::Read) ||
            !articles.open(art, vb::Access::Read))
            throw std::runtime_error("cannot open the order");
        const std::string block =
            orc.readRun(amb::archives::primorecordordine(1), amb::archives::righeOrdine);
        bench::rowCodesByHand<RecRigaOrd, &RecRigaOrd::articolo, &RecRigaOrd::descrizione,
                              &RecRigaOrd::um, &RecRigaOrd::quantita, &RecRigaOrd::prezzo>(
            codes_, block, amb::archives::righeOrdine, articles);
        benchmark::DoNotOptimize(entries_.data());
        benchmark::DoNotOptimize(codes_.data());
    }
    const std::vector<std::string>& entries() const { return entries_; }

private:
    StoredOrder& o_;
    std::vector<std::string> entries_;
    std::string run_; // the articles' runs, kept from one pass to the next
    std::vector<std::string> codes_;
};

void OpenStoredOrder(benchmark::State& state)
{
    StoredOrder& o = bench::companyOf<StoredOrder>(state.range(0));
    OpenFloor floor(o);
    o.program->amborc().elenco.userClickCell(1, 1);
    floor.open();
    amborc::Amborcz& z = o.program->amborcz();
    const bool same = z.righe.List1.items() == floor.entries();
    z.comando[amborc::comandoChiudi].click();
    if (!same) {
        state.SkipWithError("the floor's entries are not the list's");
        return;
    }
    bench::oursAgainstFloor(
        state, [&] { o.openAndClose(); }, [&] { floor.open(); }, o.company.articles);
    state.counters["articles"] = static_cast<double>(o.company.articles);
}
BENCHMARK(OpenStoredOrder)->Apply(bench::atThreeSizes)->Iterations(9);

// The save's floor, under the same locks: under the orders' slot lock the first record of each
// stored order read for the number (another order of the year must not carry it), the order's
// 200 records put together from the form's order and written in one run; each article its
// committed rows name, once, read again under its lock and its ordered, available and committed
// quantities written back (the old bytes kept, as ours keeps them to put back); then the slot's
// count and last number.
void saveFloor(const OrderCompany& c, const amb::archives::Ordine& o, const std::string& conditions)
{
    using amb::records::RecContatore;
    using amb::records::RecRigaOrd;
    using bench::putValue;
    using bench::valueOf;
    vb::Err err;
    vb::Archive<RecContatore> tot(err);
    vb::RandomFile orc(err, RecRigaOrd::length), art(err, RecArticolo::length);
    if (!tot.open(c.companyFile("ambrelo.tot")) || !orc.open(c.companyFile("ambrelo.orc")) ||
        !art.open(c.companyFile("ambrelo.art")))
        throw std::runtime_error("cannot open the floor's files");
    const vb::FileLock lock = bench::lockSlot(tot, CounterSlot::OrdiniClienti);
    RecContatore slot = bench::slotOf(tot, CounterSlot::OrdiniClienti);
    if (slot.count >= 32767 || slot.count < 0)
        throw std::runtime_error("the orders are full");
    const long block = slot.count + 1L;
    const long number = std::strtol(o.numero.c_str(), nullptr, 10);
    for (long n = 1; n < block; ++n) {
        const RecRigaOrd first =
            vb::decodeRecord<RecRigaOrd>(orc.read(amb::archives::primorecordordine(n)));
        if (first.eliminato == 0 && first.data.substr(0, 4) == o.data.substr(0, 4) &&
            std::strtol(first.numero.c_str(), nullptr, 10) == number)
            throw std::runtime_error("the floor's number is taken");
    }
    std::string run;
    run.reserve(static_cast<size_t>(amb::archives::righeOrdine) * RecRigaOrd::length);
    for (int k = 1; k <= amb::archives::righeOrdine; ++k) {
        const amb::archives::RigaOrdine& l = o.righe[static_cast<size_t>(k)];
        const auto& t = o.testi[static_cast<size_t>(k <= 4 ? k - 1 : 3)];
        RecRigaOrd r;
        r.numero = o.numero;
        r.data = o.data;
        r.cliente = o.cliente;
        r.dataevasione = o.dataevasione;
        r.impegnati = o.impegnati ? "1" : "0";
        r.testo1 = t[0];
        r.testo2 = t[1];
        r.testo3 = k == 3 ? conditions : t[2];
        r.articolo = l.articolo;
        r.descrizione = l.descrizione.substr(0, 40);
        r.descrizione2 = l.descrizione.size() > 40 ? l.descrizione.substr(40, 10) : "";
        r.um = l.um;
        r.quantita = l.quantita;
        r.prezzo = l.prezzo;
        r.iva = l.iva;
        r.sconto1 = l.sconto1;
        r.sconto2 = l.sconto2;
        r.dataora = 46000;
        run += vb::encodeRecord(r);
    }
    if (!orc.writeRun(amb::archives::primorecordordine(block), run))
        throw std::runtime_error("cannot write the floor's order");
    const long articles = bench::slotOf(tot, CounterSlot::Articoli).count;
    std::vector<long> done;
    std::vector<std::string> kept;
    for (int k = 1; k <= amb::archives::righeOrdine; ++k) {
        const long n = o.righe[static_cast<size_t>(k)].articolo;
        if (n < 1 || n > articles || std::find(done.begin(), done.end(), n) != done.end())
            continue;
        done.push_back(n);
        const vb::FileLock article(art, static_cast<long long>(n - 1) * RecArticolo::length,
                                   RecArticolo::length);
        std::string a = art.read(n);
        if (!article.locked() || err || a.size() != static_cast<size_t>(RecArticolo::length))
            throw std::runtime_error("cannot read the floor's article");
        kept.push_back(a);
        double ordered = valueOf<&RecArticolo::ordinatoclienti>(a);
        double available = valueOf<&RecArticolo::disponibile>(a);
        double committed = valueOf<&RecArticolo::impegnato>(a);
        for (int j = k; j <= amb::archives::righeOrdine; ++j) {
            const amb::archives::RigaOrdine& l = o.righe[static_cast<size_t>(j)];
            if (l.articolo != n || l.quantita == 0 || !(l.quantita > 0))
                continue;
            ordered += l.quantita;
            if (o.impegnati) {
                const double x = std::max(0.0, std::min(l.quantita, available));
                available -= x;
                committed += x;
            }
        }
        putValue<&RecArticolo::ordinatoclienti>(a, ordered);
        putValue<&RecArticolo::disponibile>(a, available);
        putValue<&RecArticolo::impegnato>(a, committed);
        if (!art.writeRun(n, a))
            throw std::runtime_error("cannot write the floor's article");
    }
    benchmark::DoNotOptimize(kept.data());
    slot.count = static_cast<int16_t>(block);
    slot.lastNumber = std::max(slot.lastNumber, static_cast<int16_t>(number));
    if (!tot.put(static_cast<long>(CounterSlot::OrdiniClienti), slot))
        throw std::runtime_error("cannot write the counters");
}

// The save of an order of 200 committed rows over 3,000, 10,000 and 30,000 articles (the rows'
// articles taken within the size's), ours on one company and the floor on its twin; after one
// save each the two hold the same bytes. Each repetition adds one more order, numbered after the
// last, on both.
void SaveTwoHundredCommittedRows(benchmark::State& state)
{
    auto& twins = bench::companyOf<bench::Twins<OrderCompany>>(state.range(0));
    const long articles = twins.ours.articles;
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecRigaOrd> orc(err);
    vb::Archive<RecArticolo> art(err);
    if (!tot.open(twins.ours.companyFile("ambrelo.tot")) ||
        !orc.open(twins.ours.companyFile("ambrelo.orc")) ||
        !art.open(twins.ours.companyFile("ambrelo.art")))
        throw std::runtime_error("cannot open the archives");
    amb::archives::Ordine o = ordine();
    for (auto& r : o.righe)
        if (r.articolo > articles)
            r.articolo = static_cast<int16_t>(1 + r.articolo % articles);
    const std::string conditions = amb::archives::testocondizioni(o.condizioni);
    amb::archives::Ordine theirs = o;
    long ourNumber = 0, theirNumber = 0;
    auto ours = [&] {
        o.numero = std::to_string(++ourNumber);
        if (amb::archives::nuovoordine(tot, orc, o, 46000, {art, articles}).block == 0)
            throw std::runtime_error("the order was not stored");
    };
    auto floor = [&] {
        theirs.numero = std::to_string(++theirNumber);
        saveFloor(twins.floor, theirs, conditions);
    };
    ours();
    floor();
    if (!twins.sameFiles({"ambrelo.orc", "ambrelo.art", "ambrelo.tot"})) {
        state.SkipWithError("the floor's order is not ours");
        return;
    }
    bench::oursAgainstFloor(state, ours, floor);
    state.counters["articles"] = static_cast<double>(articles);
    state.counters["rows"] = amb::archives::righeOrdine;
}
BENCHMARK(SaveTwoHundredCommittedRows)->Apply(bench::atThreeSizes)->Iterations(9);

} // namespace
