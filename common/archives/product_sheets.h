#pragma once
// The composition sheets `ambrelo.pro` (records::RecProdotto) and what every program does with
// them: find the sheet of a product, read it, allocate a new block, store it, delete it,
// refresh its component prices from the articles and find where an article is used.
//
//     amb::archives::ProductSheets sheets(pro, art, tot);
//     long n = sheets.find(product);                      // 0: no sheet
//     if (n == 0) n = sheets.allocate();                  // counters slot 4 raised
//     if (n > 0 && sheets.store(n, product, sheet)) ...   // 202 records, article mark at 323
//
// Record numbers of a block are computed in 32 bits: block 32,767 ends at record 6,618,934.

#include "common/archives/counters_file.h"
#include "common/records/article.h"
#include "common/records/product.h"
#include "platform/vb/archive.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace amb::archives {

inline constexpr int sheetLines = 200;
inline constexpr int32_t maxSheets = 32767;

// Record `record` (1 .. 202) of sheet `sheet`: (sheet - 1) x 202 + record.
constexpr int32_t sheetRecord(int32_t sheet, int32_t record)
{
    return (sheet - 1) * records::RecProdotto::blockRecords + record;
}

struct SheetLine
{
    int16_t componente = 0; // record number of the component article; 0 a text-only line
    double quantita = 0;
    double prezzo = 0;
    std::string descrizione; // stored cut to 40 characters
};

// Labour and industrial revenue: an amount, or a percentage of the cost before them.
struct SheetParameter
{
    bool percentuale = false;
    double valore = 0;
};

struct ProductSheet
{
    std::array<SheetLine, sheetLines> righe{};
    SheetParameter manodopera;
    SheetParameter ricavo;

    // Whether the product mark belongs on the article: a line with a quantity or a price.
    bool costed() const;
};

// A sheet that names an article among its lines: the first such line of the sheet.
struct SheetUse
{
    int32_t sheet = 0;
    int16_t product = 0;
    double quantita = 0;
};

class ProductSheets
{
public:
    ProductSheets(vb::Archive<records::RecProdotto>& pro, vb::Archive<records::RecArticolo>& art,
                  CountersFile& tot)
        : pro_(pro), art_(art), tot_(tot)
    {
    }

    // The first sheet in use whose head names `product`, 1 .. count of slot 4; 0 when none.
    int32_t find(int16_t product);
    // The same into `sheet`; false when a head cannot be read (the error in the archive's Err):
    // whether the product has a sheet is not known.
    [[nodiscard]] bool find(int16_t product, int32_t& sheet);
    // What find() gives for every product that has a sheet, from one pass over the heads.
    std::unordered_map<int16_t, int32_t> sheetsByProduct();
    // The lines and parameters of sheet `sheet` as stored.
    ProductSheet read(int32_t sheet);
    // The same into `out`; false (and an empty sheet) when a record of it cannot be read, the
    // error in the archive's Err: no sheet to show, cost or copy.
    [[nodiscard]] bool read(int32_t sheet, ProductSheet& out);
    // Raises the count of slot 4 under its lock and gives the new sheet number; 0 when the
    // lock or the write failed, or when 32,767 sheets were already allocated.
    int32_t allocate();
    // Writes the 202 records of sheet `sheet` for `product` (state "9", descriptions cut to
    // 40) and sets the product mark of the article: 1 when a line has a quantity or a price.
    // False at the first write that fails (the error names the file).
    [[nodiscard]] bool store(int32_t sheet, int16_t product, const ProductSheet& sheet_);

    enum class Removal { Removed, NoSheet, Failed };
    // Blanks the 202 records of the sheet of `product` (product 0, state "0") and clears the
    // article's product mark; the block stays allocated and is never used again.
    Removal remove(int16_t product);

    // Sets the price of every line whose component lies in 1 .. article count to that
    // article's purchase price, writing those lines back. False when a line or its article
    // cannot be read (that line left as it was) or a write failed.
    [[nodiscard]] bool refreshPrices(int32_t sheet);

    // Every sheet in use (product above 0) with a line whose component is `article`, in sheet
    // order, with the quantity of the first such line.
    std::vector<SheetUse> whereUsed(int16_t article);
    // The same into `uses`; false (none) when a record of a sheet cannot be read (the error in
    // the archive's Err): an article whose sheets cannot be read is not shown unused.
    [[nodiscard]] bool whereUsed(int16_t article, std::vector<SheetUse>& uses);

    // Record 1 of sheet `sheet`: its product and state.
    records::RecProdotto head(int32_t sheet) { return pro_.get(sheetRecord(sheet, 1)); }

    // Count of slot 4 and of slot 3.
    int32_t allocated();
    int32_t articleCount();

private:
    [[nodiscard]] bool setProductMark(int16_t product, bool mark);

    vb::Archive<records::RecProdotto>& pro_;
    vb::Archive<records::RecArticolo>& art_;
    CountersFile& tot_;
};

} // namespace amb::archives
