#pragma once
// The company selection window: a grid of the existing companies; a click on a row makes it
// the company in use.

#include <array>
#include <string>

#include "platform/forms/forms.h"

namespace ambrelo {

class Program;

class Zulselazi : public forms::Form
{
public:
    explicit Zulselazi(Program& program);

    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6135}};
    forms::ControlArray<forms::CommandButton> srx{*this, "srx", 3,
                                                  forms::acrossFrom({240, 6570, 1000, 255}, 1000)};
    forms::Label Label1{*this,
                        "Label1",
                        {240, 7100, 12000, 255},
                        nullptr,
                        "Clic sull'azienda da gestire oppure clic sul bottone \"Esci\" per non "
                        "cambiare l'azienda già in uso"};
    forms::ImageButton bottone{*this, "bottone", {13560, 8010, 1155, 375}, nullptr, "Esci"};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Label xx_versione{*this, "xx_versione", {13740, 60, 975, 255}, nullptr, "Dez. U.15.1"};

    std::array<std::string, 1000> lineeaziende{};
    int numerorighe = 0;

    // Light orange: the row of the company in use.
    static constexpr forms::Color inUseColor = 12640511;

private:
    void Form_Load();
    void caricaaziende();
    void elenco_Click();
    void srx_Click(int index);
    void leave();

    Program& program_;
};

} // namespace ambrelo
