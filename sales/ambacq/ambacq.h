#pragma once
// The start window `ambacq` ("Carico di magazzino"): the supplier of the receipt, walked by the
// scroll bar over the name index, found by the start of its name or picked in the supplier
// list, shown with its offices, bank, payment term, accounts and price list; the price list
// may be changed before "Continua" hands the supplier to the rows window.

#include "common/records/supplier.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace ambacq {

class Program;

// `prezz` options of the price list.
inline constexpr int prezzoVendita1 = 0;
inline constexpr int prezzoVendita2 = 1;
inline constexpr int prezzoAcquisto = 2;

class Ambacq : public forms::Form
{
public:
    static constexpr int caselle = 36;

    explicit Ambacq(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 12000, 8550}};
    forms::Frame Frame1{
        *this, "Frame1", {120, 60, 5760, 4380}, nullptr, "Sede legale e dati fiscali"};
    forms::Frame Frame2{
        *this, "Frame2", {6000, 60, 5880, 4380}, nullptr, "Sede ammistrativa e dati commerciali"};
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", caselle};
    forms::ControlArray<forms::Label> etichetta{*this, "etichetta", 18};
    forms::ComboBox Combo1{
        *this, "Combo1", {1560, 1620, 4200, 315}, &Frame2, forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::OptionButton> prezz{
        *this, "prezz", 3,
        [](int i) {
            static constexpr forms::Rect r[3] = {
                {1560, 3270, 2000, 300}, {3600, 3270, 2160, 300}, {1560, 3600, 2000, 300}};
            return r[i];
        },
        &Frame2};
    forms::CheckBox Check1{*this,
                           "Check1",
                           {120, 3930, 5640, 300},
                           &Frame2,
                           "Riporta il soggetto nella Comunicazione operazioni iva"};
    forms::Label label2{*this, "label2", {120, 4560, 5760, 255}};
    forms::HScrollBar HScroll1{*this, "HScroll1", {120, 4920, 11760, 255}};
    forms::Label Label3{*this, "Label3", {120, 5280, 5760, 900}};
    forms::Label Lab1{*this, "Lab1", {6000, 5280, 5760, 255}};
    forms::TextBox nome{*this, "nome", {6000, 5580, 4380, 315}};
    forms::ImageButton b_cerca{*this, "b_cerca", {10440, 5580, 630, 315}, nullptr, "Cerca"};
    forms::ImageButton b_lista{*this, "b_lista", {11130, 5580, 630, 315}, nullptr, "Lista"};
    forms::ImageButton b_ins{*this, "b_ins", {9420, 8010, 1200, 375}, nullptr, "Continua"};
    forms::ImageButton b_fine{*this, "b_fine", {10680, 8010, 1200, 375}, nullptr, "Fine lavoro"};

    // The supplier shown (record number, 0 for none) and its record.
    long numfornitore() const { return numfornitore_; }
    const amb::records::RecFornitore& fornitore() const { return fornitore_; }
    // The price-list option chosen (prezzoVendita1, prezzoVendita2 or prezzoAcquisto).
    int prezzoscelto() const;
    // The name search of `nome` (Enter, "Cerca"), or with `scelto` the supplier picked in the
    // list.
    void cercanome(long scelto = 0);

private:
    void Form_Load();
    void Form_Activate();
    void HScroll1_Change();
    void b_ins_Click();
    // The supplier at `posizione_` of the name index (every box empty for 0).
    void cercafornitore();
    void mostrafornitore();
    void caricatabelle();

    Program& program_;
    long posizione_ = 0;
    long numfornitore_ = 0;
    amb::records::RecFornitore fornitore_;
};

} // namespace ambacq
