/*
 * Puts the fields of a document page and its form grid on the printer and writes matching records
 * to the print file. Positions come out of the layout records as text and are turned into
 * millimetres here, then placeAt or drawGrid sends the same coordinates both ways. A page goes
 * through startPage, then any number of place and placeColumn calls, then endPage; startPage comes
 * first because the grid goes under the fields and the scale is set there. The printer and the
 * print file are borrowed by reference, so they must outlive the DocumentPage.
 */
#include "common/report/document_page.h"

#include "common/layouts/grid_print.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace amb::report {

namespace {

using layouts::GridItemKind;
namespace gridcol = layouts::gridcol;
namespace gridtext = layouts::gridtext;
namespace layoutval = layouts::layoutval;

// Cuts toward zero and does not round: "12.9" gives 12.
int wholeLeading(std::string_view text)
{
    return static_cast<int>(std::trunc(vb::val(text)));
}

std::string_view firstThree(const std::string& s)
{
    return std::string_view(s).substr(0, std::min<size_t>(3, s.size()));
}

// The length is tested before 3 is subtracted, because size() is unsigned and would wrap on a
// shorter string. A position "010025" gives "010" to firstThree and "025" here; one of three
// characters or fewer gives the same text to both. The view borrows from `s`, which must stay
// alive while it is used.
std::string_view lastThree(const std::string& s)
{
    return std::string_view(s).substr(s.size() > 3 ? s.size() - 3 : 0);
}

// The grid's captions that name the invoice, and what a credit note prints in their place, so
// that a credit note printed on the invoice's grid is not titled nor totalled as an invoice.
// Null for any other caption.
const char* creditNoteCaption(const std::string& text)
{
    // The keys must be in capitals, since the caption is trimmed and upper-cased before the
    // comparison. The whole caption has to match: " Totale fattura " is replaced, "Totale fattura
    // lorda" is not.
    static constexpr std::pair<const char*, const char*> captions[] = {
        {"FATTURA NUMERO", "Nota credito numero"},
        {"TOTALE FATTURA IN EURO", "Totale nota credito in Euro"},
        {"TOTALE FATTURA", "Totale nota credito"},
    };
    const std::string key = vb::ucase(vb::trim(text));
    for (const auto& [invoice, creditNote] : captions)
        if (key == invoice)
            return creditNote;
    return nullptr;
}

} // namespace

int positionX(const layouts::LayoutRecord& record)
{
    return wholeLeading(firstThree(record[layoutval::position]));
}

int positionY(const layouts::LayoutRecord& record)
{
    return wholeLeading(lastThree(record[layoutval::position]));
}

bool gridSwitchOn(const layouts::Layout& layout)
{
    // Reads the whole position, unlike positionX: "001" is on, while "001050" reads as 1050 and is
    // off.
    return vb::val(layout.record(layouts::printGridRecord)[layoutval::position]) == 1;
}

// For these two records the first three characters are a height on the page, although positionX
// reads them. With 100 and 250 the distance is 150, and 150 / 4 gives 37 rows, the remainder being
// dropped. The order of the two records does not matter, and equal positions still give one row.
int rowsPerPage(const layouts::Layout& layout, int startRecord, int endRecord)
{
    const int d = std::abs(positionX(layout.record(endRecord)) - positionX(layout.record(startRecord)));
    return std::max(1, d / 4);
}

int rowY(const layouts::Layout& layout, int startRecord, int r)
{
    // Row 1 sits on the start position itself: from 100, row 37 is at 100 + 4 * 36 = 244.
    return positionX(layout.record(startRecord)) + 4 * (r - 1);
}

