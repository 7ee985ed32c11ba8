#pragma once
// The field texts of an article's label, shared by the article labels and the barcode labels:
// code, description, barcode, unit, category, the three prices without and with VAT, the VAT
// rate or exemption text and the five fixed texts of the layout.
//
//     const VatTexts iva = testiIva(tables);
//     std::vector<std::string> f = campiArticolo(settings, article, iva, categoria, layout);

#include "common/archives/code_tables.h"
#include "common/layouts/label_file.h"
#include "common/printing/settings.h"
#include "common/records/article.h"

#include <array>
#include <string>
#include <vector>

namespace amb::labels {

// The VAT texts of the labels: element v the rate of VAT code v (1 .. 12), or the exemption
// text of code v (13 .. 24).
using VatTexts = std::array<std::string, 25>;
VatTexts testiIva(const archives::CodeTables& tables);

// The 17 field texts of an article's label (element k for field k): code, description,
// barcode, unit, `categoria`, sale price 1, the same with VAT, sale price 2 and with VAT, the
// purchase price and with VAT (none where the VAT code is an exemption), "Aliquota iva " with
// the rate and "%" or the exemption text, the five fixed texts of `layout`.
std::vector<std::string> campiArticolo(const printing::Settings& settings,
                                       const records::RecArticolo& a, const VatTexts& iva,
                                       const std::string& categoria,
                                       const layouts::LabelLayout& layout);

} // namespace amb::labels
