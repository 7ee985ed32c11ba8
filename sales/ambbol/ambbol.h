#pragma once
// The start window `ambbol` ("Scarico di magazzino"): the customer of the DDT, walked by the
// scroll bar, found by the start of its name or picked in the customer list, its boxes as the
// DDT is to carry them, and the transport data: the proposed DDT number, the dates, packages,
// weight, time, reason, appearance of the goods, carrier, carriage and transport. "Continua"
// hands the customer to the rows window, which reads these boxes when it confirms.

#include "common/docheader/doc_header.h"

namespace ambbol {

class Program;

// `Text3` boxes of the transport data.
inline constexpr int casellaNumeroDdt = 0;
inline constexpr int casellaData = 1;
inline constexpr int casellaColli = 2;
inline constexpr int casellaPeso = 3;
inline constexpr int casellaInizio = 4;
inline constexpr int casellaOra = 5;
// `bottone` indexes.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneContinua = 1;

class Ambbol : public amb::docheader::DocHeader
{
public:
    explicit Ambbol(Program& program);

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
    void bottone_Click(int index);
    // The transport reasons, appearances and carriers of the code tables, and the fixed lists.
    void caricaliste();

    Program& program_;
};

} // namespace ambbol
