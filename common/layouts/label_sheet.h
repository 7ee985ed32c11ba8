#pragma once
// The printing of a label sheet: labels laid across a row first, then down, on the sheet a
// label layout describes, each field of a label at its offsets from the label's corner in its
// font and colour, the cutting lines of each sheet drawn on request. One routine for every
// label kind, fed the kind's field texts label by label.
//
//     const LabelSheet sheet = LabelSheet::of(layout);
//     LabelPrint run(printer, layout, fields, traccia);
//     run.skip(start);                          // the first label at position `start`
//     run.drawField(4, [&](const std::string& code) { ...draw a symbol... });
//     for (...) run.label(texts);               // texts[1 .. fields]
//     run.end();

#include "common/layouts/label_file.h"
#include "platform/forms/printer.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace amb::layouts {

// The sheet's geometry in millimetres. A layout whose sheet width, height, columns or rows are
// not above 0 gives the default sheet: 3 columns of 8 labels on 210 x 297 without borders.
struct LabelSheet
{
    double left = 0, top = 0, right = 210, bottom = 297;
    int columns = 3, rows = 8;
    double pitchX() const { return (right - left) / columns; }
    double pitchY() const { return (bottom - top) / rows; }
    static LabelSheet of(const LabelLayout& layout);
};

// The position of the next label: column c (0 before the first) and row r.
struct LabelPosition
{
    int c = 0;
    int r = 1;
};

// A colour of the layout: decimal, or "&h" and hexadecimal digits; `fallback` when it is
// neither.
forms::Color labelColour(const std::string& text, forms::Color fallback);

class LabelPrint
{
public:
    // Sets the printer's scale to millimetres.
    LabelPrint(forms::Printer& printer, const LabelLayout& layout, int fields, bool cuttingLines);
    // Moves to position `start` of the first sheet without printing (a start past the last
    // position counts on from the first of the same sheet).
    void skip(int start);
    // Field `field` is drawn by `draw` in place of its text: `draw` is given the field's text
    // with the printer in millimetres at the field's place, in the field's font and colour.
    void drawField(int field, std::function<void(const std::string& text)> draw);
    // Prints one label: texts[k] is field k (1 .. fields); a field with an offset not above 0
    // is not printed.
    void label(const std::vector<std::string>& texts);
    // Ends the run: the cutting lines of the last sheet unless the run stands at its first
    // position, the scale back to twips, the document ended. False when the printer refused a
    // page: no label of the run then counts as printed.
    bool end();
    int printed() const { return printed_; }
    const LabelPosition& position() const { return pos_; }

private:
    void cuttingLines();

    forms::Printer& printer_;
    const LabelLayout& layout_;
    LabelSheet sheet_;
    int fields_;
    bool cutting_;
    LabelPosition pos_;
    int printed_ = 0;
    std::map<int, std::function<void(const std::string&)>> drawn_;
};

} // namespace amb::layouts
