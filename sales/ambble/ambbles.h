#pragma once
// The list report `ambbles` ("Elenco documenti di trasporto"): the DDTs of the register dated
// in a period, with the columns and status of the register window, re-sorted by a column,
// printed or handed to the PDF program as `elencoddt.pdf`. Closing it shows the register
// window again.

#include "common/report/report_window.h"

namespace ambble {

class Program;

class Ambbles : public amb::report::ReportWindow
{
public:
    explicit Ambbles(Program& program);

    forms::ControlArray<forms::CommandButton> srx{*this, "srx", 4,
                                                  forms::acrossFrom({240, 6570, 1000, 255}, 1000)};
    forms::ControlArray<forms::Label> etichetta{
        *this, "etichetta", 2, [](int i) {
            return forms::Rect{240 + i * 3300, 7080, 1200, 300};
        }};
    forms::ControlArray<forms::DatePicker> text{
        *this, "text", 2, [](int i) {
            return forms::Rect{1500 + i * 3300, 7020, 1620, 315};
        }};

    // caricaelencoddt: the DDTs of the period.
    void elabora() override;

private:
    PrintSpec printSpec() const override;
    void Form_Load();

    Program& program_;
};

} // namespace ambble
