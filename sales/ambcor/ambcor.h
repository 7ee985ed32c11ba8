#pragma once
// The window `ambcor` ("Gestione corrispettivi"): the day chosen in the date picker (the working
// date at the start), its takings subject to VAT under the issued VAT codes 1 to 8, those not
// subject to VAT under the exemption codes 1 to 8 and its note, as the yearly takings files hold
// them; "Salva" puts what was typed into the day's records of both files.

#include "common/records/takings.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/form.h"
#include "platform/forms/typed_work.h"

#include <optional>
#include <string>

namespace ambcor {

class Program;

// The image buttons of `bottone`.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneSalva = 1;
// The lines of each kind.
inline constexpr int righe = 8;

class Ambcor : public forms::Form
{
public:
    explicit Ambcor(Program& program);

    forms::Label Label1{*this, "Label1", {240, 240, 1200, 255}};
    forms::DatePicker giorno{*this, "giorno", {1500, 180, 1500, 315}};
    forms::Label Label2{*this, "Label2", {240, 780, 8400, 255}};
    forms::ControlArray<forms::Label> descrizioneiva{*this, "descrizioneiva", righe,
                                                     forms::downFrom({240, 1140, 5400, 255}, 360)};
    forms::ControlArray<forms::TextBox> importoiva{*this, "importoiva", righe,
                                                   forms::downFrom({5760, 1080, 1800, 315}, 360)};
    forms::Label Label3{*this, "Label3", {240, 4140, 8400, 255}};
    forms::ControlArray<forms::Label> descrizioneesenti{
        *this, "descrizioneesenti", righe, forms::downFrom({240, 4500, 5400, 255}, 360)};
    forms::ControlArray<forms::TextBox> importoesenti{
        *this, "importoesenti", righe, forms::downFrom({5760, 4440, 1800, 315}, 360)};
    forms::Label Label4{*this, "Label4", {240, 7500, 1200, 255}};
    forms::TextBox annotazioni{*this, "annotazioni", {1500, 7440, 6060, 315}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 2, [](int i) {
            return forms::Rect{i == 0 ? 7920 : 7020, 8010, 800, 375};
        }};

    // Shows the stored takings of the chosen day (mostragiorno).
    void mostragiorno();
    // Saves the boxes into the day's records; true when both were written.
    bool salvagiorno();

private:
    void Form_Load();
    void bottone_Click(int index);
    // The record of a kind as the boxes hold it, over what was read.
    amb::records::RecCorrispettivo dalleCaselle(bool conIva) const;

    Program& program_;
    // The day's records as read when it was shown; none while no day could be read.
    std::optional<amb::records::RecCorrispettivo> letti_[2];
    // The day's boxes as last shown or stored.
    forms::TypedWork typed_;
};

} // namespace ambcor
