#pragma once
// The archive-wide utilities of the article window: the selection by code range and category,
// the stock and valuation recalculation from the warehouse movements, the price recalculation
// in three modes, the change of one VAT code into another and the two category utilities
// (conversion of the old free codes into the category table, alphabetical reorder of the
// table). Each works on the open archives (the stock recalculation reads them in runs); a
// record that cannot be read is neither processed nor written back.

#include "common/archives/category_table.h"
#include "common/archives/warehouse_movements.h"
#include "common/articles/price_rounding.h"
#include "common/printing/number_format.h"
#include "common/printing/settings.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "masters/ambart/article_files.h"

#include <array>
#include <string>

namespace ambart {

// The selection read at the start of a run: the code range (empty bounds select every code)
// and the position of the category filter (0 all categories, p the category at p - 1).
struct Selection
{
    std::string from; // `pre(11)` as typed
    std::string to;   // `pre(12)`
    int category = 0;
};

// The numeric value of a number in a box or kept as text, read the Italian way or the plain
// way (valvirgola).
double plainNumber(const std::string& text);

// The category position an article names: its `categoria` read as a number, 0 when the text
// is not a number or lies outside 0 .. 199.
int categoryPosition(const amb::records::RecArticolo& article);

// Whether the article passes the code range (codes compared trimmed, upper-cased and byte by
// byte; a range end is no prefix) and the category filter.
bool articoloselezionato(const amb::records::RecArticolo& article, const Selection& selection);

// What a run did.
struct RunResult
{
    long written = 0;    // records written back
    long failed = 0;     // writes that failed (the first error is in the files' Err)
    long unreadable = 0; // records skipped because they could not be read
};

// Rebuilds stock, average value, last purchase price and the progressives of the selected
// articles from the movements 1 .. count of slot 11 in record order, and their quantities
// ordered by customers and from suppliers from the open rows of the live orders
// (archives::ordinatodaiordini), which a save killed between its order's rows and its articles
// leaves wrong; the committed quantity goes to 0. Cancelled movements and
// those naming no article of the archive (0 or above the count) are skipped. The articles and
// the movements are read once each, in runs; only the articles whose figures change are
// written back (`written` counts them), each read again just before under its lock and only its
// figures put. All of it under the lock of counters slot 11, which every posting takes, so that
// no posting falls between the scan and the write; a posting that comes to wait for the slot
// meanwhile is let in between two runs of records, the recalculation then starting again, so
// that a posting at any desk waits for it briefly (`written` counts the writes of every start).
// A slot that cannot be locked or read does
// nothing (one `failed`, the files' Err naming the file). Nothing is done when there is no
// movement: `noMovements` then. A movement or an order that cannot be read writes nothing
// (`unreadable`, the files' Err naming the file).
struct StockResult : RunResult
{
    bool noMovements = false;
};
StockResult ricalcolagiacenze(ArticleFiles& files, const Selection& selection,
                              const amb::printing::Settings& settings);
// The figures of an article that its movements make (the purchase price kept or replaced
// among them), under the record's names: eight numbers, one cache line.
struct FigureMovimenti
{
    double disponibile = 0;
    double impegnato = 0;
    double valoremedio = 0;
    double qtaacquistata = 0;
    double qtavenduta = 0;
    double importoacquisti = 0;
    double importovendite = 0;
    double prezzoacquisto = 0;
};
// The stock figures of an article that the recalculation rebuilds: those its movements make and
// what the live orders still want of it.
struct Giacenze : FigureMovimenti
{
    double ordinatoclienti = 0;
    double ordinatofornitori = 0;
};

// Puts the figures into a whole article record's bytes at their offsets, the rest left alone.
void scriviGiacenze(const Giacenze& figures, char* record);

// One movement taken into its article's figures (an article record or its Giacenze) as the
// recalculation takes each: a load (type 0) by the stock-at-cost rule of the live receipts
// (archives::costoAcquisto, rounded by the price decimals of `settings`); an unload, the sales
// (archives::importoVendita); both the stock. A movement counts in the purchase or sales
// progressives when it says so (`progressivi` 1), as the live postings count it: a deposit's
// movements and a DDT that only moves stock name their customer too, and a manual purchase
// may name no supplier.
template <class Article>
void applicaMovimento(Article& a, const amb::records::RecMovMag& mov,
                      const amb::printing::Settings& settings)
{
    const double q = mov.quantita;
    const double p = mov.prezzo;
    const bool progressivi = mov.progressivi == 1;
    if (mov.tipo == 0) {
        amb::archives::costoAcquisto(a, q, p, progressivi, [&settings](double x) {
            return amb::printing::arrotprezzo(settings, x);
        });
        return;
    }
    if (progressivi) {
        a.qtavenduta += q;
        a.importovendite += amb::archives::importoVendita(q, p);
    }
    a.disponibile -= q;
}

// The percentages of the panel, `pre(0)` .. `pre(6)`, as typed.
using PanelPercentages = std::array<std::string, 7>;

// The new prices of one article, in place: mode 0 by the article's own percentages, 1 by the
// panel's increases, 2 by the panel's comparisons. Each formula takes the prices as the
// formulas before it left them (a purchase price discounted from sale price 1 takes the new
// sale price 1), and every computed price is rounded by `option`; a percentage of 0 leaves
// its price alone.
void ricalcolaarticolo(amb::records::RecArticolo& article, int mode,
                       const PanelPercentages& percentages, amb::articles::Arrotondamento option,
                       const amb::printing::Settings& settings);

// Recalculates the prices of the selected articles: mode 0 by each article's own
// percentages, 1 by the panel's increases, 2 by the panel's comparisons; every computed price
// is rounded by `option`. Every selected article is written back.
RunResult aggiornaprezzi(ArticleFiles& files, const Selection& selection, int mode,
                         const PanelPercentages& percentages, amb::articles::Arrotondamento option,
                         const amb::printing::Settings& settings);

// The VAT code each list position stands for: position p is code p + 1; none is chosen as -1.
// Replaces the code `from` by `to` in the selected articles (all selected are written back).
// Refused (`refused`, nothing read or written) unless both codes lie in 1 .. 24.
struct VatChangeResult : RunResult
{
    bool refused = false;
};
VatChangeResult modificacodiciiva(ArticleFiles& files, const Selection& selection, int from,
                                  int to);

// The category works below renumber the articles with their table through a journal beside it
// (amb::archives::categoryJournalName), on the disk before anything changes and removed once
// all is: a renumbering a crash or a failure stopped is done again whole from it by the next
// work, before its own (on the table as the file then holds it, in place of `table`), so that
// no article is left numbered for the other table. A journal that cannot be read is said
// (tableFailed, the error naming it) and nothing is done; so is nothing when an article cannot
// be read (`unreadable`).
//
// The conversion of the old category codes: each article's trimmed, upper-cased code is looked
// up in a new table (an empty row matches an empty code) or takes its first empty row. The
// table is written first, lines 201 .. 500 of `table` kept; the articles are renumbered only
// once it is written. When no name was added the file is left alone.
struct CategoryResult : RunResult
{
    bool tableChanged = false;
    bool tableFailed = false; // the table could not be written: no article was changed
};
CategoryResult convertecategorie(ArticleFiles& files, const amb::archives::CategoryTable& table,
                                 const std::string& tablePath);

// The alphabetical reorder of the first 200 lines of `table` (blank lines last; the Shell sort
// of gaps 100, 50, 25, 12, 6, 3, 1 on upper-cased names), the table written first (lines
// 201 .. 500 kept), then every article renumbered to keep its category.
CategoryResult riordinacategorie(ArticleFiles& files, const amb::archives::CategoryTable& table,
                                 const std::string& tablePath);

} // namespace ambart
