// The bill-of-materials program over companies of 3,000, 10,000 and 30,000 articles, one in
// fifteen a product with its sheet: its product window over the sheets, the article list
// over the articles, and a five-level explosion of a product whose first lines are products
// (the sub-sheets lie at the far end, where a scan of the heads for each line would cost
// most), each as its window runs it, beside a floor that builds the same cells. The rows
// each fill shows are printed as counters.

#include "bench/bench_company.h"
#include "bench/document_floor.h"
#include "bench/ours_and_floor.h"
#include "common/archives/product_sheets.h"
#include "common/records/article.h"
#include "common/records/product.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "purchases/ambdis/ambdis.h"
#include "purchases/ambdis/ambdisc.h"
#include "purchases/ambdis/ambdise.h"
#include "purchases/ambdis/program.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecIndiceCod;
using amb::records::RecProdotto;

// Products of the explosion: the top one and the four levels below it, each line of a
// product naming one of the next level's; the last sheets of the file.
constexpr int fanOut = 4;

class Company
{
public:
    const long articleCount, sheetCount;
    explicit Company(long articles) : articleCount(articles), sheetCount(articles / 15)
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
    std::string file(const std::string& name) const { return company_.companyFile(name); }

private:
    bench::Company company_;
    std::unique_ptr<ambdis::Program> program_;
};

// A record's bytes read on its own, as a window reads one record.
std::string recordAt(vb::RandomFile& f, long n)
{
    bool exists = false;
    std::string r = f.read(n, &exists);
    if (f.err())
        throw std::runtime_error("cannot read " + f.path());
    return exists ? r : std::string();
}

vb::RandomFile& opened(vb::Err& err, std::unique_ptr<vb::RandomFile>& f, const std::string& path,
                       int length)
{
    if (!f) {
        f = std::make_unique<vb::RandomFile>(err, length);
        if (!f->open(path, vb::Access::Read))
            throw std::runtime_error("cannot open " + path);
    }
    return *f;
}

// The floors' channels on a company's archives, open for the whole run.
struct Files
{
    explicit Files(const Company& c)
    {
        opened(err, pro, c.file("ambrelo.pro"), RecProdotto::length);
        opened(err, art, c.file("ambrelo.art"), RecArticolo::length);
    }
    vb::Err err;
    std::unique_ptr<vb::RandomFile> pro, art;
};

using bench::valueOf;

// The product window by hand: each sheet's head read on its own, each product's article on
// its own, of them only the members the check and the row read; its code, description,
// article and sheet numbers.
void productsByHand(const Company& c, Files& f, std::vector<std::string>& cells)
{
    cells.clear();
    for (long s = 1; s <= c.sheetCount; ++s) {
        const std::string head = recordAt(*f.pro, amb::archives::sheetRecord(s, 1));
        if (head.size() < RecProdotto::length || head[114] != '9')
            continue;
        const long p = valueOf<&RecProdotto::prodotto>(head);
        if (p < 1 || p > c.articleCount)
            continue;
        const std::string a = recordAt(*f.art, p);
        if (!a.empty() && valueOf<&RecArticolo::eliminato>(a) != 0)
            continue;
        const std::string_view r(a);
        cells.insert(cells.end(),
                     {vb::fromCp1252(r.substr(0, 15)), vb::fromCp1252(r.substr(15, 40)), "",
                      std::to_string(p), std::to_string(s)});
    }
}

void BM_ProductWindow(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    auto& w = c.program().ambdis();
    Files f(c);
    std::vector<std::string> cells;
    bench::listAgainstFloor(
        state, [&] { w.caricaelencodis(); }, [&] { productsByHand(c, f, cells); },
        [&] {
            return static_cast<size_t>(w.numrighe() - 1) * 5 == cells.size() &&
                   bench::gridShows(w.elenco, cells, 5);
        },
        c.sheetCount, "sheets");
    state.counters["rows"] = w.numrighe() - 1;
}
BENCHMARK(BM_ProductWindow)->Apply(bench::atThreeSizes);

// The article list by hand: the code index read once in runs and the articles read whole, each
// into memory kept from one pass to the next; of an article only the members the filters (none
// set) and the row read; the cells written into those of the pass before (their room kept).
// The category names are those the window loaded (the company has no category table: blank).
struct ArticlesByHand
{
    std::string indexRuns, articles;
    std::vector<std::string> cells;
};

void articlesByHand(const Company& c, ArticlesByHand& kept)
{
    bench::FileRuns sra(c.file("ambrelo.sra"), RecIndiceCod::length, kept.indexRuns);
    vb::Err err;
    vb::RandomFile file(err, 1);
    if (!file.open(c.file("ambrelo.art"), vb::Access::Read) ||
        !file.readRun(1, static_cast<long>(file.size()), kept.articles))
        throw std::runtime_error("cannot read the articles");
    std::vector<std::string>& cells = kept.cells;
    size_t used = 0;
    const auto cell = [&]() -> std::string& {
        if (used == cells.size())
            cells.emplace_back();
        return cells[used++];
    };
    for (long e = 1; e <= c.articleCount; ++e) {
        const long n = valueOf<&RecIndiceCod::record>(sra.record(e));
        const std::string_view a = bench::recordOf(kept.articles, n, RecArticolo::length);
        if (a.size() < RecArticolo::length || valueOf<&RecArticolo::eliminato>(a) != 0)
            continue;
        vb::fromCp1252(a.substr(0, 15), cell());
        vb::fromCp1252(a.substr(15, 40), cell());
        vb::fromCp1252(a.substr(68, 2), cell());
        cell().clear();
        vb::fromCp1252(a.substr(55, 13), cell());
        cell() = "SI";
        bench::numberInto(cell(), n);
    }
    cells.resize(used);
}

