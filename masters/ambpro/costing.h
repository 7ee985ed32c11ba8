#pragma once
// The price roll-up of the products program: the cost of a sheet's components (quantity by
// price, a quantity of 0 counting once), plus labour, plus the industrial revenue, and sale
// price 2 raised from the unrounded sale price; then the chosen prices stored in the
// product's article, rounded by the chosen option. One product or every sheet in use.
//
//     Costing run(sheets, art, settings, options);
//     if (!run.one(sheet, product)) ... files_.err names the file

#include "common/archives/product_sheets.h"
#include "common/articles/price_rounding.h"
#include "common/printing/settings.h"
#include "common/records/article.h"
#include "platform/vb/archive.h"

#include <cstdint>

namespace ambpro {

// The panel's choices; they last while the program runs.
struct CostingOptions
{
    bool refreshComponents = false; // the lines take their components' purchase prices
    bool storePurchase = false;     // purchase price := R(cost)
    bool storeSale1 = false;        // sale price 1 := R(sale)
    bool storeSale2 = false;        // sale price 2 := R(raised)
    double raise = 0;               // percentage from sale to sale price 2
    amb::articles::Arrotondamento rounding = amb::articles::Arrotondamento::Nessuno;
};

struct SheetCost
{
    double cost = 0;   // components and labour
    double sale = 0;   // cost and industrial revenue
    double raised = 0; // sale and the raise
};

// The roll-up of the lines and parameters of one sheet, as read.
SheetCost rollUp(const amb::printing::Settings& settings, const amb::archives::ProductSheet& sheet,
                 double raise);

class Costing
{
public:
    Costing(amb::archives::ProductSheets& sheets, vb::Archive<amb::records::RecArticolo>& art,
            const amb::printing::Settings& settings, const CostingOptions& options)
        : sheets_(sheets), art_(art), settings_(settings), options_(options)
    {
    }

    // Costs sheet `sheet` and writes the chosen prices into article `product`. False when a
    // write failed (the sheet's or the article's; the archive's Err names the file).
    [[nodiscard]] bool one(int32_t sheet, int16_t product);
    // Every sheet in use, in sheet order, each with the product named by its head. Stops at
    // the first write that fails.
    [[nodiscard]] bool all();

private:
    amb::archives::ProductSheets& sheets_;
    vb::Archive<amb::records::RecArticolo>& art_;
    const amb::printing::Settings& settings_;
    CostingOptions options_;
};

} // namespace ambpro
