#pragma once
// The frame of the label windows: a list whose copies column says how many labels each row
// gets, the copies `Text1`(0) a click or "select all" gives, the first position `Text1`(1),
// the cutting lines `traccia`, and the button bar: 0 end, 1 copies from stock (where the
// window has it), 2 print, 3 printer set-up, 4 list again, 5 none chosen, 6 all chosen. A
// window gives its columns, its fill, the kind of its layout and the field texts of a row.
//
//     class Ambstme : public amb::labels::LabelWindow {
//         std::vector<std::string> campi(long record) override;   // texts[1 .. fields]
//     };

#include "common/layouts/label_file.h"
#include "common/layouts/label_sheet.h"
#include "common/reportprogram/report_program.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace amb::labels {

// The copies cell after a click on its row, with `copie` the text of `Text1`(0): an empty cell
// (a filler row) stays; "0" or a number other than the copies becomes the copies; a number
// above 0 equal to them becomes "0".
std::string toggleCopie(const std::string& cell, const std::string& copie);
// The copies from a stock: its whole part, "0" when negative.
std::string copieDaGiacenza(double giacenza);

class LabelWindow : public reportprogram::FrameWindow
{
public:
    // `colonnaCopie` the copies column; `colonnaRecord` the hidden column of the record number.
    LabelWindow(reportprogram::ReportProgram& program, int kind, int colonnaCopie,
                int colonnaRecord);

    forms::Label Label10{
        *this, "Label10", {240, 7560, 3100, 255}, nullptr, "Numero copie per ciascuna etichetta"};
    forms::Label Label11{*this,
                         "Label11",
                         {4320, 7560, 3100, 255},
                         nullptr,
                         "Inizia a stampare dall'etichetta numero"};
    // 0 the copies, 1 the first position.
    forms::ControlArray<forms::TextBox> Text1{
        *this, "Text1", 2, [](int i) {
            return forms::Rect{3360 + i * 4080, 7500, 615, 285};
        }};
    forms::CheckBox traccia{
        *this, "traccia", {8520, 7560, 2600, 255}, nullptr, "Traccia linee di taglio"};

    // The labels of the chosen rows on the printer (button 2).
    void stampaEtichette();
    // Column `colonnaCopie` of the listed rows set to `text`.
    void impostaCopie(const std::string& text);
    int kind() const { return kind_; }

protected:
    std::span<const report::ListingColumn> colonneStampa() const override { return {}; }
    // The field texts of the label of master record `record`, element k for field k.
    virtual std::vector<std::string> campi(long record) = 0;
    // Copies from stock (button 1), where the window has it.
    virtual void copieDaMagazzino() {}
    // Called before the labels are printed: the window reads what its fields need.
    virtual void preparaStampa() {}
    // The layout of the labels: by default the kind's file as it is now (one that cannot be
    // read is told naming it, and its defaults serve).
    virtual layouts::LabelLayout tracciato();
    // Called once the run is set up, before the first label: a window may draw a field itself.
    virtual void disponiCampi(layouts::LabelPrint& run) { (void)run; }
    // Called after the run has ended and the pointer is normal again.
    virtual void stampaFinita() {}
    // The layout of the labels being printed, as tracciato() gave it.
    const layouts::LabelLayout& tracciatoStampa() const { return stampato_; }

private:
    int kind_;
    int colonnaCopie_;
    int colonnaRecord_;
    layouts::LabelLayout stampato_;
};

} // namespace amb::labels
