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

int32_t ProductSheets::find(int16_t product)
{
    const int32_t c = allocated();
    for (int32_t n = 1; n <= c; ++n) {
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
    for (int32_t n = 1; n <= c; ++n) {
        const RecProdotto first = head(n);
        if (first.stato == "9")
            out.emplace(first.prodotto, n); // the first one stays
    }
    return out;
}

ProductSheet ProductSheets::read(int32_t sheet)
{
    ProductSheet out;
    for (int i = 1; i <= sheetLines; ++i) {
        const RecProdotto r = pro_.get(sheetRecord(sheet, i));
        out.righe[i - 1] = {r.componente, r.quantita, r.prezzo, r.descrizione};
    }
    const RecProdotto labour = pro_.get(sheetRecord(sheet, labourRecord));
    const RecProdotto revenue = pro_.get(sheetRecord(sheet, revenueRecord));
    out.manodopera = {labour.quantita != 0, labour.prezzo};
    out.ricavo = {revenue.quantita != 0, revenue.prezzo};
    return out;
}

int32_t ProductSheets::allocate()
{
    int32_t given = 0;
    const bool written = tot_.update(CounterSlot::Prodotti, [&](RecContatore& slot) {
        if (slot.count >= maxSheets)
            return false;
        slot.count = static_cast<int16_t>(slot.count + 1);
        given = slot.count;
        return true;
    });
    return written ? given : 0;
}

bool ProductSheets::store(int32_t sheet, int16_t product, const ProductSheet& s)
{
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
    return setProductMark(product, s.costed());
}

ProductSheets::Removal ProductSheets::remove(int16_t product)
{
    const int32_t n = find(product);
    if (n == 0)
        return Removal::NoSheet;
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
        RecProdotto line = pro_.get(at);
        if (line.componente < 1 || line.componente > count)
            continue;
        line.prezzo = art_.get(line.componente).prezzoacquisto;
        if (!pro_.put(at, line))
            return false;
    }
    return true;
}

std::vector<SheetUse> ProductSheets::whereUsed(int16_t article)
{
    std::vector<SheetUse> out;
    const int32_t c = allocated();
    for (int32_t n = 1; n <= c; ++n) {
        const RecProdotto first = head(n);
        if (first.stato != "9" || first.prodotto <= 0)
            continue;
        for (int j = 1; j <= sheetLines; ++j) {
            const RecProdotto line = j == 1 ? first : pro_.get(sheetRecord(n, j));
            if (line.componente == article) {
                out.push_back({n, line.prodotto, line.quantita});
                break;
            }
        }
    }
    return out;
}

bool ProductSheets::setProductMark(int16_t product, bool mark)
{
    return vb::updateRecord(art_, product, [mark](records::RecArticolo& a) {
        a.prodotto = mark ? 1 : 0;
        return true;
    });
}

} // namespace amb::archives
