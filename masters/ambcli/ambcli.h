#pragma once
// The customer window `ambcli`: one customer at a time in name-index order, the search box,
// the command row and the editing layout (store and cancel only).

#include "common/records/customer.h"
#include "masters/ambcli/code_tables.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <string>

namespace ambcli {

class Program;

// Values of `modo`.
enum class Modo : int {
    Browsing = 0,
    New = 1,
    Modify = 2,
    Entering = 99,
    Loading = 999,
};

class Ambcli : public forms::Form
{
public:
    explicit Ambcli(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 11940, 8550}};
    forms::Frame Frame1{
        *this, "Frame1", {120, 120, 5700, 3900}, nullptr, "Sede legale e dati fiscali"};
    forms::Frame Frame2{
        *this, "Frame2", {5940, 120, 5880, 3900}, nullptr, "Sede ammistrativa e dati commerciali"};
    forms::Frame Frame3{*this, "Frame3", {120, 4080, 11700, 2700}, nullptr, "Dati contabili"};
    forms::ControlArray<forms::TextBox> Text2{
        *this, "Text2", 44, [](int i) {
            return forms::Rect{240 + (i / 11) * 2900, 360 + (i % 11) * 330, 2700, 300};
        }};
    forms::ComboBox Combo1{
        *this, "Combo1", {240, 6000, 3000, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo2{
        *this, "Combo2", {3360, 6000, 2400, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo3{
        *this, "Combo3", {5880, 6000, 3600, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo4{
        *this, "Combo4", {9600, 6000, 2100, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::CheckBox pa{*this, "pa", {240, 6360, 1800, 255}, nullptr, "Pubblica amministrazione"};
    forms::CheckBox differ{
        *this, "differ", {2100, 6360, 1800, 255}, nullptr, "Iva non differibile"};
    forms::CheckBox soggiva{
        *this, "soggiva", {3960, 6360, 2400, 255}, nullptr, "Soggetto titolare di partita iva "};
    forms::CheckBox alle{
        *this, "alle", {6420, 6360, 2700, 255}, nullptr, "Riporta il soggetto nello spesometro"};
    forms::CheckBox consumatore{
        *this, "consumatore", {9180, 6360, 2500, 255}, nullptr, "Consumatore finale: regione"};
    forms::CheckBox riba{*this, "riba", {240, 6630, 1800, 255}, nullptr, "Emissione RIBA"};
    forms::CheckBox indrib{*this,
                           "indrib",
                           {2100, 6630, 3000, 255},
                           nullptr,
                           "Utilizza indirizzo secondario nelle RIBA"};
    forms::CheckBox postael{*this,
                            "postael",
                            {5160, 6630, 3300, 255},
                            nullptr,
                            "Invia i documenti a mezzo posta elettronica"};
    forms::CheckBox indeti{*this,
                           "indeti",
                           {8520, 6630, 3300, 255},
                           nullptr,
                           "Utilizza l'indirizzo secondario nella stampa etichette"};
    forms::ControlArray<forms::OptionButton> prezz{
        *this, "prezz", 2, [](int i) {
            return forms::Rect{240 + i * 600, 6900, 500, 255};
        }};
    forms::Label label2{*this, "label2", {240, 6900, 6000, 255}};
    forms::HScrollBar HScroll1{*this, "HScroll1", {120, 7100, 11700, 255}};
    forms::Label Label3{*this, "Label3", {120, 7380, 5700, 500}};
    forms::Label Lab1{*this, "Lab1", {5940, 7380, 3000, 255}};
    forms::TextBox nome{*this, "nome", {5940, 7640, 4500, 315}};
    forms::ImageButton b_cerca{*this, "b_cerca", {10500, 7640, 400, 315}, nullptr, "cerca"};
    forms::ImageButton b_lista{*this, "b_lista", {10950, 7640, 400, 315}, nullptr, "lista"};
    forms::ControlArray<forms::ImageButton> b_iva{
        *this, "b_iva", 2, [](int i) {
            return forms::Rect{4800, 270 + i * 330, 400, 300};
        }};
    forms::ImageButton b_copia{*this, "b_copia", {5400, 270, 400, 300}, nullptr, "copia"};
    forms::ControlArray<forms::ImageButton> b_chk{*this, "b_chk", 2, [](int) {
                                                      return forms::Rect{9000, 6900, 300, 255};
                                                  }};
    forms::Label controll{*this, "controll", {9360, 6900, 2400, 255}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 14, [](int i) {
            return forms::Rect{120 + i * 830, 8010, 800, 375};
        }};
    forms::ProgressBar srtval{*this, "srtval", {260, 8040, 11400, 300}};

    // --- Procedures other windows and tests use ---
    void caricacliente();
    void nome_search();
    Modo modo() const { return modo_; }
    long posizione() const { return posizione_; }
    long numcli() const { return numcli_; }
    const amb::records::RecCliente& reccliente() const { return reccliente_; }
    const CustomerTables& tables() const { return tables_; }
    int controlloesistenza() const { return controlloesistenza_; }

private:
    void Form_Load();
    void Form_Activate();
    void caricatabcli();
    void viscliente();
    void setcliente();
    void HScroll1_Change();
    void controllaposizione();
    void mostrabottoni();
    void nascondibottoni(bool mostraconferma);
    void bottone_Click(int index);
    void nuovocliente();
    void duplicacliente();
    void memorizzacliente();
    void annullacliente();
    void caricacodiciiva();
    void eliminacliente();
    void riordinaarchivio();
    void schedaconto();
    void text2_KeyPress(int index, int& keyAscii);
    void text2_LostFocus(int index);
    void b_copia_Click();
    void b_iva_Click(int index);
    void b_chk_Click();
    void showExistenceSwitch();
    void Combo4_Click();
    void returnToBrowsing();
    void ordinaindice();
    forms::MsgResult message(const std::string& text, forms::MsgStyle style,
                             const std::string& title);

    Program& program_;
    Modo modo_ = Modo::Loading;
    long posizione_ = 0;
    long numcli_ = 0;
    amb::records::RecCliente reccliente_;
    CustomerTables tables_;
    InstalledPrograms installed_;
    int controlloesistenza_ = 0;
    bool bloccovettore_ = false;
};

} // namespace ambcli
