#pragma once
// The supplier window `ambfor`: one supplier at a time in name-index order, the search box,
// the command row and the editing layout (store and cancel only).

#include "common/masters/master_window.h"
#include "common/masters/office_layout.h"
#include "common/records/supplier.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/vb/error.h"
#include "platform/vb/record_save.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ambfor {

class Program;
struct SupplierFiles;

// The check digit of an Italian VAT number: 1 when `text`, trimmed in place, is 11 digits
// whose last is the check digit of the first ten, else 0.
int controllapartitaiva(std::string& text);

using Modo = amb::masters::Modo;

// What the window takes from the company's code tables: the 60 payment terms and the
// supplier side of default accounts 1 to 4 (group and ledger of new supplier accounts, then
// the cost, VAT and exempt accounts).
struct SupplierTables
{
    std::vector<std::string> pagamenti;
    std::array<std::string, 5> contidefault;
    static SupplierTables read(const std::string& path);
};

class Ambfor : public forms::Form
{
public:
    explicit Ambfor(Program& program);

    // Controls inside a frame have frame-relative geometry, in the rows the masters share.
    static constexpr int row(int r) { return amb::masters::row(r); }

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 11940, 8550}};
    forms::Frame Frame1{
        *this, "Frame1", {120, 60, 5760, 4650}, nullptr, "Sede legale e dati fiscali"};
    forms::Frame Frame2{
        *this, "Frame2", {6000, 60, 5760, 4650}, nullptr, "Sede ammistrativa e dati commerciali"};
    forms::Frame Frame3{*this, "Frame3", {120, 4770, 11640, 2040}, nullptr, "Dati contabili"};
    // The 38 data boxes and the captions beside them are placed in their frames by the
    // constructor, from one table each.
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", 38};
    static constexpr int fieldLabelCount = 26;
    forms::ControlArray<forms::Label> fieldLabel{*this, "fieldLabel", fieldLabelCount};
    forms::ComboBox Combo1{
        *this, "Combo1", {1440, row(0), 3600, 315}, &Frame3, forms::ComboBox::Style::DropDownList};
    forms::CheckBox soggiva{
        *this, "soggiva", {120, row(6), 3000, 300}, &Frame1, "Soggetto titolare di partita iva "};
    forms::CheckBox differ{
        *this, "differ", {3240, row(6), 2400, 300}, &Frame1, "Iva non differibile"};
    forms::CheckBox alle{
        *this, "alle", {120, row(7), 5520, 300}, &Frame1, "Riporta il soggetto nello spesometro"};
    forms::CheckBox indeti{*this,
                           "indeti",
                           {120, row(11), 5520, 300},
                           &Frame2,
                           "Utilizza l'indirizzo secondario nella stampa etichette"};
    forms::CheckBox postael{*this,
                            "postael",
                            {120, row(12), 5520, 300},
                            &Frame2,
                            "Invia i documenti a mezzo posta elettronica"};
    forms::ControlArray<forms::OptionButton> prezz{
        *this, "prezz", 3, forms::acrossFrom({120, row(8), 1780, 300}, 1840), &Frame2};
    forms::Label label2{*this, "label2", {7320, 6900, 4440, 255}};
    forms::HScrollBar HScroll1{*this, "HScroll1", {120, 6900, 7080, 255}};
    forms::Label Label3{*this, "Label3", {120, 7230, 5760, 660}};
    forms::Label Lab1{*this, "Lab1", {6000, 7230, 5760, 255}};
    forms::TextBox nome{*this, "nome", {6000, 7500, 4380, 315}};
    forms::ImageButton b_cerca{*this, "b_cerca", {10440, 7500, 630, 315}, nullptr, "cerca"};
    forms::ImageButton b_lista{*this, "b_lista", {11130, 7500, 630, 315}, nullptr, "lista"};
    // The tax code and VAT number check buttons, beside their boxes.
    forms::ControlArray<forms::ImageButton> b_iva{
        *this, "b_iva", 2,
        [](int i) {
            return forms::Rect{3600, row(4 + i), 900, 300};
        },
        &Frame1};
    forms::ImageButton b_copia{*this, "b_copia", {120, row(1), 1380, 300}, &Frame2, "copia"};
    forms::ControlArray<forms::ImageButton> b_chk{*this, "b_chk", 2,
                                                  [](int) {
                                                      return forms::Rect{5760, row(4), 300, 300};
                                                  },
                                                  &Frame3};
    forms::Label controll{*this, "controll", {6180, row(4) + 45, 5340, 270}, &Frame3};
    // Twelve places along the bottom edge; store and cancel, shown only while editing, take
    // the last two.
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 14, [](int i) {
            static constexpr int place[14] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 8, 9, 10, 11};
            return forms::Rect{120 + place[i] * 970, 8010, 955, 375};
        }};
    forms::ProgressBar srtval{*this, "srtval", {260, 8040, 11400, 300}};
    forms::Label xx_versione{*this, "xx_versione", {10200, row(3) + 45, 1320, 270}, &Frame3};

    // --- Procedures other windows and tests use ---
    void caricafornitore();
    void nome_search();
    // Shows the supplier picked in the selection list.
    void mostraScelto();
    // Copies the supplier shown into the customers (after the question of command 13).
    void fortocli();
    Modo modo() const { return window_.modo; }
    long posizione() const { return window_.position; }
    long recordcorrente() const { return window_.recordNumber; }
    const amb::records::RecFornitore& recfornitore() const { return window_.record; }
    int controlloesistenza() const { return existence_.value; }

private:
    void Form_Load();
    void Form_Activate();
    void caricatabfor();
    void visfornitore();
    void setfornitore();
    void controllaposizione();
    void mostrabottoni();
    void nascondibottoni(bool mostraconferma);
    void bottone_Click(int index);
    void nuovofornitore();
    void duplicafornitore();
    void memorizzafornitore();
    void annullafornitore();
    void creacontofor();
    void caricacodiciiva();
    void eliminafornitore();
    void schedaconto();
    void copiaInClienti();
    void text2_KeyPress(int index, int& keyAscii);
    void text2_LostFocus(int index);
    void b_copia_Click();
    void b_iva_Click(int index);
    void b_chk_Click();
    void returnToBrowsing();

    Program& program_;
    // The browsing, search, store, delete and recover of the suppliers; the supplier shown.
    amb::masters::MasterWindow<amb::archives::SupplierMaster> window_;
    SupplierTables tables_;
    bool ricevute_ = false;  // "=FTR": received invoices (supplier card)
    bool pagamenti_ = false; // "=PAG": payments (invoice list)
    bool piano_ = false;     // "=PIA": chart of accounts (ledger card)
    amb::masters::ExistenceCheck existence_{b_chk, controll, 2, "dei fornitori"};
};

} // namespace ambfor