void drawGrid(forms::Printer& printer, PrintFile& file, layouts::Grid& grid, bool creditNote,
              const vb::Installation& install)
{
    // Keeps the item indexes within the grid's arrays; a negative count becomes 0 and the loops do
    // nothing.
    const int count = std::clamp(grid.count(), 0, layouts::gridItems);
    // The printer draws a copy whose captions are those printed; its clamped corners are kept.
    layouts::Grid shown = grid;
    if (creditNote)
        for (int i = 1; i <= count; ++i)
            if (shown.kind(i) == GridItemKind::Text)
                if (const char* caption = creditNoteCaption(shown.text(i, gridtext::text)))
                    shown.grigliatesti[static_cast<size_t>(i)][gridtext::text] = caption;
    // The picture records are written before the corners are copied back from `shown`, so they
    // carry the corners the grid came with, not the adjusted ones.
    for (int i = 1; i <= count; ++i)
        if (grid.kind(i) == GridItemKind::Picture)
            file.write(pictureRecord(grid.value(i, gridcol::x1), grid.value(i, gridcol::y1),
                                     grid.value(i, gridcol::x2), grid.value(i, gridcol::y2),
                                     grid.text(i, gridtext::text)));
    printer.setDrawWidth(2);
    layouts::stampagriglia(printer, shown, install);
    // Only the values are copied back, so the records below use the corners as drawn. The texts
    // are not, so `grid` keeps its invoice captions and can serve for an invoice afterwards.
    grid.grigliavalori = shown.grigliavalori;

    auto v = [&](int i, int c) { return grid.value(i, c); };
    // Filled rectangles (size 1) get a pass of their own, so that none of them follows an outline,
    // line or text in the file and covers it. Outlines (size 0) wait for the next loop.
    for (int i = 1; i <= count; ++i)
        if (grid.kind(i) == GridItemKind::Rectangle && v(i, gridcol::size) == 1)
            file.write(rectangleRecord(v(i, gridcol::x1), v(i, gridcol::y1), v(i, gridcol::x2),
                                       v(i, gridcol::y2), v(i, gridcol::colour), 1));
    for (int i = 1; i <= count; ++i) {
        switch (grid.kind(i)) {
        case GridItemKind::Rectangle:
            if (v(i, gridcol::size) == 0)
                file.write(rectangleRecord(v(i, gridcol::x1), v(i, gridcol::y1), v(i, gridcol::x2),
                                           v(i, gridcol::y2), v(i, gridcol::colour), 0));
            break;
        case GridItemKind::Line:
            file.write(lineRecord(v(i, gridcol::x1), v(i, gridcol::y1), v(i, gridcol::x2),
                                  v(i, gridcol::y2), v(i, gridcol::colour), 1));
            break;
        case GridItemKind::Text:
            // The caption comes from `shown`, so the file gets the credit note wording that the
            // printer got.
            file.write(textRecord(v(i, gridcol::x1), v(i, gridcol::y1), 0, v(i, gridcol::size),
                                  v(i, gridcol::colour), shown.text(i, gridtext::text),
                                  grid.text(i, gridtext::font),
                                  static_cast<int>(v(i, gridcol::bold)),
                                  static_cast<int>(v(i, gridcol::italic))));
            break;
        default:
            break;
        }
    }
}

void DocumentPage::startPage(const layouts::Layout& layout, layouts::Grid& grid, bool creditNote)
{
    printer_.setScaleMode(forms::ScaleMode::Millimeters);
    printer_.setFontName("arial");
    printer_.setFontBold(false);
    if (gridSwitchOn(layout)) {
        drawGrid(printer_, file_, grid, creditNote, install_);
        // Drawing the grid hands the printer to other code, so the scale is set again before
        // fields are placed in millimetres.
        printer_.setScaleMode(forms::ScaleMode::Millimeters);
    }
}

void DocumentPage::place(const layouts::LayoutRecord& record, std::string_view text, Align align)
{
    placeAt(record, positionX(record), positionY(record), text, align, Blanks::Trim);
}

void DocumentPage::placeColumn(const layouts::LayoutRecord& record, int y, std::string_view text,
                               Align align, Blanks blanks)
{
    // The last three characters of the record's position are not used here; the height comes from
    // the caller, usually from rowY.
    placeAt(record, positionX(record), y, text, align, blanks);
}

void DocumentPage::placeAt(const layouts::LayoutRecord& record, int x, int y, std::string_view text,
                           Align align, Blanks blanks)
{
    // A zero position is how a layout leaves a field out: "000050" has X 0, so neither the printer
    // nor the file gets anything.
    if (x <= 0 || y <= 0)
        return;
    const std::string t = blanks == Blanks::Keep ? std::string(text) : vb::trim(std::string(text));
    // Narrowed to single precision once, so that the printer and the record get the same value:
    // 9.7 becomes about 9.6999998 in both.
    const double size = static_cast<float>(vb::val(record[layoutval::size]));
    const double colour = vb::val(record[layoutval::colour]);
    printer_.setScaleMode(forms::ScaleMode::Millimeters);
    printer_.setFontSize(size);
    printer_.setFontName(record[layoutval::font]);
    printer_.setFontBold(record[layoutval::bold] != "0");
    printer_.setFontItalic(record[layoutval::italic] != "0");
    printer_.setForeColor(static_cast<forms::Color>(std::llround(colour)));
    // For right alignment `x` is the right edge: at 190 with a text 22.5 wide, printing starts at
    // 167.5. The width is measured only after the scale and the font are set, as it depends on
    // them.
    double x1 = x;
    if (align == Align::Right)
        x1 = x - printer_.textWidth(t);
    printer_.setCurrentX(x1);
    printer_.setCurrentY(y);
    printer_.print(t);
    // The record holds the computed left edge, not the layout's X, so a right-aligned text needs
    // no measuring when the file is read.
    file_.write(textRecord(x1, y, 0, size, colour, t, record[layoutval::font],
                           static_cast<int>(vb::val(record[layoutval::bold])),
                           static_cast<int>(vb::val(record[layoutval::italic]))));
}

void DocumentPage::endPage()
{
    // Both calls belong together: leaving one out would put the following fields on different
    // pages on paper and in the file.
    printer_.newPage();
    file_.pageEnd();
}

} // namespace amb::report
