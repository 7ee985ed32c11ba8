#pragma once
// The takings register's column window `ambivaz` ("Impostazione colonne registro
// corrispettivi"): for each of the sixteen amount columns (sales VAT codes 1 to 8, sales
// exemption codes 1 to 8) whether the register shows it ("Stampa") and whether the simplified
// statement counts it ("Conteggia"), kept in `ambrelo.itc`. Button 1 saves, button 0 goes back
// without saving; either shows the takings register again, the close box the main window.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <array>
#include <string>

namespace ambiva {

class Program;

inline constexpr int bottoneColonneIndietro = 0;
inline constexpr int bottoneColonneSalva = 1;

class Ambivaz : public forms::Form
{
public:
    explicit Ambivaz(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Frame Frame1{*this, "Frame1", {240, 240, 14415, 7500}, nullptr,
                        "Selezione colonne da stampare nel registro dei corrispettivi"};
    // 0, 1 the halves' headings; 2 to 5 and 6 to 9 "Non utilizzabile" in rows 9 to 12.
    forms::ControlArray<forms::Label> Label2;
    // 0 to 7 and 18 to 21 the rate rows, 8 to 15 and 22 to 25 the exemption rows, 16 and 17
    // the explanations, 26 the note under the rows.
    forms::ControlArray<forms::Label> iv;
    // Column j = 1 .. 16 is box j - 1.
    forms::ControlArray<forms::CheckBox> stamp;
    forms::ControlArray<forms::CheckBox> bila;
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 2, [](int i) {
            return i == 0 ? forms::Rect{13440, 8010, 1245, 375} : forms::Rect{11880, 8010, 1485, 375};
        }};

private:
    void Form_Load();
    void caricacolonne();
    // False when the file could not be written: told naming it, and the window stays.
    bool salvacolonne();
    void bottone_Click(int index);

    Program& program_;
};

} // namespace ambiva
