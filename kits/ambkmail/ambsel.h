#pragma once
// The layout choice list "Seleziona prospetto da importare": the stored layouts, one a row;
// a click on a layout answers its number to the editor, which copies its text; the exit
// button or the close box answers 0.

#include "platform/forms/forms.h"

namespace ambkmail {

class Program;

class Ambsel : public forms::Form
{
public:
    explicit Ambsel(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 9000, 8550}};
    forms::Label Label1{
        *this, "Label1", {240, 120, 8500, 495}, nullptr,
        "Clic sulla griglia per selezionare il prospetto da importare oppure clic sul bottone "
        "'esci' per non importare alcun prospetto"};
    forms::FlexGrid elenco{*this, "elenco", {240, 720, 8500, 7125}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 1, [](int) { return forms::Rect{7540, 8010, 1200, 375}; }};

    void caricaprospetti();

private:
    void Form_Load();
    void elenco_Click();
    // Answers the editor and closes the list.
    void rispondi(int numero);

    Program& program_;
};

} // namespace ambkmail
