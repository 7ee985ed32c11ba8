#pragma once
// The exclusions variant of the settings window `ambivai`, carried by the communication
// program: for entries 1 to 12 of the sales and of the purchase exemption codes of the code
// tables, whether their amounts stay out of the communication (`ambrelo.ils`, read and
// written through common/archives/communication_exclusions.h, which the gathering reads too).
//
//     auto& w = own(std::make_unique<amb::ambivai::Esclusioni>(*this, mainWindow));
//     w.show();    // every showing reads the code tables and the file afresh
//
// Button 9 saves and closes, button 1 and the close box close without saving (the close box
// asking first while ticks were changed). A save that cannot write the file says so naming it,
// and the window stays open with its ticks.

#include "common/archives/communication_exclusions.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/typed_work.h"

namespace amb::program {
class ProgramCore;
}

namespace amb::ambivai {

// `bottone` indexes of the exclusions window.
inline constexpr int esclusioniChiudi = 1;
inline constexpr int esclusioniSalva = 9;
inline constexpr int righeEsclusioni = 12;

class Esclusioni : public forms::Form
{
public:
    Esclusioni(program::ProgramCore& program, forms::Form& opener);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Frame Frame1{*this, "Frame1", {240, 480, 14475, 6315}, nullptr,
                        "Tabella voci da escludere dallo spesometro"};
    forms::ControlArray<forms::Label> Label2;
    forms::ControlArray<forms::Label> esx;
    forms::ControlArray<forms::CheckBox> esente;
    forms::ControlArray<forms::Label> xesx;
    forms::ControlArray<forms::CheckBox> xesente;
    forms::ControlArray<forms::Label> lab;
    forms::Line Line1{*this, "Line1", 7140, 360, 7140, 4200, &Frame1};
    forms::Line Line2{*this, "Line2", 180, 4260, 14340, 4260, &Frame1};
    // Only 1 and 9 exist on the window; the others stay hidden.
    forms::ControlArray<forms::ImageButton> bottone;

    // The flags as the boxes hold them (entries 13 to 16 never set).
    archives::Esclusioni esclusioni() const;

private:
    void leggeesclusioni();
    // False when the file could not be written: told naming it.
    bool salvaesclusioni();

    // The ticks as read: the close box asks while they differ.
    forms::TypedWork typed_;
    program::ProgramCore& program_;
    forms::Form& opener_;
};

} // namespace amb::ambivai
