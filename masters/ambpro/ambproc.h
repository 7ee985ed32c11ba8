#pragma once
// The composition sheet editor `ambproc`: the 200 lines of the sheet of the product that the
// product form hands over, twelve at a time, with labour and industrial revenue; lines filled
// from the stored-articles list, by code, by barcode or by description; insert, delete, copy
// of another product's sheet, and the store. The sheet is loaded when the product form opens
// the editor, not at every activation, so that switching windows keeps what was typed.

#include "masters/ambpro/composition.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

#include <array>
#include <string>

namespace ambpro {

class Program;

class Ambproc : public forms::Form
{
public:
    explicit Ambproc(Program& program);

    static constexpr int rows = 12;
    static constexpr int maxOffset = amb::archives::sheetLines - rows + 1; // 189

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Label hint{*this,
                      "hint",
                      {240, 120, 9000, 255},
                      nullptr,
                      "Per cercare un articolo tramite la descrizione, inserirla e premere F1)"};
    forms::ControlArray<forms::Label> intestazione{*this, "intestazione", 4};
    forms::ControlArray<forms::TextBox> artic{*this, "artic", rows};
    forms::ControlArray<forms::TextBox> ds{*this, "ds", rows};
    forms::ControlArray<forms::TextBox> quantita{*this, "quantita", rows};
    forms::ControlArray<forms::TextBox> prezzo{*this, "prezzo", rows};
    forms::VScrollBar VScroll1{*this, "VScroll1", {14460, 660, 255, 3600}};
    forms::Frame Frame1{*this, "Frame1", {240, 4320, 3400, 960}, nullptr, "Manodopera"};
    forms::Frame Frame2{*this, "Frame2", {3760, 4320, 3400, 960}, nullptr, "Ricavo industriale"};
    forms::ControlArray<forms::TextBox> Text1{*this, "Text1", 2};
    forms::ControlArray<forms::OptionButton> ric{*this, "ric", 2};
    forms::ControlArray<forms::OptionButton> man{*this, "man", 2};
    forms::CheckBox barcode{
        *this, "barcode", {7400, 4440, 4000, 300}, nullptr, "Utilizza lettore di codici a barre"};
    forms::Frame Frame3{*this,
                        "Frame3",
                        {240, 5340, 14475, 1680},
                        nullptr,
                        "Lista articoli memorizzati in magazzino"};
    forms::ListBox List1{*this, "List1", {120, 240, 14235, 1290}, &Frame3};
    forms::ImageButton command3d3{*this, "command3d3", {12840, 0, 1485, 225}, &Frame3, "ricarica"};
    forms::Frame duplica{*this, "duplica", {240, 7080, 9000, 840}};
    forms::Label duplicaTesto{*this, "duplicaTesto", {120, 120, 8760, 600}, &duplica};
    // 0 annulla, 1 conferma, 2 insert, 3 delete, 4 duplicate.
    forms::ControlArray<forms::ImageButton> comando{*this, "comando", 5};

    // The product form opens the editor: the lines of the product's sheet, loaded afresh.
    void apri();
    // Sheet number of the product, 0 while it has none.
    int32_t sheet() const { return sheet_; }
    const CompositionLines& lines() const { return lines_; }
    int rigacorrente() const { return rigacorrente_; }

private:
    void Form_Load();
    void puliscischeda();
    // Shows the product's stored sheet; false when it cannot be read (said: the form is not
    // opened, so that no empty sheet is stored over it).
    bool caricascheda();
    void refreshRows(int from = 0);
    void VScroll1_Change() { refreshRows(); }
    int offset() const { return VScroll1.value(); }
    EditorLine& line(int row) { return lines_.righe[static_cast<size_t>(offset() + row - 1)]; }
    void fillLine(int16_t record, bool byBarcode);
    void selectEntry(const std::string& prefix);
    void abilitalista(bool on);
    void artic_GotFocus(int r);
    void artic_KeyPress(int r, int& key);
    void ds_KeyDown(int r, int& key);
    void List1_Click();
    void comando_Click(int index);
    void duplicazione(bool open);
    void confermaDuplicazione();
    void memorizza();
    void back();
    forms::MsgResult message(const std::string& text, forms::MsgStyle style,
                             const std::string& title);

    // What the editor holds that a store writes: the lines and the two parameters.
    struct Held
    {
        std::array<EditorLine, amb::archives::sheetLines> righe;
        std::string manodopera, ricavo;
        bool manodoperaPercentuale = false, ricavoPercentuale = false;
        bool operator==(const Held&) const = default;
    };
    Held held() const;

    Program& program_;
    CompositionLines lines_;
    // What the editor held when the sheet was opened: the close box asks before it drops
    // anything typed since.
    Held opened_;
    int32_t sheet_ = 0;
    int32_t articleCount_ = 0;
    int rigacorrente_ = 0;
    bool listLoaded_ = false; // a change of the list's selection is a pick
    bool found_ = false;
    bool refreshing_ = false;
};

} // namespace ambpro
