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

// The supplier import window's own file boxes (0 the file, 1 the record length) and browse
// button.
struct SupplierImportFile
{
    explicit SupplierImportFile(forms::Form& form)
        : Text2(form, "Text2", 2,
                [](int i) {
                    static constexpr forms::Rect at[2] = {{2300, 390, 7200, 315},
                                                          {3300, 4560, 1200, 315}};
                    return at[i];
                }),
          command1(form, "command1", {9600, 345, 480, 315}, nullptr, "...")
    {
    }
    forms::ControlArray<forms::TextBox> Text2;
    forms::ImageButton command1;
};

class Ambclii : public forms::Form,
                public amb::masters::ImportHead,
                public SupplierImportFile,
                public amb::masters::ImportRecordBoxes,
                public amb::masters::ImportScroll,
                public amb::masters::ImportChecks
{
public:
    explicit Ambclii(Program& program);

    // Top, resting and pressed, of the bottom buttons.
    static constexpr int buttonTop = 5520;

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
