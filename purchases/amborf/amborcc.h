#pragma once
// The receipt header `amborcc` ("Evasione ordini") of the supplier orders: the supplier whose
// goods arrive, picked by the browse bar, the name search or the selection list (caller code
// 53), shown with its offices and its accounting data ("Dati contabili") for reference only.
// "Continua" hands a live supplier to the choice of rows `amborcr`; the close box goes back to
// the register. Nothing typed here is stored.

#include "common/records/supplier.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace amborf {

class Program;

// The caller code of this window for the selection list.
inline constexpr int codiceAmborcc = 53;
// The boxes: 0 .. 16 the offices, 18 .. 23 bank and IBAN, 24 .. 35 the four accounts.
inline constexpr int caselleFornitore = 36;

class Amborcc : public forms::Form
{
public:
    explicit Amborcc(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 12000, 8550}};
    forms::Frame Frame1{
        *this, "Frame1", {120, 60, 5760, 2520}, nullptr, "Sede legale e dati fiscali"};
    forms::Frame Frame2{
        *this, "Frame2", {6000, 60, 5880, 2520}, nullptr, "Sede ammistrativa e dati commerciali"};
    forms::Frame Frame3{*this, "Frame3", {120, 2640, 11760, 1860}, nullptr, "Dati contabili"};
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", caselleFornitore};
    forms::ControlArray<forms::Label> etichetta{*this, "etichetta", 19};
    forms::ComboBox Combo1{
        *this, "Combo1", {1680, 300, 4020, 315}, &Frame3, forms::ComboBox::Style::DropDownList};
    forms::Label label2{*this, "label2", {120, 4620, 5760, 255}};
    forms::HScrollBar HScroll1{*this, "HScroll1", {120, 5000, 11760, 255}};
    forms::Label Label3{*this, "Label3", {120, 5400, 5760, 900}};
    forms::Label Lab1{*this, "Lab1", {6000, 5400, 5760, 255}};
    forms::TextBox nome{*this, "nome", {6000, 5700, 4380, 315}};
    forms::ImageButton b_cerca{*this, "b_cerca", {10440, 5700, 630, 315}, nullptr, "cerca"};
    forms::ImageButton b_lista{*this, "b_lista", {11130, 5700, 630, 315}, nullptr, "lista"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 2, [](int i) {
            return forms::Rect{i == 0 ? 120 : 10680, 8010, 1200, 375};
        }};

    long posizione() const { return posizione_; }
    long numerofornitore() const { return numero_; }
    // Shows the supplier at index position `p` (nothing shown for 0 or less).
    void cercacliente(long p);
    // The name search of the `nome` box, or with `scelto` the supplier picked in the list.
    void cercanome(long scelto = 0);
    void bottone_Click(int index);

private:
    void Form_Load();
    void Form_Activate();
    void caricatabelle();
    void mostrafornitore();
    void Text2_KeyPress(int index, int& key);

    Program& program_;
    long posizione_ = 0;
    long numero_ = 0;
    amb::records::RecFornitore fornitore_;
    int occupato_ = 0;
};

} // namespace amborf
