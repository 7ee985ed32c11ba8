/*
 * Turns a label layout into printed sheets. The geometry is worked out once when a run is built;
 * after that a single position, advanced before a label is printed, decides where the label goes
 * and when a page is full. Skipping moves the same position without printing, so it belongs before
 * the first label, and ending the run closes the last sheet and the document.
 */
#include "common/layouts/label_sheet.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cmath>
#include <utility>

namespace amb::layouts {

LabelSheet LabelSheet::of(const LabelLayout& l)
{
    auto num = [&](int rec, int v) { return vb::val(l.at(rec, v)); };
    const double width = num(labelSheetRecord, 1), height = num(labelSheetRecord, 2);
    // Rounded down before the test below, so 0.5 columns count as 0 and give the default sheet.
    const double columns = std::floor(num(labelGridRecord, 1));
    const double rows = std::floor(num(labelGridRecord, 2));
    LabelSheet s;
    if (width <= 0 || height <= 0 || columns < 1 || rows < 1)
        return s;
    s.left = num(labelSheetRecord, 3);
    s.top = num(labelSheetRecord, 5);
    s.right = width - num(labelSheetRecord, 4);
    s.bottom = height - num(labelSheetRecord, 6);
    // The cap keeps a huge number in the file within the range of int.
    s.columns = static_cast<int>(std::min(columns, 1000.0));
    s.rows = static_cast<int>(std::min(rows, 1000.0));
    return s;
}

forms::Color labelColour(const std::string& text, forms::Color fallback)
{
    const std::string t = vb::trim(text);
    if (t.empty())
        return fallback;
    if (vb::ucase(t).starts_with("&H")) {
        // The check comes first because std::stoul throws when it finds no digit. Up to eight
        // digits are used, which fit 32 bits: "&h0000FF" gives 255.
        const std::string digits = t.substr(2);
        if (digits.empty() ||
            digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return fallback;
        return static_cast<forms::Color>(std::stoul(digits.substr(0, 8), nullptr, 16));
    }
    if (t.find_first_not_of("0123456789") != std::string::npos || t.size() > 10)
        return fallback;
    return static_cast<forms::Color>(std::stoul(t));
}

// The layout is held by reference and must outlive the run.
LabelPrint::LabelPrint(forms::Printer& printer, const LabelLayout& layout, int fields,
                       bool cuttingLines)
    : printer_(printer), layout_(layout), sheet_(LabelSheet::of(layout)), fields_(fields),
      cutting_(cuttingLines)
{
    printer_.setScaleMode(forms::ScaleMode::Millimeters);
}

void LabelPrint::skip(int start)
{
    // The position names the last place used, so start - 1 steps are taken. On a 3 x 8 sheet,
    // start 5 takes four steps to column 1, row 2, and the next label goes to column 2, row 2.
    for (int k = 1; k < start; ++k) {
        if (++pos_.c > sheet_.columns) {
            pos_.c = 1;
            if (++pos_.r > sheet_.rows)
                pos_.r = 1;
        }
    }
}

void LabelPrint::drawField(int field, std::function<void(const std::string& text)> draw)
{
    // Kept until the run is destroyed, so whatever the function captures by reference must live as
    // long as labels are printed. A second call for the same field replaces the first.
    drawn_[field] = std::move(draw);
}

void LabelPrint::label(const std::vector<std::string>& texts)
{
    if (++pos_.c > sheet_.columns) {
        pos_.c = 1;
        if (++pos_.r > sheet_.rows) {
            // A page is left only when another label needs room, and its cutting lines must be
            // drawn before newPage moves on.
            cuttingLines();
            printer_.newPage();
            pos_.r = 1;
        }
    }
    const double ox = sheet_.left + std::floor(sheet_.pitchX() * (pos_.c - 1));
    const double oy = sheet_.top + std::floor(sheet_.pitchY() * (pos_.r - 1));
    // Entry 0 of the texts is unused, and a shorter vector leaves the remaining fields unprinted.
    for (int k = 1; k <= fields_ && static_cast<size_t>(k) < texts.size(); ++k) {
        if (!labelFieldPrinted(layout_, k))
            continue;
        printer_.setCurrentX(ox + vb::val(layout_.at(k, labelval::x)));
        printer_.setCurrentY(oy + vb::val(layout_.at(k, labelval::y)));
        const std::string font = vb::trim(layout_.at(k, labelval::font));
        // A blank font, a size not above 0 or an unreadable colour leaves the printer's current
        // setting, which may come from the field before.
        if (!font.empty())
            printer_.setFontName(font);
        const double size = vb::val(layout_.at(k, labelval::size));
        if (size > 0)
            printer_.setFontSize(size);
        printer_.setFontBold(vb::val(layout_.at(k, labelval::bold)) != 0);
        printer_.setFontItalic(vb::val(layout_.at(k, labelval::italic)) != 0);
        printer_.setForeColor(labelColour(layout_.at(k, labelval::colour), printer_.foreColor()));
        const auto drawer = drawn_.find(k);
        if (drawer != drawn_.end())
            drawer->second(texts[static_cast<size_t>(k)]);
        else
            printer_.print(texts[static_cast<size_t>(k)]);
    }
    ++printed_;
}

void LabelPrint::cuttingLines()
{
    if (!cutting_)
        return;
    // One line more than there are columns, to close the right edge. The pitch is not rounded
    // here, so a line can lie up to a millimetre past the label corner: 37.125 against 37 for row
    // 2.
    for (int k = 0; k <= sheet_.columns; ++k) {
        const double x = sheet_.left + sheet_.pitchX() * k;
        printer_.line(x, sheet_.top, x, sheet_.bottom, forms::colorBlack);
    }
    for (int k = 0; k <= sheet_.rows; ++k) {
        const double y = sheet_.top + sheet_.pitchY() * k;
        printer_.line(sheet_.left, y, sheet_.right, y, forms::colorBlack);
    }
}

bool LabelPrint::end()
{
    if (!(pos_.c <= 1 && pos_.r <= 1))
        cuttingLines();
    printer_.setScaleMode(forms::ScaleMode::Twips);
    if (printer_.endDoc())
        return true;
    printed_ = 0;
    return false;
}

} // namespace amb::layouts
