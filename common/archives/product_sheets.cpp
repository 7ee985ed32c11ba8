/*
 * Works on a file of fixed blocks, each holding 200 lines and then the labour and revenue records.
 * A block is in use when its head has state "9", and a product's sheet is found by scanning the
 * heads up to the allocated count. A new sheet needs its number from allocate before store can
 * fill it; store and remove write the block first and the article's mark last. Where a method has
 * two forms, the one returning bool reports a failed read and the other does not.
 */
#include "common/archives/product_sheets.h"

#include "platform/vb/record_save.h"

namespace amb::archives {

using records::CounterSlot;
using records::RecContatore;
using records::RecProdotto;

namespace {

constexpr int labourRecord = sheetLines + 1;
constexpr int revenueRecord = sheetLines + 2;

RecProdotto blockRecord(int16_t product, const char* state)
{
    RecProdotto r;
    r.prodotto = product;
    r.stato = state;
    return r;
}

} // namespace

// Labour and revenue do not count here: a sheet with a labour amount but no line with a quantity
// or price is not costed.
bool ProductSheet::costed() const
{
    for (const SheetLine& l : righe) {
        if (l.quantita != 0 || l.prezzo != 0)
            return true;
    }
    return false;
}

int32_t ProductSheets::allocated()
{
    return tot_.read(CounterSlot::Prodotti).count;
}

int32_t ProductSheets::articleCount()
{
    return tot_.read(CounterSlot::Articoli).count;
}

bool ProductSheets::find(int16_t product, int32_t& sheet)
{
    // Zeroed first, so that true with 0 means every head was read and none matched, while false
    // leaves the question open.
    sheet = 0;
    const int32_t c = allocated();
    RecProdotto first;
    for (int32_t n = 1; n <= c; ++n) {
        if (pro_.read(sheetRecord(n, 1), first) == vb::ReadStatus::Failed)
            return false;
        if (first.stato == "9" && first.prodotto == product) {
            sheet = n;
            return true;
        }
    }
    return true;
}

int32_t ProductSheets::find(int16_t product)
{
    const int32_t c = allocated();
    for (int32_t n = 1; n <= c; ++n) {
        // An unreadable head reads as an empty record and the scan goes on, so 0 here does not
        // tell "none" from "could not be read"; the bool form does.
        const RecProdotto first = head(n);
        if (first.stato == "9" && first.prodotto == product)
            return n;
    }
    return 0;
}

std::unordered_map<int16_t, int32_t> ProductSheets::sheetsByProduct()
{
    std::unordered_map<int16_t, int32_t> out;
    const int32_t c = allocated();
    // Of each head only its product and state, read as head() reads it (past the end or
    // unreadable: an empty record).
    std::string bytes;
    RecProdotto first;
    for (int32_t n = 1; n <= c; ++n) {
        first.prodotto = 0;
        first.stato.clear();
        if (pro_.file().read(sheetRecord(n, 1), bytes) == vb::ReadStatus::Found)
            vb::decodeMembers<RecProdotto, &RecProdotto::prodotto, &RecProdotto::stato>(bytes,
                                                                                     first);
        if (first.stato == "9")
            out.emplace(first.prodotto, n); // the first one stays
    }
    return out;
}

ProductSheet ProductSheets::read(int32_t sheet)
{
    ProductSheet out;
    (void)read(sheet, out); // a record that cannot be read reads as an empty one
    return out;
}

bool ProductSheets::read(int32_t sheet, ProductSheet& out)
{
    out = {};
    // The block's 202 records in one read, each decoded as a read of it alone gives it (past
    // the end: empty; cut short by the end: zeros). When that read fails, they are read one
    // by one, so that the failure is the one a record's own read records.
    vb::RandomFile& file = pro_.file();
    std::string run;
    // The single read is tried only when no error is pending; otherwise the tests below could not
    // tell its failure from an older one, and would dismiss an error that is not theirs.
    const bool clean = !file.err();
    if (clean && sheet >= 1)
        file.readRun(sheetRecord(sheet, 1), RecProdotto::blockRecords, run);
    const bool inRun = clean && sheet >= 1 && !file.err();
    if (clean && !inRun && file.err())
        file.err().dismiss("the records are read one by one, which tells the failure anew");
    constexpr auto length = static_cast<size_t>(RecProdotto::length);
    std::string partial;
    RecProdotto r;
    // Loads record i of the block into r, from the bytes already read or by a read of its own;
    // only the latter can fail.
    const auto record = [&](int i) {
        if (!inRun)
            return pro_.read(sheetRecord(sheet, i), r) != vb::ReadStatus::Failed;
        // Record 3 starts after two whole records, at 2 x length.
        const size_t at = static_cast<size_t>(i - 1) * length;
        // r is shared by all calls, so without the reset a record past the end would repeat the
        // one before it.
        r = RecProdotto{};
        if (at < run.size()) {
            std::string_view bytes = std::string_view(run).substr(at, length);
            if (bytes.size() < length) {
                partial.assign(bytes);
                partial.resize(length, '\0');
                bytes = partial;
            }
            // Product and state are left undecoded, as the sheet handed back does not carry them.
            vb::decodeMembers<RecProdotto, &RecProdotto::componente, &RecProdotto::quantita,
                              &RecProdotto::prezzo, &RecProdotto::descrizione>(bytes, r);
        }
        return true;
    };
    for (int i = 1; i <= sheetLines; ++i) {
        if (!record(i)) {
            out = {};
            return false;
        }
        // The description can be moved out because r is filled afresh before it is used again.
        out.righe[i - 1] = {r.componente, r.quantita, r.prezzo, std::move(r.descrizione)};
    }
    if (!record(labourRecord)) {
        out = {};
        return false;
    }
    // In this record and the next the quantity field is the percentage flag and the price field
    // the value: quantity 1 with price 15 means 15 percent, quantity 0 an amount of 15.
    out.manodopera = {r.quantita != 0, r.prezzo};
    if (!record(revenueRecord)) {
        out = {};
        return false;
    }
    out.ricavo = {r.quantita != 0, r.prezzo};
    return true;
}

int32_t ProductSheets::allocate()
{
    int32_t given = 0;
    const bool written = tot_.update(CounterSlot::Prodotti, [&](RecContatore& slot) {
        // Stopping at the limit also keeps the raised count within 16 bits.
        if (slot.count >= maxSheets)
            return false;
        slot.count = static_cast<int16_t>(slot.count + 1);
        given = slot.count;
        return true;
    });
    // given is already set when the write of the counter fails, so the number counts only if the
    // update succeeded.
    return written ? given : 0;
}

bool ProductSheets::store(int32_t sheet, int16_t product, const ProductSheet& s)
{
    // One record serves the whole block; product and state are set once and go into all 202
    // records.
    RecProdotto r = blockRecord(product, "9");
    for (int i = 1; i <= sheetLines; ++i) {
        const SheetLine& l = s.righe[i - 1];
        r.componente = l.componente;
        r.quantita = l.quantita;
        r.prezzo = l.prezzo;
        r.descrizione = l.descrizione; // the record cuts it to 40 characters
        if (!pro_.put(sheetRecord(sheet, i), r))
            return false;
    }
    // Records 201 and 202 keep the component and description of line 200.
    for (auto [record, p] :
         {std::pair{labourRecord, s.manodopera}, std::pair{revenueRecord, s.ricavo}}) {
        r.quantita = p.percentuale ? 1 : 0;
        r.prezzo = p.valore;
        if (!pro_.put(sheetRecord(sheet, record), r))
            return false;
    }
    // Reached only after every record is written; on an earlier failure the article keeps the mark
    // it had.
    return setProductMark(product, s.costed());
}

ProductSheets::Removal ProductSheets::remove(int16_t product)
{
    const int32_t n = find(product);
    if (n == 0)
        return Removal::NoSheet;
    // State "0" takes the block out of the searches, which accept "9" alone.
    const RecProdotto blank = blockRecord(0, "0");
    for (int i = 1; i <= RecProdotto::blockRecords; ++i) {
        if (!pro_.put(sheetRecord(n, i), blank))
            return Removal::Failed;
    }
    return setProductMark(product, false) ? Removal::Removed : Removal::Failed;
}

bool ProductSheets::refreshPrices(int32_t sheet)
{
    const int32_t count = articleCount();
    for (int i = 1; i <= sheetLines; ++i) {
        const int32_t at = sheetRecord(sheet, i);
        RecProdotto line;
        if (pro_.read(at, line) == vb::ReadStatus::Failed)
            return false;
        // Text-only lines (component 0) and components beyond the article count keep the price
        // they have.
        if (line.componente < 1 || line.componente > count)
            continue;
        records::RecArticolo component;
        if (art_.read(line.componente, component) == vb::ReadStatus::Failed)
            return false;
        line.prezzo = component.prezzoacquisto;
        // The whole line goes back as read, with only its price changed. Lines done before a
        // failure keep their new price.
        if (!pro_.put(at, line))
            return false;
    }
    return true;
}

std::vector<SheetUse> ProductSheets::whereUsed(int16_t article)
{
    std::vector<SheetUse> out;
    (void)whereUsed(article, out); // a sheet that cannot be read gives none
    return out;
}

bool ProductSheets::whereUsed(int16_t article, std::vector<SheetUse>& uses)
{
    uses.clear();
    const int32_t c = allocated();
    RecProdotto first, line;
    for (int32_t n = 1; n <= c; ++n) {
        if (pro_.read(sheetRecord(n, 1), first) == vb::ReadStatus::Failed) {
            // Emptied so that a failed search never hands back a partial list.
            uses.clear();
            return false;
        }
        if (first.stato != "9" || first.prodotto <= 0)
            continue;
        for (int j = 1; j <= sheetLines; ++j) {
            if (j > 1 && pro_.read(sheetRecord(n, j), line) == vb::ReadStatus::Failed) {
                uses.clear();
                return false;
            }
            const RecProdotto& l = j == 1 ? first : line;
            if (l.componente == article) {
                uses.push_back({n, l.prodotto, l.quantita});
                break;
            }
        }
    }
    return true;
}

bool ProductSheets::setProductMark(int16_t product, bool mark)
{
    return vb::updateRecord(art_, product, [mark](records::RecArticolo& a) {
        a.prodotto = mark ? 1 : 0;
        return true;
    });
}

} // namespace amb::archives
