#pragma once
// The product form `ambpro`: the articles one at a time in code-index order, shown read-only
// with the marks of a product and of a deleted article, the search by code or barcode, and
// the commands on the sheet of the article on show: edit it, roll its prices up (or those of
// every product), delete it, see where the article is used.

#include "common/masters/master_window.h"
#include "common/records/article.h"
#include "masters/ambpro/selpre.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/picture_file.h"

#include <string>

namespace ambpro {

class Program;

class Ambpro : public forms::Form
{
public:
    explicit Ambpro(Program& program);

    static constexpr int boxCount = 28;
    static constexpr int vatEntries = 24;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Frame Frame1{*this, "Frame1", {120, 60, 14580, 2640}, nullptr, "Descrizioni e codici"};
    forms::Frame Frame2{*this, "Frame2", {120, 2760, 7200, 2640}, nullptr, "Prezzi"};
    forms::Frame Frame3{*this, "Frame3", {7440, 2760, 7260, 2640}, nullptr, "Giacenze ed impegni"};
    forms::Frame Frame4{
        *this, "Frame4", {120, 5460, 14580, 1380}, nullptr, "Progressivi statistici ed iniziali"};
    forms::Image picture1{*this, "picture1", {10080, 420, 4155, 1695}, &Frame1};
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", boxCount};
    forms::ControlArray<forms::Label> fieldLabel{*this, "fieldLabel", boxCount};
    forms::ComboBox Combo1{*this, "Combo1", {7860, 1380, 1980, 315}, &Frame1};
    forms::Label codiceiva{*this, "codiceiva", {5400, 1380, 2400, 255}, &Frame1, "Codice iva"};
    forms::Label Label4{*this, "Label4", {10080, 180, 1500, 225}, &Frame1, "Prodotto"};
    forms::Label label2{*this,
                        "label2",
                        {11640, 180, 2820, 225},
                        &Frame1,
                        "Attenzione:questo articolo è stato eliminato!"};
    forms::Label Label3{*this, "Label3", {120, 6900, 7200, 840}};
    forms::Label Lab1{
        *this, "Lab1", {7440, 7200, 5700, 255}, nullptr, "Codice articolo da cercare:"};
    forms::TextBox nome{*this, "nome", {7440, 7480, 5700, 315}};
    forms::ImageButton b_cerca{*this, "b_cerca", {13200, 7480, 720, 315}, nullptr, "cerca"};
    forms::ImageButton b_lista{*this, "b_lista", {13980, 7480, 720, 315}, nullptr, "lista"};
    forms::HScrollBar HScroll1{*this, "HScroll1", {7440, 6900, 7260, 255}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 5, [](int i) {
            return i == 0 ? forms::Rect{13320, 8010, 1245, 375}
                          : forms::Rect{120 + (i - 1) * 1560, 8010, 1485, 375};
        }};
    Selpre selpre;

    // --- What the other windows and the tests use ---
    void caricaprodotto();
    // The search of the code in `nome`, or with `scelto` the article picked in the list; the
    // index is not sorted first, as the bar of this window does not sort it either.
    void nome_search(long scelto = 0);
    long posizione() const { return window_.position; }
    int16_t articolocorrente() const { return static_cast<int16_t>(window_.recordNumber); }
    const amb::records::RecArticolo& recarticolo() const { return window_.record; }

private:
    void Form_Load();
    void Form_Activate();
    void caricatabpro();
    void visprodotto();
    void HScroll1_Change();
    void bottone_Click(int index);
    void ricalcolaprezziprodotto();
    void command3d6_Click(int index);
    void eliminaschedaprodotto();
    void showPanel(bool open);
    // Says which file a write failed on; false then.
    bool checkWrite(bool ok);

    Program& program_;
    // The article's picture, which its record names.
    forms::SharedPictures pictures_;
    // The browsing and search of the articles; the article shown.
    amb::masters::MasterWindow<amb::archives::ArticleMaster> window_;
};

} // namespace ambpro
