/*
 * Builds the texts of an article label in two steps: testiIva flattens the VAT and exemption
 * tables into one array, and campiArticolo looks up the article's code there to price and describe
 * it.
 */
#include "common/labels/article_fields.h"

#include "common/printing/number_format.h"
#include "platform/vb/numbers.h"

namespace amb::labels {

VatTexts testiIva(const archives::CodeTables& tables)
{
    VatTexts t{};
    for (int v = 1; v <= 12; ++v) {
        // Exemptions follow the twelve rates: exemption 3 lands in element 15. Element 0 stays
        // empty.
        t[static_cast<size_t>(v)] = tables.vatCodeIssued(v).iva;
        t[static_cast<size_t>(v + 12)] = tables.exemptionIssued(v).descrizione;
    }
    return t;
}

std::vector<std::string> campiArticolo(const printing::Settings& st, const records::RecArticolo& a,
                                       const VatTexts& iva, const std::string& categoria,
                                       const layouts::LabelLayout& layout)
{
    const int v = a.codiceiva;
    // A code outside 0 to 24 gives an empty text instead of an index past the array.
    const std::string aliquota = v >= 0 && v <= 24 ? iva[static_cast<size_t>(v)] : std::string();
    const double rate = vb::val(aliquota);
    auto ivato = [&](double price) {
        // Exemptions leave the field empty, so a number read from an exemption's wording never
        // reaches a price.
        if (v < 0 || v > 12)
            return std::string();
        return printing::formprezzo(st, price + printing::arrotondaprezzo(st, price, rate));
    };
    std::vector<std::string> f(18);
    f[1] = a.codice;
    f[2] = a.descrizione;
    f[3] = a.codicebarre;
    f[4] = a.um;
    f[5] = categoria;
    f[6] = printing::formprezzo(st, a.prezzo1);
    f[7] = ivato(a.prezzo1);
    f[8] = printing::formprezzo(st, a.prezzo2);
    f[9] = ivato(a.prezzo2);
    f[10] = printing::formprezzo(st, a.prezzoacquisto);
    f[11] = ivato(a.prezzoacquisto);
    // An exemption prints its text; a VAT code its rate.
    f[12] = v >= 13 ? aliquota : "Aliquota iva " + aliquota + "%";
    for (int k = 1; k <= 5; ++k)
        f[static_cast<size_t>(12 + k)] = layout.at(layouts::labelTextsRecord, k);
    return f;
}

} // namespace amb::labels
