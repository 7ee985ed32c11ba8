#pragma once
// The VAT register window `ambivax` ("Stampa registro iva vendite" / "... acquisti"): the sales
// or purchase register (`tiporegistro`, set by the main window's buttons 1 and 2) of a period
// for every VAT register or one, with the carry-forward from a third date, printed or made
// into `registroiva.pdf` with its pages numbered as register pages. Every activation reads the
// code tables' descriptions, the heading lines `ambrelo.itv` and the PDF folder again, resets
// the dates to the working year and computes.

#include "common/report/report_window.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "tax/ambiva/vat_register.h"

namespace ambiva {

class Program;

// `bottone` indexes of the register windows.
inline constexpr int bottoneRegistroEsci = 0;
inline constexpr int bottoneRegistroPdf = 1;
inline constexpr int bottoneRegistroStampa = 2;
inline constexpr int bottoneRegistroStampante = 3;
inline constexpr int bottoneRegistroCalcola = 4;

class Ambivax : public amb::report::ReportWindow
{
public:
    explicit Ambivax(Program& program);

    forms::ComboBox Combo1{*this, "Combo1", {300, 6960, 2895, 315}, nullptr,
                           forms::ComboBox::Style::DropDownList};
    forms::CheckBox indi{*this, "indi", {300, 7380, 4800, 195}, nullptr,
                         "Stampa indirizzo completo anagrafiche (x professionisti)"};
    forms::ControlArray<forms::OptionButton> proto{
        *this, "proto", 2, [](int i) { return forms::Rect{300 + i * 2500, 7680, i == 0 ? 2400 : 2700, 195}; }};
    forms::CheckBox numera{*this, "numera", {5520, 7020, 3300, 195}, nullptr,
                           "Numera le pagine a partire dal  numero:"};
    forms::ControlArray<forms::TextBox> Text{
        *this, "Text", 2, [](int i) { return forms::Rect{8880 + i * 840, 6960, 660, 285}; }};
    forms::Label Label2{*this, "Label2", {11160, 7020, 1935, 195}, nullptr, "Dalla data"};
    // 0 "Alla data", 1 "Riporto calcolato dal", 2 the "/" between the page boxes.
    forms::ControlArray<forms::Label> Label3{
        *this, "Label3", 3, [](int i) {
            return i == 2 ? forms::Rect{9570, 7020, 120, 195}
                          : forms::Rect{11160, 7320 + i * 300, 1935, 195};
        }};
    // 0 the first date listed, 1 the last, 2 the first date carried forward.
    forms::ControlArray<forms::DatePicker> text1{*this, "text1", 3,
                                                 forms::downFrom({13140, 6960, 1515, 285}, 300)};

    void elabora() override;
    void stampa(int modo) override;

    // The last computation.
    const Registro& registro() const { return registro_; }
    TipoRegistro tipo() const { return tipo_; }

protected:
    PrintSpec printSpec() const override;

private:
    void Form_Load();
    void Form_Activate();
    void leggetabreg();
    void numera_Click();

    Program& program_;
    TipoRegistro tipo_ = TipoRegistro::Vendite;
    Descrizioni descrizioni_;
    Registro registro_;
};

} // namespace ambiva
