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

enum class ImportMode {
    Import,
    Test,
};

class Ambclii : public forms::Form
{
public:
    explicit Ambclii(Program& program);

    // Top, resting and pressed, of the bottom buttons.
    static constexpr int buttonTop = 5520;

    forms::Frame Frame1{
        *this, "Frame1", {120, 120, 10320, 780}, nullptr, "Selezione file da importare"};
    forms::Label Label1{
        *this, "Label1", {240, 420, 2000, 255}, nullptr, "Nome del file da importare"};
    forms::ControlArray<forms::TextBox> text2{*this, "text2", 5, [](int i) {
                                                  static constexpr forms::Rect at[5] = {
                                                      {2300, 390, 7200, 315},
                                                      {3300, 4560, 1200, 315},
                                                      {6660, 1740, 2400, 315},
                                                      {6660, 2580, 2400, 315},
                                                      {6660, 3420, 2400, 315}};
                                                  return at[i];
                                              }};
    forms::ImageButton command1{*this, "command1", {9600, 345, 480, 315}, nullptr, "..."};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};
    forms::Frame Frame2{*this,
                        "Frame2",
                        {120, 1020, 6300, 3960},
                        nullptr,
                        "Struttura record del file da importare"};
    // Column headings over the three boxes of the rows.
    forms::Label Label2{
        *this, "Label2", {240, 1420, 3000, 255}, nullptr, "Descrizione del campo da importare"};
    forms::Label Label3{*this, "Label3", {3300, 1260, 1200, 420}, nullptr, "Posizione di"};
    forms::Label Label4{*this, "Label4", {4560, 1260, 1200, 420}, nullptr, "Lunghezza del"};
    forms::ControlArray<forms::TextBox> voce{*this, "voce", 7, amb::masters::importRowLayout(0)};
    forms::ControlArray<forms::TextBox> mot{*this, "mot", 7, amb::masters::importRowLayout(1)};
    forms::ControlArray<forms::TextBox> cred{*this, "cred", 7, amb::masters::importRowLayout(2)};
    forms::ControlArray<forms::VScrollBar> VScroll1{*this, "VScroll1", 1, [](int) {
                                                        return forms::Rect{5820, 1700, 255, 2475};
                                                    }};
    forms::CheckBox elimina{
        *this, "elimina", {240, 4260, 2500, 255}, nullptr, "Elimina il 1' record"};
    forms::CheckBox cr{*this, "cr", {2800, 4260, 2500, 255}, nullptr, "Record terminato da CR+ LF"};
    forms::Label Label5{
        *this, "Label5", {240, 4590, 3000, 255}, nullptr, "Lughezza totale del record (in bytes)"};
    forms::Frame Frame3{*this,
                        "Frame3",
                        {6540, 1020, 3900, 3960},
                        nullptr,
                        "Sostituzione e compilazione automatica campi"};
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
