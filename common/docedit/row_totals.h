#pragma once
// The totals of the lines of an invoice: the VAT breakdown by code (taxable and VAT at each
// of the twelve VAT codes, exempt amount at each of the twelve exemption codes), pieces,
// weight, the withholding tax and its base. Prices are net of VAT, or include it (`scorporo`),
// in which case the VAT of each code is taken out of the code's total. The issued-invoice and
// the invoice-issuing programs compute their documents with this one routine.
//
//     amb::docedit::AliquoteRighe rates;      // rate texts of VAT codes 1 .. 12 as read
//     rates.aliquote[1] = "22";
//     auto t = amb::docedit::totalirighe(lines, rates, scorporo, settings);
//     t.riepilogoiva[1].imposta;               // VAT at code 1

#include "common/docedit/line_editor.h"
#include "common/printing/settings.h"

#include <array>
#include <span>
#include <string>

namespace amb::docedit {

// The rate texts of the VAT codes, indexes 0 .. 16 as the code tables give them.
struct AliquoteRighe
{
    std::array<std::string, 17> aliquote{}; // VAT rate of code n
    std::array<std::string, 17> ritenute{}; // withholding rate of code n
};

struct LineaIva
{
    double imponibile = 0; // at VAT code n
    double imposta = 0;    // at VAT code n
    double esente = 0;     // at exemption code n (line code n + 12)
};

struct TotaliRighe
{
    // Lines 0 .. 16; 1 .. 12 are filled.
    std::array<LineaIva, 17> riepilogoiva{};
    double pezzi = 0;
    double peso = 0;
    double totaleImponibile = 0;  // taxable plus exempt
    double totaleComplessivo = 0; // taxable, VAT and exempt
    double importoritenuta = 0;
    double imponibileritenuta = 0;
    // The withholding percentage of the highest VAT code that carries one and has a taxable
    // amount; 0 when none.
    double aliquotaritenuta = 0;
};

// The quantity that marks a line counting its bare price (no pieces, no weight).
inline constexpr double quantitaSenzaPezzi = -9999;

// The VAT codes of the invoices: 1 .. 12 rates, 13 .. 24 exemptions; of the issued receipts:
// 1 .. 8 rates, 9 .. 16 exemptions.
inline constexpr int aliquoteFattura = 12;
inline constexpr int aliquoteRicevuta = 8;

// Walks every line given (empty ones too). A line's amount is its price times its quantity
// rounded to the currency (the bare price when the quantity is 0 or -9999), less its two
// discounts in cascade, each rounded. Codes 1 .. `aliquote` carry a rate, the next as many
// are exemptions (line n + `aliquote` is exemption n); any other code counts as code 1. The
// VAT of a code is rounded up in lire; with `scorporo` the net of a code is rounded down to
// the lira or half up to the cent and the VAT takes the difference. The euro flag is
// settings.config[1].
TotaliRighe totalirighe(std::span<const RigaDoc> righe, const AliquoteRighe& aliquote,
                        bool scorporo, const printing::Settings& settings,
                        int codiciAliquota = aliquoteFattura);

// Types the twelve VAT lines of `t` into a record editor's eight-line VAT boxes as a person
// would: the scroll bar at 1 for lines 1 .. 8, at 5 for lines 9 .. 12, then back at 1; each
// amount as its cell text, a zero as the empty text; for each line `impon`, then `ivai`, then
// `esent`, so that the VAT typed replaces what the editor works out from the taxable amount.
void riportaiva(const TotaliRighe& t, forms::VScrollBar& bar,
                forms::ControlArray<forms::TextBox>& impon,
                forms::ControlArray<forms::TextBox>& ivai,
                forms::ControlArray<forms::TextBox>& esent);
// The same for an editor that shows its eight VAT lines at once (a receipt's): lines 1 .. 8
// into boxes 0 .. 7.
void riportaiva(const TotaliRighe& t, forms::ControlArray<forms::TextBox>& impon,
                forms::ControlArray<forms::TextBox>& ivai,
                forms::ControlArray<forms::TextBox>& esent);

} // namespace amb::docedit