void BM_ArticleList(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    auto& p = c.program();
    p.ambdis().bottone[1].click();
    auto& w = p.ambdise();
    ArticlesByHand kept;
    bench::listAgainstFloor(
        state, [&] { w.elabora(); }, [&] { articlesByHand(c, kept); },
        [&] {
            return static_cast<size_t>(w.numrighe() - 1) * 7 == kept.cells.size() &&
                   bench::gridShows(w.elenco, kept.cells, 7);
        },
        c.articleCount, "articles");
    state.counters["rows"] = w.numrighe() - 1;
    w.bottone[0].click();
}
BENCHMARK(BM_ArticleList)->Apply(bench::atThreeSizes);

// The explosion by hand: the heads read on their own to find each product's sheet (the
// first in use), the product's sheet read as the window reads it first (its 202 records),
// then depth first each sheet's 200 lines in one read, of a line only its component,
// quantity, price and description; each component's code, unit and product mark read once
// for the walk; the rows of the lines that are not comments.
struct ExplosionFloor
{
    std::vector<std::string> cells; // 8 to a row from column 0
    std::unordered_map<long, long> sheets;
    struct Article
    {
        std::string codice, um;
        bool product = false;
    };
    std::unordered_map<long, Article> articles;
    std::string run;

    void operator()(const Company& c, Files& f, long sheet)
    {
        sheets.clear();
        for (long s = 1; s <= c.sheetCount; ++s) {
            const std::string head = recordAt(*f.pro, amb::archives::sheetRecord(s, 1));
            if (head.size() >= RecProdotto::length && head[114] == '9')
                sheets.emplace(valueOf<&RecProdotto::prodotto>(head), s);
        }
        f.pro->readRun(amb::archives::sheetRecord(sheet, 1), RecProdotto::blockRecords, run);
        if (f.err)
            throw std::runtime_error("cannot read the sheet");
        articles.clear();
        cells.clear();
        level(c, f, 1, sheet, 1);
    }

    void level(const Company& c, Files& f, int m, long sheet, double multiplier)
    {
        std::string lines;
        f.pro->readRun(amb::archives::sheetRecord(sheet, 1), amb::archives::sheetLines, lines);
        if (f.err)
            throw std::runtime_error("cannot read a sheet");
        for (int i = 0; i < amb::archives::sheetLines; ++i) {
            const std::string_view l = bench::recordOf(lines, i + 1, RecProdotto::length);
            if (l.size() < RecProdotto::length)
                continue;
            double q = valueOf<&RecProdotto::quantita>(l);
            if (m > 1)
                q *= multiplier;
            if (q == 0 && valueOf<&RecProdotto::prezzo>(l) == 0)
                continue;
            const long a = valueOf<&RecProdotto::componente>(l);
            const bool valid = a >= 1 && a <= c.articleCount;
            const Article* art = nullptr;
            if (valid) {
                auto found = articles.find(a);
                if (found == articles.end()) {
                    const std::string r = recordAt(*f.art, a);
                    Article k;
                    if (r.size() >= RecArticolo::length) {
                        k.codice = vb::fromCp1252(std::string_view(r).substr(0, 15));
                        k.um = vb::fromCp1252(std::string_view(r).substr(68, 2));
                        k.product = valueOf<&RecArticolo::prodotto>(r) == 1;
                    }
                    found = articles.emplace(a, std::move(k)).first;
                }
                art = &found->second;
            }
            const std::string descrizione = vb::fromCp1252(l.substr(35, 40));
            const std::string quantita = bench::quantityByHand(q);
            const size_t row = cells.size() / 8 + 1;
            if (m == 1)
                cells.insert(cells.end(), {art ? art->codice : std::string(), descrizione,
                                           art ? art->um : std::string(), quantita});
            else
                cells.insert(cells.end(),
                             {std::string(),
                              std::string(static_cast<size_t>(5 * (m - 1)), ' ') + " " +
                                  (art ? vb::trim(art->codice) + " - " : "") + descrizione,
                              art ? art->um : std::string(),
                              quantita.empty() ? quantita : "(" + quantita + ")"});
            cells.insert(cells.end(), {"", "", "", std::to_string(row + 1)});
            if (!art || !art->product || m >= ambdis::maxLevel)
                continue;
            const auto sub = sheets.find(a);
            if (sub != sheets.end())
                level(c, f, m + 1, sub->second, q);
        }
    }
};

void BM_FiveLevelExplosion(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    auto& p = c.program();
    const long sheet = c.sheetCount - 4;
    p.ambdis().elenco.userClickCell(static_cast<int>(sheet), 0);
    p.ambdis().bottone[3].click();
    auto& w = p.ambdisc();
    w.Combo1.setListIndex(4);
    Files f(c);
    ExplosionFloor floor;
    bench::listAgainstFloor(
        state, [&] { w.elabora(); }, [&] { floor(c, f, sheet); },
        [&] {
            return static_cast<size_t>(w.righe() - 1) * 8 == floor.cells.size() &&
                   bench::gridShows(w.elenco, floor.cells, 8);
        },
        c.articleCount, "articles");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_FiveLevelExplosion)->Apply(bench::atThreeSizes);

} // namespace
