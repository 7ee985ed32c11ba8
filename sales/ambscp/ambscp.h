#pragma once
// The customer window `ambscp` ("Gestione prestazioni clienti"): the program's main window. The
// user finds a customer (scroll bar in name order, name search or the selection list) and opens
// the services table or the customer's sheet.

#include "common/docedit/header_filling.h"
#include "common/records/customer.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace ambscp {

class Program;

// The buttons of `bottone`: end, services table, the customer's sheet.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneTabella = 1;
inline constexpr int bottoneScheda = 2;

class Ambscp : public forms::Form
{
public:
    explicit Ambscp(Program& program);

    static constexpr int campiCliente = 42;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Frame Frame1{
        *this, "Frame1", {120, 60, 7200, 3420}, nullptr, "Sede legale e dati fiscali"};
    forms::Frame Frame2{
        *this, "Frame2", {7440, 60, 7350, 3420}, nullptr, "Sede ammistrativa e dati commerciali"};
    forms::Frame Frame3{*this, "Frame3", {120, 3540, 14670, 1400}, nullptr, "Dati contabili"};
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", campiCliente, campoCliente};
    forms::ControlArray<forms::Label> Label1{*this, "Label1", amb::docedit::etichetteCliente,
                                             amb::docedit::posizioneEtichettaCliente};
    forms::ControlArray<forms::Label> Label4{*this, "Label4", 6, etichettaContabile};
    forms::ComboBox Combo1{
        *this, "Combo1", {1800, 3840, 4400, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::Label label2{*this, "label2", {120, 2680, 6960, 255}, &Frame1};
    forms::HScrollBar HScroll1{*this, "HScroll1", {120, 6400, 14670, 255}};
    forms::Label Label3{*this, "Label3", {120, 6900, 7200, 660}};
    forms::Label Lab1{*this, "Lab1", {7440, 7140, 5000, 255}};
    forms::TextBox nome{*this, "nome", {7440, 7440, 5900, 315}};
    forms::ImageButton b_cerca{*this, "b_cerca", {13400, 7440, 630, 315}, nullptr, "Cerca"};
    forms::ImageButton b_lista{*this, "b_lista", {14100, 7440, 630, 315}, nullptr, "Lista"};
    forms::Label xx_versione{*this, "xx_versione", {4200, 8070, 1800, 255}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 3, [](int i) {
            static constexpr int left[3] = {13440, 120, 11880};
            return forms::Rect{left[i], 8010, i == 0 ? 1245 : 1485, 375};
        }};

    // Shows the customer at the name-index position (cercacliente).
    void cercacliente();
    // The name search of `nome` (Enter, "Cerca"), or with `scelto` the customer picked in the
    // list.
    void cercanome(long scelto = 0);
    long posizione() const { return posizione_; }
    long clienteattuale() const { return clienteattuale_; }
    // The customer shown, as read for `clienteattuale()` (empty without one).
    const amb::records::RecCliente& cliente() const { return cliente_; }

private:
    static forms::Rect campoCliente(int i);
    static forms::Rect etichettaContabile(int i);
    void Form_Load();
    void Form_Activate();
    void HScroll1_Change();
    void mostracliente();
    void bottone_Click(int index);

    Program& program_;
    amb::records::RecCliente cliente_;
    long posizione_ = 0;
    long clienteattuale_ = 0;
};

} // namespace ambscp
