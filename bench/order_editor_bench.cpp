// The order editors over 30,000 articles: the stored-order window opened on an order of 200
// rows (its stored-articles list filled and sorted, the rows read with their article codes),
// and the save of 200 committed rows on 200 articles, each article locked, read and written
// once.

#include "bench/bench_company.h"
#include "common/archives/order_archive.h"
#include "common/records/article.h"
#include "platform/vb/strings.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcz.h"
#include "sales/amborc/program.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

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
    OrderCompany()
    {
        putCustomers(1);
        {
            auto art = archive<RecArticolo>("ambrelo.art");
            for (long n = 1; n <= articleCount; ++n) {
                RecArticolo a;
                // Written in reverse code order, so the list has to sort them.
                a.codice = "A" + std::to_string(100000 - n);
                a.descrizione = "ARTICOLO " + std::to_string(n);
                a.disponibile = 1e6;
                art.put(n, a);
            }
        }
        setCounts({{CounterSlot::Articoli, articleCount}});
    }
};

void BM_OpenStoredOrder(benchmark::State& state)
{
    OrderCompany company;
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecRigaOrd> orc(err);
        if (!tot.open(company.companyFile("ambrelo.tot")) ||
            !orc.open(company.companyFile("ambrelo.orc")) ||
            amb::archives::nuovoordine(tot, orc, ordine(), 46000).block != 1)
            throw std::runtime_error("cannot store the order");
    }
    std::unique_ptr<amborc::Program> program;
    company.start(program);
    for (auto _ : state) {
        program->amborc().elenco.userClickCell(1, 1);
        amborc::Amborcz& z = program->amborcz();
        if (!z.visible() || z.righe.List1.listCount() != articleCount)
            throw std::runtime_error("the order did not open with its list");
        benchmark::DoNotOptimize(z.righe.righe[200].codice);
        z.comando[amborc::comandoChiudi].click();
    }
    state.counters["articles"] = articleCount;
}
BENCHMARK(BM_OpenStoredOrder)->Unit(benchmark::kMillisecond);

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
