#pragma once
// The customer window `ambemp` ("Emissione parcella"): the program's main window, where every
// document begins and ends. The user finds a customer (scroll bar in name order, name search or
// the selection list), chooses the VAT regimes of advances, expenses and fees, describes the
// engagement in up to four lines and presses a kind button: fee note, proforma or credit note.

#include "common/archives/code_tables.h"
#include "common/docedit/header_filling.h"
#include "common/records/customer.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/typed_work.h"

#include <cstdint>
#include <string>

namespace ambemp {

class Program;

// The caller code of this window for the selection list.
inline constexpr int16_t codiceAmbemp = 5;

// The buttons of `bottone`, left to right: fee note, proforma, credit note, then the exit.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneParcella = 1;
inline constexpr int bottoneNotaCredito = 2;
inline constexpr int bottoneProforma = 3;

// The VAT regimes offered: codes 1 .. 12.
inline constexpr int regimiOfferti = 12;

// The entry of a VAT code in the lists of the expenses' and fees' regimes: "Iva " and the rate,
// then the withholding, integrative and pension-fund rates that are not 0, each with "%"
// ("Iva 22% - R.A.20% - C.P.4%").
std::string voceRegime(const amb::archives::VatCodeIssued& codice);

class Ambemp : public forms::Form
{
public:
    explicit Ambemp(Program& program);

    static constexpr int campiCliente = 22;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Frame Frame1{
        *this, "Frame1", {120, 60, 7200, 3420}, nullptr, "Sede legale e dati fiscali"};
    forms::Frame Frame2{
        *this, "Frame2", {7440, 60, 7350, 3420}, nullptr, "Sede ammistrativa e dati commerciali"};
    forms::Frame Frame3{
        *this, "Frame3", {120, 3540, 14670, 2340}, nullptr, "Dati inerenti la fatturazione"};
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", campiCliente,
                                              amb::docedit::posizioneCampoCliente};
    forms::ControlArray<forms::Label> Label1{*this, "Label1", amb::docedit::etichetteCliente,
                                             amb::docedit::posizioneEtichettaCliente};
    forms::ControlArray<forms::Label> Label4{*this,
                                             "Label4",
                                             {{120, 330, 2200, 255},
                                              {120, 730, 2200, 255},
                                              {120, 1130, 2200, 255},
                                              {7000, 330, 1800, 255}},
                                             &Frame3};
    forms::Label label2{*this, "label2", {120, 2680, 6960, 255}, &Frame1};
    forms::ComboBox ivaant{
        *this, "ivaant", {2400, 300, 4400, 315}, &Frame3, forms::ComboBox::Style::DropDownList};
    forms::ComboBox ivaspe{
        *this, "ivaspe", {2400, 700, 4400, 315}, &Frame3, forms::ComboBox::Style::DropDownList};
    forms::ComboBox ivaono{
        *this, "ivaono", {2400, 1100, 4400, 315}, &Frame3, forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::TextBox> Text3{
        *this, "Text3", 4,
        [](int i) {
            return forms::Rect{8900, 300 + i * 400, 5640, 315};
        },
        &Frame3};
    forms::Label Label3{*this, "Label3", {120, 5980, 7200, 660}};
    forms::Label Lab1{*this, "Lab1", {7440, 5980, 5000, 255}};
    forms::TextBox nome{*this, "nome", {7440, 6280, 5900, 315}};
    forms::ImageButton b_cerca{*this, "b_cerca", {13400, 6280, 630, 315}, nullptr, "Cerca"};
    forms::ImageButton b_lista{*this, "b_lista", {14100, 6280, 630, 315}, nullptr, "Lista"};
    forms::HScrollBar HScroll1{*this, "HScroll1", {120, 6760, 14670, 255}};
    forms::Label xx_versione{*this, "xx_versione", {4200, 7640, 1800, 255}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 4, [](int i) {
            static constexpr int left[4] = {13440, 120, 2760, 1440};
            return forms::Rect{left[i], 7560, 1200, 375};
        }};

    // Shows the customer at the name-index position (cercacliente).
    void cercacliente();
    // The name search of `nome` (Enter, "Cerca"), or with `scelto` the customer picked in the
    // list.
    void cercanome(long scelto = 0);
    long posizione() const { return posizione_; }
    long clienteattuale() const { return clienteattuale_; }
    const amb::records::RecCliente& cliente() const { return cliente_; }

private:
    void Form_Load();
    void Form_Activate();
    void caricatabelle();
    void HScroll1_Change();
    void bottone_Click(int index);

    Program& program_;
    // The window's boxes and choices as it set up the next document, and the customer's boxes
    // as the customer was last shown.
    forms::TypedWork impostato_;
    forms::TypedWork cartella_;
    amb::records::RecCliente cliente_;
    long posizione_ = 0;
    long clienteattuale_ = 0;
};

} // namespace ambemp
