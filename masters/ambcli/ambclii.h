#pragma once
// The import window "Importazione clienti": the text file, its record layout, the field map
// of the 31 importable fields and the replacement values; the import and test runs.

#include "common/masters/import_window.h"
#include "common/records/counters.h"
#include "masters/ambcli/import_run.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <string>

namespace ambcli {

class Program;

using amb::masters::ImportMode;

// The customer import window's scroll bar, an array of one.
struct CustomerImportScroll
{
    explicit CustomerImportScroll(forms::Form& form)
        : VScroll1(form, "VScroll1", 1, [](int) {
              return forms::Rect{5820, 1700, 255, 2475};
          })
    {
    }
    forms::ControlArray<forms::VScrollBar> VScroll1;
};

class Ambclii : public forms::Form,
                public amb::masters::ImportHead,
                public amb::masters::ImportFile,
                public amb::masters::ImportRecordBoxes,
                public CustomerImportScroll,
                public amb::masters::ImportChecks
{
public:
    explicit Ambclii(Program& program);

    // Top, resting and pressed, of the bottom buttons.
    static constexpr int buttonTop = 5520;

    // What each replacement box or list stands for, above it.
    forms::ControlArray<forms::Label> Label6{*this, "Label6", 4,
                                             forms::downFrom({6660, 1320, 3660, 420}, 840)};
    forms::ComboBox Combo1{
        *this, "Combo1", {6660, 4260, 3660, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::Label msg{*this, "msg", {120, 5100, 10320, 255}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 3, [](int i) {
            return forms::Rect{9540 - i * 960, buttonTop, 900, 375};
        }};

    void importaclienti(ImportMode mode);
    long baseCount() const { return contatore_.count; }

private:
    void Form_Load();
    void caricamappa();

    Program& program_;
    amb::masters::ImportWindow window_;
    amb::records::RecContatore contatore_;
    std::array<std::string, 4> defaultAccounts_;
};

// The preview list "Elenco clienti da importare" of the records of the last test run.
class Ambclie : public forms::Form
{
public:
    explicit Ambclie(Program& program);
    forms::FlexGrid elenco{*this, "elenco", {120, 120, 9000, 4800}};
    forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 1, [](int) {
                                                        return forms::Rect{8400, 5200, 800, 375};
                                                    }};
    void caricaimportati();

private:
    Program& program_;
};

} // namespace ambcli
