#pragma once
// The label layout window "Impostazione marginatura etichetta": the sheet of one label kind
// (size, borders, columns and labels down), its five fixed texts and, five rows at a time,
// where each printable field goes on a label, in which font and colour; a preview of the
// sheet and its cells.

#include "common/layouts/label_file.h"
#include "platform/forms/forms.h"
#include "shell/tables/main_window.h"

#include <functional>
#include <string>

namespace amb::grids {

class Zulteti : public forms::Form
{
public:
    explicit Zulteti(amb::tables::MainWindow& main);

    // Opens the window on a label kind (1 customers, 2 suppliers, 3 articles, 4 barcodes).
    void open(int kind);
    int kind() const { return kind_; }
    // Told whenever the window closes, however it closes.
    std::function<void()> closed;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::ControlArray<forms::Frame> cornice{*this, "cornice", 5};
    // 0, 1 sheet width and height; 2 to 5 left, right, top, bottom border; 6, 7 columns and
    // labels per column; 8 to 12 the fixed texts.
    forms::ControlArray<forms::TextBox> Text{*this, "Text", 13};
    forms::ControlArray<forms::Label> didascalia{*this, "didascalia", 18};
    forms::ControlArray<forms::Label> campo{*this, "campo", 5};
    forms::ControlArray<forms::TextBox> Text1{*this, "Text1", 5};
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", 5};
    forms::ControlArray<forms::Label> carattere{*this, "carattere", 5};
    forms::ControlArray<forms::Label> colore{*this, "colore", 5};
    forms::VScrollBar VScroll1{*this, "VScroll1"};
    forms::Label istruzioni{*this, "istruzioni", {480, 7260, 11400, 660}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", {{13560, 8010, 1155, 375}, {12360, 8010, 1155, 375}}};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    amb::layouts::LabelLayout layout;

    std::string path() const;
    void leggietichette();
    // Writes the file; false, with the message said, when it could not be written.
    bool scrivietichette();
    void disegnaetichette();
    // The record shown in the first row.
    int firstRecord() const { return VScroll1.value(); }

private:
    void Form_Load();
    void fillRows();
    void chooseFont(int row);
    void chooseColour(int row);
    // The record and value a sheet box or fixed text keeps.
    static std::pair<int, int> slotOf(int box);

    amb::tables::MainWindow& main_;
    int kind_ = 1;
    bool guard_ = false;
};

} // namespace amb::grids
