#pragma once
// The link between the counter-sale program and a fiscal cash register
// ("Collegamento a registratore di cassa"): the 100 lines of `ambrelo.cas` in the company
// folder (port, window style, data file, driver command line, departments, record layout,
// head and tail records, closing codes, switches and function barcodes), with presets for
// five register models.

#include "shell/settings/table_form.h"

#include <array>

namespace amb::settings {

class Zultcas : public SettingsForm
{
public:
    explicit Zultcas(Context& context);

    forms::Frame Frame1{
        *this, "Frame1", {120, 360, 14655, 7530}, nullptr, "Collegamento a registratore di cassa"};
    forms::ControlArray<forms::OptionButton> porta;
    forms::Frame Frame2{*this, "Frame2", {120, 240, 4000, 1000}, &Frame1, ""};
    forms::ControlArray<forms::OptionButton> flag;
    forms::ControlArray<forms::TextBox> Text1;
    forms::ControlArray<forms::ComboBox> Combo1;
    forms::CheckBox capo{
        *this, "capo", {9600, 5900, 4800, 255}, &Frame1, "Imposta automaticam. quantità = 1"};
    forms::CheckBox barre{
        *this, "barre", {9600, 6200, 4800, 255}, &Frame1, "Utilizza lettore codici a barre"};
    forms::CheckBox prezzi{
        *this, "prezzi", {9600, 6500, 4800, 255}, &Frame1, "Utilizza prezzi * 100"};
    forms::ControlArray<forms::TextBox> Text2;
    // The captions of the boxes and of their groups inside the frame, and of the register
    // models' list under it.
    forms::ControlArray<forms::Label> etichetta{*this, "etichetta", 40};
    forms::Label Label1{*this, "Label1", {120, 8070, 2200, 255}};

    static constexpr int fileLines = 100;
    // The model names of Combo1(6), in list order.
    static const std::array<const char*, 5> modelli;
    // The 100 lines as held (index 1 .. 100).
    const std::array<std::string, fileLines + 1>& voci() const { return voci_; }

private:
    void Form_Load();
    void leggicassa();
    bool scrivicassa();
    void modellocassa();
    bool conferma() override;
    void otherButton(int index) override;
    std::string casPath() const;
    // The port digit "1" .. "4" of the selected COM button, "0" when none is selected.
    std::string portDigit() const;

    std::array<std::string, fileLines + 1> voci_;
};

} // namespace amb::settings
