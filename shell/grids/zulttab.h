#pragma once
// The margins window "Impostazione marginatura tabulati": the edges, grid kind, row spacing,
// text styles and row colours with which every program prints its listings, kept in the
// listing style file of the program folder, with a small preview of the page.

#include "platform/forms/forms.h"
#include "shell/tables/main_window.h"

#include <array>
#include <functional>
#include <string>

namespace amb::grids {

class Zulttab : public forms::Form
{
public:
    explicit Zulttab(amb::tables::MainWindow& main);

    // Told whenever the window closes, however it closes.
    std::function<void()> closed;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 11820, 7260}};
    forms::Shape rett{*this, "rett", {840, 540, 4335, 5655}};
    // Left and right edge (thousandths of the width), top and bottom edge (of the height).
    forms::VScrollBar vscroll1{*this, "vscroll1", {360, 540, 255, 2760}};
    forms::VScrollBar VScroll2{*this, "VScroll2", {360, 3435, 255, 2760}};
    forms::HScrollBar HScroll1{*this, "HScroll1", {840, 6300, 2100, 255}};
    forms::HScrollBar HScroll2{*this, "HScroll2", {3075, 6300, 2100, 255}};
    forms::Label vscro1{*this, "vscro1", {0, 300, 700, 225}};
    forms::Label vscro2{*this, "vscro2", {0, 6225, 700, 225}};
    forms::Label hscro1{*this, "hscro1", {840, 6600, 700, 225}};
    forms::Label hscro2{*this, "hscro2", {4475, 6600, 700, 225}};
    forms::ComboBox Combo1{*this, "Combo1", {7560, 300, 3480, 315}};
    forms::ComboBox Combo2{*this, "Combo2", {7560, 720, 1200, 315}};
    // Styles 1 to 5: the font name, its chooser; colours 0 to 7 and their choosers.
    forms::ControlArray<forms::Label> carattere{*this, "carattere", 5,
                                                forms::downFrom({7560, 1260, 2600, 285}, 420)};
    forms::ControlArray<forms::ImageButton> selcar{*this, "selcar", 5,
                                                   forms::downFrom({10200, 1260, 375, 285}, 420)};
    forms::ControlArray<forms::Label> colore{
        *this, "colore", 8,
        [](int i) { return forms::Rect{i < 5 ? 10680 : 7560, rowTop(i), 375, 285}; }};
    forms::ControlArray<forms::ImageButton> selcol{
        *this, "selcol", 8,
        [](int i) { return forms::Rect{i < 5 ? 11100 : 7980, rowTop(i), 375, 285}; }};
    forms::ControlArray<forms::Label> nomi{*this, "nomi", 13};
    forms::ControlArray<forms::OptionButton> tipotab{*this, "tipotab", 2,
                                                     forms::downFrom({5520, 5100, 2400, 255}, 300)};
    forms::ControlArray<forms::CheckBox> Check1{*this, "Check1", 2,
                                                forms::downFrom({8040, 5100, 2400, 255}, 300)};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", {{10440, 6420, 1155, 375}, {9120, 6420, 1155, 375}}};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // Lines 6 to 53 of the file: entries 0 to 7 of six values each, as texts.
    std::array<std::array<std::string, 6>, 8> datitabulato;

    std::string path() const;
    void leggitabulati();
    // Writes the file; false, with the message said, when it could not be written.
    bool scrivitabulati();
    void disegnamargini();

private:
    static int rowTop(int i) { return i < 5 ? 1260 + i * 420 : 3600 + (i - 5) * 420; }
    void Form_Load();
    void bottone_Click(int index);
    void chooseFont(int index);
    void chooseColour(int index);

    amb::tables::MainWindow& main_;
    // On while the window fills its controls: the preview waits.
    bool caricamento_ = false;
};

} // namespace amb::grids
