#pragma once
// The customer window `ambemf` ("Emissione fatture"): the program's main window, where every
// document begins and ends. The user finds a customer (scroll bar in name order, name search or
// the selection list), reviews the shipping data of the document and presses a kind button:
// invoice, credit note, or invoice to a public administration (shown only for such a customer).

#include "common/records/customer.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/typed_work.h"

#include <array>
#include <cstdint>
#include <string>

namespace ambemf {

class Program;

// The caller code of this window for the selection list.
inline constexpr int16_t codiceAmbemf = 4;

// Kind buttons and the exit of `bottone`.
inline constexpr int bottoneFattura = 0;
inline constexpr int bottoneNotaCredito = 1;
inline constexpr int bottoneFatturaPA = 7;
inline constexpr int bottoneFine = 9;

struct Vettore
{
    std::string nome, riga2, riga3;
};

class Ambemf : public forms::Form
{
public:
    explicit Ambemf(Program& program);

    static constexpr int campiCliente = 22;
    static constexpr int vettoriTabella = 40;
    // The captions of the customer's card and of the shipping boxes.
    static constexpr int etichette = 23;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 12000, 8550}};
    forms::Frame Frame1{
        *this, "Frame1", {120, 60, 5760, 3420}, nullptr, "Sede legale e dati fiscali"};
    forms::Frame Frame2{*this,
                        "Frame2",
                        {6000, 60, 5880, 3420},
                        nullptr,
                        "Sede ammistrativa e dati commerciali"};
    forms::Frame Frame3{*this,
                        "Frame3",
                        {120, 3540, 11760, 2460},
                        nullptr,
                        "Dati inerenti la fatturazione e la spedizione"};
    // The customer's card in the two upper frames, each box under its caption; the shipping
    // boxes in the lower frame, placed by the constructor.
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", campiCliente};
    forms::ControlArray<forms::Label> etichetta{*this, "etichetta", etichette};
    forms::ComboBox Combo1{*this, "Combo1", {1980, 300, 3900, 315}, &Frame3,
                           forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo2{*this, "Combo2", {1980, 630, 3900, 315}, &Frame3,
                           forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo3{*this, "Combo3", {7680, 1620, 3960, 315}, &Frame3,
                           forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::TextBox> Text3{*this, "Text3", 7};
    forms::ControlArray<forms::OptionButton> sped{
        *this, "sped", 3, forms::acrossFrom({1980, 1950, 1500, 300}, 1560), &Frame3};
    forms::Label label2{*this, "label2", {120, 6060, 5760, 255}};
    forms::HScrollBar HScroll1{*this, "HScroll1", {120, 6360, 11760, 255}};
    forms::Label Label3{*this, "Label3", {120, 6720, 5760, 660}};
    forms::Label Lab1{*this, "Lab1", {6000, 6720, 5760, 255}};
    forms::TextBox nome{*this, "nome", {6000, 7000, 4380, 315}};
    forms::ImageButton b_cerca{*this, "b_cerca", {10440, 7000, 630, 315}, nullptr, "cerca"};
    forms::ImageButton b_lista{*this, "b_lista", {11130, 7000, 630, 315}, nullptr, "lista"};
    forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 10, [](int i) {
        static constexpr int left[10] = {120, 1440, 0, 0, 0, 0, 0, 2760, 0, 10680};
        return forms::Rect{left[i], 7800, 1200, 375};
    }};

    // Shows the customer at index position `posizioneindice`.
    void mostracliemf();
    // The name search of `nome` (Enter, "Cerca"), or with `scelto` the customer picked in the
    // list.
    void cercanome(long scelto = 0);
    long posizioneindice() const { return posizioneindice_; }
    long clienteattuale() const { return clienteattuale_; }
    const Vettore& vettore(int n) const { return vettori_[static_cast<size_t>(n)]; }

private:
    void Form_Load();
    void Form_Activate();
    void caricatabelleemf();
    void HScroll1_Change();
    void bottone_Click(int index);

    Program& program_;
    // The window's boxes and choices as it set up the next document, and the customer's boxes
    // as the customer was last shown.
    forms::TypedWork impostato_;
    forms::TypedWork cartella_;
    std::array<Vettore, vettoriTabella + 1> vettori_{};
    amb::records::RecCliente cliente_;
    long posizioneindice_ = 0;
    long clienteattuale_ = 0;
    // 1 while the lists are filled: the carrier choice copies nothing.
    int caricamento_ = 0;
};

} // namespace ambemf
