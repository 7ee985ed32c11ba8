#pragma once
// The software update window: installs the downloaded program packages of the install root
// over the program files, each only after its signature has been verified.

#include <vector>

#include "platform/forms/forms.h"
#include "shell/ambrelo/software_update.h"

namespace ambrelo {

class Program;

class Zulagg2 : public forms::Form
{
public:
    explicit Zulagg2(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Frame pan{*this, "pan", {240, 420, 14475, 6435}};
    forms::Label controll{*this,
                          "controll",
                          {240, 360, 14055, 255},
                          &pan,
                          "Questa funzione rende eseguibili gli aggiornamenti scaricati da "
                          "Internet."};
    forms::ControlArray<forms::Label> Label1{*this, "Label1", 2,
                                             [](int) {
                                                 return forms::Rect{180, 1020, 14055, 255};
                                             },
                                             &pan};
    forms::ListBox List1{*this, "List1", {180, 1440, 14055, 4545}, &pan};
    forms::CheckBox cancella{*this,
                             "cancella",
                             {180, 7560, 7875, 195},
                             nullptr,
                             "Elimina i files temporanei scaricati da Internet al termine "
                             "dell'aggiornamento di Ambrelo"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 2, [](int i) {
            return i == 1 ? forms::Rect{12360, 8010, 1155, 375}
                          : forms::Rect{13560, 8010, 1155, 375};
        }};
    forms::Label xx_versione{*this, "xx_versione", {13740, 60, 975, 255}, nullptr, "Dez. U.15.1"};

    // The packages found by the last search.
    const std::vector<FoundPackage>& found() const { return found_; }

private:
    void Form_Load();
    void bottone_Click(int index);
    // False when the install root cannot be listed, said naming it.
    bool cercapacchetti();
    void installapacchetti();
    void log(const std::string& line);

    Program& program_;
    std::vector<FoundPackage> found_;
    bool closing_ = false;
};

} // namespace ambrelo
