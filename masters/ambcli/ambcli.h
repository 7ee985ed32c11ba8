#pragma once
// The customer window `ambcli`: one customer at a time in name-index order, the search box,
// the command row and the editing layout (store and cancel only).

#include "common/masters/master_window.h"
#include "common/masters/office_layout.h"
#include "common/records/customer.h"
#include "masters/ambcli/code_tables.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/vb/error.h"
#include "platform/vb/record_save.h"

#include <functional>
#include <optional>
#include <string>

namespace ambcli {

class Program;
struct CustomerFiles;

using Modo = amb::masters::Modo;

class Ambcli : public forms::Form
{
public:
    explicit Ambcli(Program& program);

    // Controls inside a frame have frame-relative geometry, in the rows the masters share.
    static constexpr int row(int r) { return amb::masters::row(r); }

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 11940, 8550}};
    forms::Frame Frame1{
        *this, "Frame1", {120, 60, 5760, 4650}, nullptr, "Sede legale e dati fiscali"};
    forms::Frame Frame2{
        *this, "Frame2", {6000, 60, 5760, 4650}, nullptr, "Sede ammistrativa e dati commerciali"};
    forms::Frame Frame3{*this, "Frame3", {120, 4770, 11640, 2040}, nullptr, "Dati contabili"};
    // The 44 data boxes and the captions beside them are placed in their frames by the
    // constructor, from one table each.
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", 44};
    static constexpr int fieldLabelCount = 30;
    forms::ControlArray<forms::Label> fieldLabel{*this, "fieldLabel", fieldLabelCount};
    forms::ComboBox Combo1{
        *this, "Combo1", {1440, row(0), 3600, 315}, &Frame3, forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo2{
        *this, "Combo2", {2760, row(9), 2880, 315}, &Frame1, forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo3{
        *this, "Combo3", {120, row(10), 5520, 315}, &Frame1, forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo4{
        *this, "Combo4", {3540, row(7), 2100, 315}, &Frame2, forms::ComboBox::Style::DropDownList};
    forms::CheckBox pa{*this, "pa", {120, row(6), 2700, 300}, &Frame1, "Pubblica amministrazione"};
    forms::CheckBox differ{
        *this, "differ", {3240, row(7), 2400, 300}, &Frame1, "Iva non differibile"};
    forms::CheckBox soggiva{
        *this, "soggiva", {120, row(7), 3000, 300}, &Frame1, "Soggetto titolare di partita iva "};
    forms::CheckBox alle{
        *this, "alle", {120, row(8), 5520, 300}, &Frame1, "Riporta il soggetto nello spesometro"};
    forms::CheckBox consumatore{
        *this, "consumatore", {120, row(9), 2640, 300}, &Frame1, "Consumatore finale: regione"};
    forms::CheckBox riba{*this, "riba", {120, row(3), 1800, 300}, &Frame3, "Emissione RIBA"};
    forms::CheckBox indrib{*this,
                           "indrib",
                           {2040, row(3), 3600, 300},
                           &Frame3,
                           "Utilizza indirizzo secondario nelle RIBA"};
    forms::CheckBox postael{*this,
                            "postael",
                            {5760, row(3), 4200, 300},
                            &Frame3,
                            "Invia i documenti a mezzo posta elettronica"};
    forms::CheckBox indeti{*this,
                           "indeti",
                           {120, row(4), 5400, 300},
                           &Frame3,
                           "Utilizza l'indirizzo secondario nella stampa etichette"};
    forms::ControlArray<forms::OptionButton> prezz{
        *this, "prezz", 2, forms::acrossFrom({1620, row(7), 480, 300}, 540), &Frame2};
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

    // --- Procedures other windows and tests use ---
    void caricacliente();
    void nome_search();
    // Shows the customer picked in the selection list.
    void mostraScelto();
    Modo modo() const { return window_.modo; }
    long posizione() const { return window_.position; }
    long numcli() const { return window_.recordNumber; }
    const amb::records::RecCliente& reccliente() const { return window_.record; }
    const CustomerTables& tables() const { return tables_; }
    int controlloesistenza() const { return existence_.value; }

private:
    void Form_Load();
    void Form_Activate();
    void caricatabcli();
    void viscliente();
    void setcliente();
    void controllaposizione();
    void mostrabottoni();
    void nascondibottoni(bool mostraconferma);
    void bottone_Click(int index);
    void nuovocliente();
    void duplicacliente();
    void memorizzacliente();
    void annullacliente();
    // Creates the shown customer's ledger account when it is missing; a failure is said.
    void accountOf(CustomerFiles& f);
    void caricacodiciiva();
    void eliminacliente();
    void schedaconto();
    void text2_KeyPress(int index, int& keyAscii);
    void text2_LostFocus(int index);
    void b_copia_Click();
    void b_iva_Click(int index);
    void b_chk_Click();
    void Combo4_Click();
    void returnToBrowsing();

    Program& program_;
    // The browsing, search, store, delete and recover of the customers; the customer shown.
    amb::masters::MasterWindow<amb::archives::CustomerMaster> window_;
    CustomerTables tables_;
    InstalledPrograms installed_;
    amb::masters::ExistenceCheck existence_{b_chk, controll, 1, "dei clienti"};
    bool bloccovettore_ = false;
};

} // namespace ambcli
