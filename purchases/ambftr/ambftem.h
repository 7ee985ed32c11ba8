#pragma once
// The supplier header `ambftem` ("Selezione fornitore", "Modifica fornitore"): the step from
// the register to the record editor. The supplier is found by scrolling, by the start of its
// name or from the pick list, and shown with its registry and accounting data; every box is
// for display only. Continue hands the supplier to the editor.

#include "common/records/supplier.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <string>

namespace ambftr {

class Program;

class Ambftem : public forms::Form
{
public:
    explicit Ambftem(Program& program);

    static constexpr int campi = 42;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Frame Frame1{
        *this, "Frame1", {120, 60, 7200, 3540}, nullptr, "Sede legale e dati fiscali"};
    forms::Frame Frame2{
        *this, "Frame2", {7440, 60, 7260, 3540}, nullptr, "Sede ammistrativa e dati commerciali"};
    forms::Frame Frame3{*this, "Frame3", {120, 3720, 14580, 1920}, nullptr, "Dati contabili"};
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", campi};
    forms::ControlArray<forms::Label> etichetta{*this, "etichetta", 16};
    forms::ComboBox Combo1{
        *this, "Combo1", {1680, 300, 5400, 315}, &Frame3, forms::ComboBox::Style::DropDownList};
    forms::Label label2{*this, "label2", {120, 5760, 7200, 255}};
    forms::HScrollBar HScroll1{*this, "HScroll1", {120, 6120, 14580, 255}};
    forms::Label Label3{*this, "Label3", {120, 6540, 7200, 660}};
    forms::Label Lab1{*this, "Lab1", {7440, 6540, 5400, 255}};
    forms::TextBox nome{*this, "nome", {7440, 7440, 5700, 315}};
    forms::ImageButton b_cerca{*this, "b_cerca", {13260, 7440, 630, 315}, nullptr, "cerca"};
    forms::ImageButton b_lista{*this, "b_lista", {13980, 7440, 630, 315}, nullptr, "lista"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 2, [](int i) {
            return forms::Rect{i == 0 ? 120 : 13320, 8010, 1245, 375};
        }};

    // Shows the window for its caller (`modifica` 0 the register, 1 the editor): the caption
    // is set when the window is made.
    void mostra();
    // The supplier at the index position, and its record number (0 none shown yet).
    long posizione() const { return posizione_; }
    long fornitoreCorrente() const { return corrente_; }

private:
    void Form_Load();
    void Form_Activate();
    void mostracli();
    void mostraforftr(const amb::records::RecFornitore& f);
    void HScroll1_Change();
    // The name search of `nome`, or with `scelto` the supplier picked in the list.
    void cercanome(long scelto = 0);
    void bottone_Click(int index);

    Program& program_;
    long posizione_ = 1;
    long corrente_ = 0;
    bool eliminato_ = false;
    bool caricato_ = false;
};

} // namespace ambftr
