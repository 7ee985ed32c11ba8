#pragma once
// The header window `ambftem` ("Selezione cliente"): the customer of a new invoice or credit
// note is picked here (browse bar, name search or the selection list), and the header of the
// open document is shown and edited: shipping data of an invoice, VAT regimes and case
// description of a fee note, the customer's accounting data. What the boxes hold is kept in
// the open document's header values as the user types.

#include "common/records/customer.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/form.h"

#include <array>
#include <string>

namespace ambfte {

class Program;

// The caller code of this window for the selection list.
inline constexpr int16_t codiceAmbftem = 7;

// The three lower frames, one visible at a time.
enum class FrameTestata : int { Spedizione = 0, Parcella = 1, Contabili = 2 };

class Ambftem : public forms::Form
{
public:
    explicit Ambftem(Program& program);

    static constexpr int campiCliente = 42;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 12000, 8550}};
    forms::Frame Frame1{
        *this, "Frame1", {120, 60, 5760, 3420}, nullptr, "Sede legale e dati fiscali"};
    forms::Frame Frame2{*this,
                        "Frame2",
                        {6000, 60, 5880, 3420},
                        nullptr,
                        "Sede ammistrativa e dati commerciali"};
    // The lower frames: shipping, fee note, accounting.
    forms::ControlArray<forms::Frame> Frame3{*this, "Frame3", 3, [](int) {
        return forms::Rect{120, 3540, 11760, 2460};
    }};
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", campiCliente};
    forms::ControlArray<forms::Label> etichetta{*this, "etichetta", 30};
    forms::TextBox Text{*this, "Text", {0, 0, 100, 100}};
    forms::ComboBox Combo4{*this, "Combo4", {3240, 2700, 2400, 315}, &Frame2,
                           forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo3{*this, "Combo3", {1680, 300, 4200, 315}, nullptr,
                           forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo2{*this, "Combo2", {1680, 700, 4200, 315}, nullptr,
                           forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::TextBox> Text3{*this, "Text3", 6};
    forms::DatePicker text5{*this, "text5", {9720, 300, 1800, 300}};
    forms::ControlArray<forms::OptionButton> sped{*this, "sped", 3};
    forms::ComboBox ivaant{*this, "ivaant", {2400, 300, 3360, 315}, nullptr,
                           forms::ComboBox::Style::DropDownList};
    forms::ComboBox ivaspe{*this, "ivaspe", {2400, 700, 3360, 315}, nullptr,
                           forms::ComboBox::Style::DropDownList};
    forms::ComboBox ivaono{*this, "ivaono", {2400, 1100, 3360, 315}, nullptr,
                           forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::TextBox> Text4{*this, "Text4", 4};
    forms::ComboBox Combo1{*this, "Combo1", {1680, 300, 4200, 315}, nullptr,
                           forms::ComboBox::Style::DropDownList};
    forms::Label label2{*this, "label2", {120, 6060, 5760, 255}};
    forms::HScrollBar HScroll1{*this, "HScroll1", {120, 6360, 11760, 255}};
    forms::Label Label3{*this, "Label3", {120, 6720, 5760, 660}};
    forms::Label Lab1{*this, "Lab1", {6000, 6720, 5760, 255}};
    forms::TextBox nome{*this, "nome", {6000, 7000, 4380, 315}};
    forms::ImageButton b_cerca{*this, "b_cerca", {10440, 7000, 630, 315}, nullptr, "cerca"};
    forms::ImageButton b_lista{*this, "b_lista", {11130, 7000, 630, 315}, nullptr, "lista"};
    forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 2, [](int i) {
        return forms::Rect{i == 0 ? 120 : 10680, 7800, 1200, 375};
    }};

    // Shows the customer at index position `posindice`.
    void mostracli();
    // Copies the customer record into the boxes.
    void viscli(const amb::records::RecCliente& cliente);
    // Fills the boxes from the open document's header values (after a stored document was
    // read back).
    void mostratestata();
    // The name search of `nome` (Enter, "Cerca"), or with `scelto` the customer picked in the
    // list.
    void nome_search(long scelto = 0);
    // Shows the window for the document of the record editor (`dallEditor`, its header
    // command) or for a new one of the browser: "Esci" and the close box go back to the window
    // that opened it, the editor only hiding this one.
    void apri(bool dallEditor);
    FrameTestata frameVisibile() const { return frame_; }
    long posindice() const { return posindice_; }
    long clientecorrente() const { return clientecorrente_; }

private:
    void Form_Load();
    void Form_Activate();
    void caricatabtestata();
    void HScroll1_Change();
    void bottone_Click(int index);
    void esci();
    void Text3_Change(int index);
    void mostraframe(FrameTestata f);
    void impostaClienti();

    Program& program_;
    long posindice_ = 0;
    long clientecorrente_ = 0;
    int caricamento_ = 0;
    FrameTestata frame_ = FrameTestata::Contabili;
    bool dallEditor_ = false;
};

} // namespace ambfte
