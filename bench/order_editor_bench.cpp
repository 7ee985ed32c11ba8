// The order editors over 3,000, 10,000 and 30,000 articles: the stored-order window opened on
// an order of 200 rows (its stored-articles list filled and sorted, the rows read with their
// article codes) beside a floor that reads the articles once in runs, builds the list's entries
// in its order (checked equal to the list's) and reads the order's block and each row's article
// code once; and, over 30,000 articles, the save of 200 committed rows on 200 articles, each
// article locked, read and written once.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "bench/pick_list_floor.h"
#include "common/archives/order_archive.h"
#include "common/docedit/rows_window.h"
#include "common/records/article.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcz.h"
#include "sales/amborc/program.h"

#include <benchmark/benchmark.h>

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
        bench::pickListByHand(entries_, art, o_.company.articles,
                              static_cast<size_t>(amb::docedit::RowsWindowSetup{}.listBlanks));
        vb::Err err;
        vb::RandomFile orc(err, RecRigaOrd::length);
        vb::RandomFile articles(err, RecArticolo::length);
        if (!orc.open(o_.company.companyFile("ambrelo.orc"), vb::Access::Read) ||
            !articles.open(art, vb::Access::Read))
            throw std::runtime_error("cannot open the order");
        const std::string block =
            orc.readRun(amb::archives::primorecordordine(1), amb::archives::righeOrdine);
        codes_.assign(amb::archives::righeOrdine + 1, std::string());
        RecRigaOrd r;
        RecArticolo a;
        std::string bytes;
        for (int k = 1; k <= amb::archives::righeOrdine; ++k) {
            vb::decodeMembers<RecRigaOrd, &RecRigaOrd::articolo, &RecRigaOrd::descrizione,
                              &RecRigaOrd::um, &RecRigaOrd::quantita, &RecRigaOrd::prezzo>(
                bench::recordOf(block, k, RecRigaOrd::length), r);
            if (r.articolo < 1 || articles.read(r.articolo, bytes) == vb::ReadStatus::Failed)
                continue;
            vb::decodeMembers<RecArticolo, &RecArticolo::codice>(bytes, a);
            codes_[static_cast<size_t>(k)] = vb::trim(a.codice);
        }
        benchmark::DoNotOptimize(entries_.data());
        benchmark::DoNotOptimize(codes_.data());
    }
    const std::vector<std::string>& entries() const { return entries_; }

private:
    StoredOrder& o_;
    std::vector<std::string> entries_;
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

void BM_SaveTwoHundredCommittedRows(benchmark::State& state)
{
    OrderCompany company;
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecRigaOrd> orc(err);
    vb::Archive<RecArticolo> art(err);
    if (!tot.open(company.companyFile("ambrelo.tot")) ||
        !orc.open(company.companyFile("ambrelo.orc")) ||
        !art.open(company.companyFile("ambrelo.art")))
        throw std::runtime_error("cannot open the archives");
    const amb::archives::Ordine o = ordine();
    for (auto _ : state) {
        if (amb::archives::nuovoordine(tot, orc, o, 46000, {art, articleCount}).block == 0)
            throw std::runtime_error("the order was not stored");
    }
    state.counters["rows"] = amb::archives::righeOrdine;
}
BENCHMARK(BM_SaveTwoHundredCommittedRows)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
