#pragma once
// The transport dialog of an acceptance `ambprec` ("Emissione DDT"): the quote list fills its
// customer boxes from the quote before showing it; its activation proposes the next DDT number
// and today's date, fills the transport lists and stands the customer scroll bar on the
// quote's customer without rewriting the boxes. Another customer can be picked by the bar, the
// name search or the selection list. "Continua" takes the customer shown and opens the
// acceptance rows form; the dialog stays loaded, hidden, and the rows form reads its boxes.

#include "sales/ambpre/quote_header.h"

namespace ambpre {

// The caller code of this window for the selection list.
inline constexpr int codiceAmbprec = 57;

// `Text3` boxes of the dialog.
inline constexpr int casellaNumeroDdt = 0;
inline constexpr int casellaDataDdt = 1;
inline constexpr int casellaColli = 2;
inline constexpr int casellaPeso = 3;
inline constexpr int casellaDataTrasporto = 4;
inline constexpr int casellaOraTrasporto = 5;

class Ambprec : public QuoteHeader
{
public:
    explicit Ambprec(Program& program);

    // "Causale trasporto" is Combo1 of the header; the rest of the transport choices.
    forms::ComboBox Combo2{
        *this, "Combo2", {7620, 1290, 4020, 315}, &Frame3, forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::ComboBox> Combo4{
        *this, "Combo4", 2,
        [](int i) {
            return forms::Rect{i == 0 ? 2760 : 7620, 1620, 2940, 315};
        },
        &Frame3};
    forms::ControlArray<forms::Label> didascalia{
        *this, "didascalia", 3,
        [](int i) {
            return i == 0 ? forms::Rect{5760, 1290, 1800, 300}
                          : forms::Rect{i == 1 ? 120 : 5760, 1620, i == 1 ? 2580 : 1800, 300};
        },
        &Frame3};

private:
    void Form_Load();
    void Form_Activate();
    void HScroll1_Change();
    void bottone_Click(int index);
    // The transport reasons and appearances of the goods of the code tables, the carriage
    // terms and the transport choices.
    void caricaliste();
};

} // namespace ambpre
