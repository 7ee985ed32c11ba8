#pragma once
// The import window "Importazione fornitori": the text file, its record layout, the field
// map of the 23 importable fields and the replacement payment term; the import and test runs.
// Its preview list "Elenco fornitori da importare" shows the records of the last test run.

#include "common/masters/import_window.h"
#include "common/records/counters.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <array>
#include <string>

namespace ambfor {

class Program;

using amb::masters::ImportMode;

class Ambclii : public forms::Form, public amb::masters::ImportBases
{
public:
    explicit Ambclii(Program& program);

    // Top, resting and pressed, of the bottom buttons.
    static constexpr int buttonTop = 5520;

    // The supplier window names its file boxes Text2.
    forms::ControlArray<forms::TextBox>& Text2 = text2;

    forms::Label Label6{*this,
                        "Label6",
                        {6660, 1320, 3660, 420},
                        nullptr,
                        "Sostituisci il campo FORMA DI PAGAMENTO con il valore"};
    forms::ComboBox Combo1{
        *this, "Combo1", {6660, 1800, 3660, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::Label msg{*this, "msg", {120, 5100, 10320, 255}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 3, [](int i) {
            return forms::Rect{9540 - i * 960, buttonTop, 900, 375};
        }};

    void importafornitori(ImportMode mode);

private:
    void Form_Load();
    void caricamappa();

    Program& program_;
    amb::masters::ImportWindow window_;
    std::array<std::string, 5> defaultAccounts_;
};

class Ambclie : public forms::Form
{
public:
    explicit Ambclie(Program& program);
    forms::FlexGrid elenco{*this, "elenco", {120, 120, 9000, 4800}};
    forms::ImageButton bottone{*this, "bottone", {8320, 5040, 800, 375}, nullptr, "Fine"};
    void caricaimportati();

private:
    Program& program_;
};

} // namespace ambfor
