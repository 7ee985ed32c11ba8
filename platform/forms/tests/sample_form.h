#pragma once
// A form with one control of each kind, every event of which writes a line into a log, so
// that tests can state which events a step raises and in which order.

#include <string>
#include <vector>

#include "platform/forms/forms.h"

namespace formstest {

using Log = std::vector<std::string>;

class SampleForm : public forms::Form
{
public:
    SampleForm(forms::Application& app, Log& log, std::string name = "campione");

    forms::Label etichetta{*this, "etichetta", {120, 120, 3000, 255}, nullptr, "Nome:"};
    forms::TextBox nome{*this, "nome", {120, 400, 4500, 315}};
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", 3, [](int i) {
                                                  return forms::Rect{120, 800 + i * 360, 2000, 315};
                                              }};
    forms::CommandButton conferma{*this, "conferma", {5000, 400, 1200, 375}, nullptr, "Conferma"};
    forms::ImageButton esci{*this, "esci", {5000, 8010, 1155, 375}, nullptr, "Esci"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 4, [](int i) {
            return forms::Rect{120 + i * 1200, 8010, 1155, 375};
        }};
    forms::CheckBox barcode{
        *this, "barcode", {120, 2000, 3000, 255}, nullptr, "Utilizza codici a barre"};
    forms::Frame Frame1{*this, "Frame1", {120, 2400, 4000, 1200}, nullptr, "Prezzo"};
    forms::ControlArray<forms::OptionButton> prezz{
        *this, "prezz", 3,
        [](int i) {
            return forms::Rect{120, 240 + i * 300, 1500, 255};
        },
        &Frame1};
    forms::OptionButton altro{*this, "altro", {4300, 2400, 1500, 255}};
    forms::HScrollBar HScroll1{*this, "HScroll1", {120, 3800, 9000, 255}};
    forms::VScrollBar VScroll1{*this, "VScroll1", {9300, 400, 255, 3600}};
    forms::ListBox List1{*this, "List1", {120, 4200, 3000, 1200}};
    forms::ComboBox Combo1{
        *this, "Combo1", {3300, 4200, 1500, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo2{*this, "Combo2", {5000, 4200, 1500, 315}};
    forms::FlexGrid elenco{*this, "elenco", {120, 5500, 9000, 1500}};
    forms::DatePicker data{*this, "data", {6700, 4200, 1500, 315}};
    forms::MonthView nuovadata{*this, "nuovadata", {9700, 400, 2805, 2370}};
    forms::ProgressBar barra{*this, "barra", {120, 7100, 9000, 255}};
    forms::PictureBox logo{*this, "logo", {9700, 3000, 1500, 1500}};
    forms::Line riga{*this, "riga", 120, 7500, 9000, 7500};
    forms::Shape riquadro{*this, "riquadro", {100, 100, 9500, 7800}};
    forms::TimerControl Timer1{*this, "Timer1", 100};
    forms::Menu mnuFile{*this, "mnuFile", "&File"};
    forms::Menu mnuStampa{*this, "mnuStampa", "Stampa", &mnuFile};
    forms::ImageList immagini{*this, "immagini"};
    forms::Toolbar Toolbar1{*this, "Toolbar1", {0, 0, 9000, 420}};
    forms::RichTextBox note{*this, "note", {9700, 4700, 3000, 2000}};
    forms::DriveListBox Drive1{*this, "Drive1", {13000, 400, 2000, 315}};
    forms::DirListBox Dir1{*this, "Dir1", {13000, 800, 2000, 1500}};
    forms::FileListBox File1{*this, "File1", {13000, 2400, 2000, 1500}};
    forms::WebBrowser sito{*this, "sito", {13000, 4000, 2000, 2000}};
    forms::CommonDialog CommonDialog1{*this, "CommonDialog1"};

private:
    Log& log_;
};

namespace detail {

inline std::string nameOf(const forms::Control& c)
{
    return c.index() < 0 ? c.name() : c.name() + "(" + std::to_string(c.index()) + ")";
}

// Logs the events every control has.
inline void logCommon(forms::Control& c, Log& log)
{
    std::string n = nameOf(c);
    c.Click = [&log, n] { log.push_back(n + ".Click"); };
    c.DblClick = [&log, n] { log.push_back(n + ".DblClick"); };
    c.GotFocus = [&log, n] { log.push_back(n + ".GotFocus"); };
    c.LostFocus = [&log, n] { log.push_back(n + ".LostFocus"); };
    c.KeyDown = [&log, n](int& k, int) { log.push_back(n + ".KeyDown " + std::to_string(k)); };
    c.KeyUp = [&log, n](int& k, int) { log.push_back(n + ".KeyUp " + std::to_string(k)); };
    c.KeyPress = [&log, n](int& k) { log.push_back(n + ".KeyPress " + std::to_string(k)); };
    c.MouseDown = [&log, n](int, int, int, int) { log.push_back(n + ".MouseDown"); };
    c.MouseUp = [&log, n](int, int, int, int) { log.push_back(n + ".MouseUp"); };
}

} // namespace detail

inline SampleForm::SampleForm(forms::Application& app, Log& log, std::string name)
    : forms::Form(app, name, {0, 0, 15000, 9000}, "Campione"), log_(log)
{
    for (forms::Control* c : controls())
        detail::logCommon(*c, log);
    // Array elements also report through the array's handlers, with their index.
    bottone.Click = [&log](int i) { log.push_back("bottone[" + std::to_string(i) + "]"); };

    Load = [this, name] { log_.push_back(name + ".Load"); };
    Activate = [this, name] { log_.push_back(name + ".Activate"); };
    Deactivate = [this, name] { log_.push_back(name + ".Deactivate"); };
    QueryUnload = [this, name](bool&, forms::UnloadMode m) {
        log_.push_back(name + ".QueryUnload " + std::to_string(static_cast<int>(m)));
    };
    Unload = [this, name](bool&) { log_.push_back(name + ".Unload"); };
    Resize = [this, name] { log_.push_back(name + ".Resize"); };

    nome.Change = [this] { log_.push_back("nome.Change"); };
    Text2.forEach([this](forms::TextBox& t) {
        std::string n = detail::nameOf(t);
        t.Change = [this, n] { log_.push_back(n + ".Change"); };
    });
    HScroll1.Change = [this] { log_.push_back("HScroll1.Change"); };
    HScroll1.Scroll = [this] { log_.push_back("HScroll1.Scroll"); };
    VScroll1.Change = [this] { log_.push_back("VScroll1.Change"); };
    Combo2.Change = [this] { log_.push_back("Combo2.Change"); };
    Combo1.DropDown = [this] { log_.push_back("Combo1.DropDown"); };
    elenco.RowColChange = [this] { log_.push_back("elenco.RowColChange"); };
    data.Change = [this] { log_.push_back("data.Change"); };
    data.DropDown = [this] { log_.push_back("data.DropDown"); };
    data.CloseUp = [this] { log_.push_back("data.CloseUp"); };
    nuovadata.DateClick = [this](const forms::Date& d) {
        log_.push_back("nuovadata.DateClick " + d.text());
    };
    nuovadata.SelChange = [this] { log_.push_back("nuovadata.SelChange"); };
    Timer1.Timer = [this] { log_.push_back("Timer1.Timer"); };
    Toolbar1.ButtonClick = [this](int i, const std::string& key) {
        log_.push_back("Toolbar1.ButtonClick " + std::to_string(i) + " " + key);
    };
    note.Change = [this] { log_.push_back("note.Change"); };
    Dir1.Change = [this] { log_.push_back("Dir1.Change"); };

    Combo1.addItem("01");
    Combo1.addItem("04");
    Combo1.addItem("10");
    List1.addItem("ROSSI");
    List1.addItem("BIANCHI");
    List1.addItem("VERDI");
    HScroll1.setMin(1);
    HScroll1.setMax(10);
    HScroll1.setValue(1);
    VScroll1.setMin(1);
    VScroll1.setMax(189);
    VScroll1.setValue(1);
    elenco.setCols(3);
    elenco.setRows(4);
    immagini.add({"stampa.png"}, "stampa");
    Toolbar1.setImageList(&immagini);
    Toolbar1.addButton("nuovo", "Nuovo");
    Toolbar1.addButton("stampa", "Stampa", 1);
    prezz[0].setValue(true);
}

} // namespace formstest
