#pragma once
// The telematic file viewer `ambivav` "Verifica file telematico": a file of the communication
// chosen in the desktop's open dialog, listed record by record (Rec, Tipo, Posiz, Dati) by
// leggifiletelematico. Shown modeless over the main window, which stays usable; each opening
// asks for the file again. Closed by its button or its close box, it shows the main window.
//
//     program.ambivav().apri();   // the open dialog; cancelled, nothing is shown

#include "platform/forms/forms.h"

#include <string>

namespace ambdope {

class Program;

class Ambivav : public forms::Form
{
public:
    explicit Ambivav(Program& program);

    // Asks for the file and shows it; a cancelled choice shows nothing.
    void apri();
    // The file shown.
    const std::string& file() const { return file_; }

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {180, 420, 14475, 6375}};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};
    // Only bottone(10), the close button, exists on the window.
    forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 11, [](int) {
        return forms::Rect{13440, 8010, 1245, 375};
    }};

private:
    void Form_Load();
    void leggifiletelematico();

    Program& program_;
    std::string file_;
};

} // namespace ambdope
