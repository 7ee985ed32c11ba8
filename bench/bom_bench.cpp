// The bill-of-materials program over a large company: its product window over 2,000 sheets
// and 30,000 articles, the article list over the 30,000 articles, and a five-level explosion
// of a product whose every line is a product, among the 2,000 sheets (the sub-sheets lie at
// the far end, where a scan of the heads for each line would cost most), each as its window
// runs it. The rows each fill shows are printed as counters.

#include "bench/bench_company.h"
#include "common/archives/product_sheets.h"
#include "common/records/article.h"
#include "common/records/product.h"
#include "platform/vb/strings.h"
#include "purchases/ambdis/ambdis.h"
#include "purchases/ambdis/ambdisc.h"
#include "purchases/ambdis/ambdise.h"
#include "purchases/ambdis/program.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecIndiceCod;
using amb::records::RecProdotto;

constexpr long articleCount = 30000;
constexpr long sheetCount = 2000;
// Products of the explosion: the top one and the four levels below it, each line of a
// product naming one of the next level's; the last sheets of the file.
constexpr int fanOut = 4;

class Company
{
public:
    Company()
    {
        {
            auto art = company_.archive<RecArticolo>("ambrelo.art");
            auto sra = company_.archive<RecIndiceCod>("ambrelo.sra");
            for (long n = 1; n <= articleCount; ++n) {
                RecArticolo a;
                a.codice = "ART" + vb::padLeft(std::to_string(n), 6);
                a.descrizione = "Articolo " + std::to_string(n);
                a.um = "PZ";
                a.disponibile = static_cast<double>(n % 50);
                a.pezziconfezione = 1 + n % 6;
                a.prodotto = n <= sheetCount ? 1 : 0;
                art.put(n, a);
                sra.put(n, RecIndiceCod{a.codice, static_cast<int16_t>(n)});
            }
            auto pro = company_.archive<RecProdotto>("ambrelo.pro");
            // Sheet s is the sheet of article s. The explosion's products are the articles
            // sheetCount - 4 .. sheetCount: the level-m product names the level m + 1 one on
            // `fanOut` lines; every other sheet names plain articles.
            for (long s = 1; s <= sheetCount; ++s) {
                const long level = s - (sheetCount - 5); // 1 .. 5 for the explosion's sheets
                for (int i = 1; i <= 202; ++i) {
                    RecProdotto r;
                    r.prodotto = static_cast<int16_t>(s);
                    r.stato = "9";
                    if (i <= 20) {
                        const bool sub = level >= 1 && level < 5 && i <= fanOut;
                        r.componente = static_cast<int16_t>(sub ? s + 1 : sheetCount + i);
                        r.quantita = 1 + i % 3;
                        r.prezzo = 0.5 * i;
                        r.descrizione = "Riga " + std::to_string(i);
                    }
                    pro.put(amb::archives::sheetRecord(static_cast<int32_t>(s), i), r);
                }
            }
        }
        company_.setCounts(
            {{CounterSlot::Articoli, articleCount}, {CounterSlot::Prodotti, sheetCount}});
        company_.start(program_);
    }
    ambdis::Program& program() { return *program_; }

private:
    bench::Company company_;
    std::unique_ptr<ambdis::Program> program_;
};

Company& company()
{
    static Company c;
    return c;
}

void BM_ProductWindow(benchmark::State& state)
{
    auto& w = company().program().ambdis();
    for (auto _ : state)
        w.caricaelencodis();
    state.counters["rows"] = w.numrighe() - 1;
}
BENCHMARK(BM_ProductWindow)->Unit(benchmark::kMillisecond);

void BM_ArticleList(benchmark::State& state)
{
    auto& p = company().program();
    p.ambdis().bottone[1].click();
    auto& w = p.ambdise();
    for (auto _ : state)
        w.elabora();
    state.counters["rows"] = w.numrighe() - 1;
    w.bottone[0].click();
}
BENCHMARK(BM_ArticleList)->Unit(benchmark::kMillisecond);

void BM_FiveLevelExplosion(benchmark::State& state)
{
    auto& p = company().program();
    p.ambdis().elenco.userClickCell(static_cast<int>(sheetCount - 4), 0);
    p.ambdis().bottone[3].click();
    auto& w = p.ambdisc();
    w.Combo1.setListIndex(4);
    for (auto _ : state)
        w.elabora();
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_FiveLevelExplosion)->Unit(benchmark::kMillisecond);

} // namespace
