#pragma once
// The counters editor "Variazione indici": shows and corrects the record counts and the last
// document numbers of the company's counters file `ambrelo.tot`, and the last barcode number
// (slot 3's serial). Opened from the menu "Utilità"; saving writes back, each slot under its
// lock, only the fields the person changed, so that what another program raised meanwhile in
// the other fields stays.

#include "common/records/counters.h"
#include "platform/forms/forms.h"
#include "shell/tables/company_hold.h"
#include "shell/tables/main_window.h"

#include <array>
#include <optional>
#include <string>

namespace amb::company {

class Zulaind : public forms::Form
{
public:
    explicit Zulaind(amb::tables::MainWindow& main);

    // Number of boxes and rows of the window.
    static constexpr int boxes = 25;
    static constexpr int rows = 18;
    static constexpr int slots = 20;
    // The box of slot 3's serial: a Single of up to seven digits, not validated.
    static constexpr int serialBox = 22;

    forms::Frame Frame1{*this, "Frame1", {240, 240, 11415, 6660}, nullptr,
                        "Selezione archivi da azzerare"};
    forms::ControlArray<forms::Label> intestazione{
        *this, "intestazione", {{120, 270, 3735, 255}, {3960, 270, 1260, 255},
                                {5355, 270, 5940, 255}}, &Frame1};
    forms::ControlArray<forms::Label> Label1{
        *this, "Label1", rows,
        [](int i) { return forms::Rect{120, rowTop(i), 3735, 255}; }, &Frame1};
    forms::ControlArray<forms::Label> Label2{
        *this, "Label2", rows,
        [](int i) { return forms::Rect{6675, rowTop(i), 4620, 255}; }, &Frame1};
    forms::Label Label3{*this, "Label3", {2835, rowTop(12), 1020, 255}, &Frame1, "Clienti"};
    forms::ControlArray<forms::TextBox> Text1{*this, "Text1", boxes, boxRect, &Frame1};
    forms::Label avviso{*this, "avviso", {240, 7020, 11415, 480}, nullptr,
                        "Fate molta attenzione nell'utilizzo di questa procedura: potreste "
                        "danneggiare in maniera irreparabile gli archivi di lavoro!"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", {{10500, 7620, 1155, 375}, {9300, 7620, 1155, 375}}};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 11955, 8550}};

    // Reads slots 1 to 20 into the copy and fills the boxes; a file that cannot be read leaves
    // the copy as it was.
    void leggicontatori();
    // Takes the boxes into the copy and writes back, each slot under its lock, the fields that
    // differ from what was read. False, with the message said, when a box holds a value that
    // does not fit or a slot could not be written.
    bool scrivicontatori();

    // The copy of slots 1 to 20 as read at opening (index 0 is slot 1).
    const std::array<records::RecContatore, slots>& contatori() const { return contatori_; }

private:
    static int rowTop(int row) { return 600 + row * 330; }
    static forms::Rect boxRect(int box);

    // The box's value as it would be stored in a 16-bit field; none when it does not fit.
    std::optional<int16_t> wholeValue(int box) const;
    // Says that the box's value is not valid and puts the focus back on it; false then.
    bool checkBox(int box);
    std::string counterPath() const;

    amb::tables::MainWindow& main_;
    // The company's hold while the window is open.
    amb::tables::CompanyHold hold_;
    std::array<records::RecContatore, slots> contatori_{};
    // Set while a refusal is said and the focus goes back, so that the box left then is not
    // checked again on top of it.
    bool checking_ = false;
};

} // namespace amb::company
