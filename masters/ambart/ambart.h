#pragma once
// The article window `ambart`: one article at a time in code-index order, the search by code
// or barcode, the command row, the editing layout (store, cancel, extended description), the
// picture and barcode images of the card, and the utilities panel over it.

#include "common/archives/category_table.h"
#include "common/masters/master_window.h"
#include "common/masters/office_layout.h"
#include "common/records/article.h"
#include "masters/ambart/dsagg.h"
#include "masters/ambart/selpre.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/picture_file.h"
#include "platform/vb/error.h"
#include "platform/vb/record_save.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace ambart {

class Program;

using Modo = amb::masters::Modo;

class Ambart : public forms::Form
{
public:
    explicit Ambart(Program& program);

    // Controls inside a frame have frame-relative geometry, in the rows the masters share.
    static constexpr int row(int r) { return amb::masters::row(r); }
    // Text2(0) .. Text2(28); there is no Text2(4).
    static constexpr int boxCount = 29;
    static constexpr int vatEntries = 24;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Frame Frame1{*this, "Frame1", {120, 60, 14580, 2640}, nullptr, "Descrizioni e codici"};
    forms::Frame Frame2{*this, "Frame2", {120, 2760, 7200, 2640}, nullptr, "Prezzi"};
    forms::Frame Frame3{*this, "Frame3", {7440, 2760, 7260, 2640}, nullptr, "Giacenze ed impegni"};
    forms::Frame Frame4{
        *this, "Frame4", {120, 5460, 14580, 1080}, nullptr, "Progressivi statistici ed iniziali"};
    forms::Frame fotoframe{*this, "fotoframe", {10080, 240, 4275, 1935}, &Frame1};
    forms::Image picture1{*this, "picture1", {60, 180, 4155, 1695}, &fotoframe};
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", boxCount};
    static constexpr int fieldLabelCount = 28;
    forms::ControlArray<forms::Label> fieldLabel{*this, "fieldLabel", fieldLabelCount};
    forms::ControlArray<forms::Label> prz{*this, "prz", 3};
    // 0 VAT code, 1 category of the card; 2 the category filter of the utilities panel.
    forms::ControlArray<forms::ComboBox> Combo1{*this, "Combo1", 3};
    // 0, 1 EAN-8 and EAN-13; 2, 3 choose and remove the picture; 4 prices from percentages.
    forms::ControlArray<forms::ImageButton> xbottone{*this, "xbottone", 5};
    forms::CheckBox ottanta{*this, "ottanta", {5400, row(1), 1440, 300}, &Frame1, "80 iniziale"};
    forms::Label label2{*this, "label2", {9600, 6600, 5100, 255}};
    forms::HScrollBar HScroll1{*this, "HScroll1", {120, 6600, 9360, 255}};
    forms::Label Label3{*this, "Label3", {120, 6930, 7200, 660}};
    forms::Label Lab1{*this, "Lab1", {7440, 6930, 5700, 255}};
    forms::TextBox nome{*this, "nome", {7440, 7230, 5700, 315}};
    forms::ImageButton b_cerca{*this, "b_cerca", {13200, 7230, 720, 315}, nullptr, "cerca"};
    forms::ImageButton b_lista{*this, "b_lista", {13980, 7230, 720, 315}, nullptr, "lista"};
    forms::ControlArray<forms::ImageButton> b_chk{*this, "b_chk", 2, [](int) {
                                                      return forms::Rect{120, 7650, 300, 300};
                                                  }};
    forms::Label controll{*this, "controll", {480, 7680, 7800, 255}};
    forms::Label versione{*this, "versione", {13200, 7680, 1500, 255}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 14, forms::acrossFrom({120, 8010, 1020, 375}, 1040)};
    forms::ProgressBar srtval{*this, "srtval", {260, 8040, 11400, 300}};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};
    Dsagg dsagg{*this};
    Selpre selpre;

    // --- Procedures other windows, the panel and tests use ---
    void caricaarticolo();
    // After another window added articles: the scroll bar reaches the new count, and an
    // archive that was empty shows its first article.
    void articoliAggiunti();
    void nome_search();
    void mostrabottoniart();
    void nascondibottoniart(bool editing);
    void visfoto();
    Modo modo() const { return window_.modo; }
    void setModo(Modo m) { window_.modo = m; }
    long posizione() const { return window_.position; }
    long recordcorrente() const { return window_.recordNumber; }
    const amb::records::RecArticolo& recarticolo() const { return window_.record; }
    int controlloesistenza() const { return existence_.value; }
    // The VAT rates of codes 1 .. 12 as numbers (index 0 is code 1).
    const std::array<double, 12>& aliquote() const { return aliquote_; }
    // Hides the card and the browse controls while the utilities panel is open, and shows
    // them again when it closes.
    void showPanel(bool open);
    // The category table as read when the window opened, which the lists offer; the category
    // utilities read the file again under the company's hold.
    const amb::archives::CategoryTable& categorie() const { return categorie_; }
    // The 24 entries of the VAT code list: the rates of codes 1 .. 12, the exemptions 1 .. 12.
    const std::vector<std::string>& vociIva() const { return vatEntries_; }

private:
    void Form_Load();
    void Form_Activate();
    void caricatabart();
    void visarticolo();
    void setarticolo();
    // Rebuilds the barcode index; false when a write failed (told).
    bool creaindicebarcode();
    void bottone_Click(int index);
    void controllaposizioneart();
    void nuovoarticolo();
    void duplicaarticolo();
    void memorizzaarticolo();
    void annullaarticolo();
    void returnToBrowsing();
    void eliminaarticolo();
    void text2_KeyPress(int index, int& keyAscii);
    void text2_Change(int index);
    void text2_LostFocus(int index);
    void Combo1_Click(int index);
    void xbottone_Click(int index);
    void b_chk_Click();
    void showDescription(bool visible);
    std::string vatInclusive(double price) const;
    using Progress = amb::masters::MasterBrowse::Progress;

    Program& program_;
    // The article's picture, which its record names.
    forms::SharedPictures pictures_;
    // The browsing, search, store, delete and recover of the articles; the article shown.
    amb::masters::MasterWindow<amb::archives::ArticleMaster> window_;
    // The boxes that show and store the article's text fields, each taking at most what its
    // field holds.
    forms::BoundTexts<amb::records::RecArticolo> texts_;
    amb::records::RecDescrizione recdescrizione_;
    // The description as read or last written, against which a save tells the card's changes
    // from another program's.
    amb::records::RecDescrizione loadedDescription_;
    std::array<double, 12> aliquote_{};
    amb::masters::ExistenceCheck existence_{b_chk, controll, 3, "degli articoli"};
    bool descrizioneabilitata_ = true;
    amb::archives::CategoryTable categorie_;
    std::vector<std::string> vatEntries_;
};

} // namespace ambart
