/*
 * Draws one report row at a time, on the printer in twips or in the print description file in
 * millimetres, and decides when the page is full. The public row routines set the geometry, draw
 * at the counter's position, raise the counter and hand a full page to the frame routine, whose
 * result becomes the new counter. Entries of `tabstampa` from 1 on serve both as settings and as
 * the cells of the row, so their texts must be filled before each call. A printer page ends by
 * position, a file page by a fixed number of rows.
 */
#include "common/report/report.h"
#include "common/report/report_private.h"
#include "platform/forms/text_metrics.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

// The row routines: a classic row (plain cells inside the grid of the frame) or a banded row
// (every cell on a coloured band, optionally two text lines), on the printer or in the print
// description file. Each counts the row and, when the page has no room for another, draws
// the page frame and sets the counter back to 0.

namespace amb::report {

using detail::integerPart;
using detail::makeFont;
using detail::styleFont;
using detail::toColor;

namespace {

// The classic row compares `colsfondo` with this value: a white background draws no band at all.
constexpr double white = 16777215;

// The font size at which a cell that prints whole (`restringi`) fits `width` by `measureAt`:
// `size` when it fits already, else the next whole size below that fits, never below 4 points.
template <class MeasureAt>
double sizeToFit(const printing::RecTabStampa& cell, double size, double width,
                 const MeasureAt& measureAt)
{
    // Only a cell with `formato` 0 is ever shrunk; the others keep their size whatever their
    // width.
    if (cell.restringi != 1 || cell.formato != 0)
        return size;
    const std::string text = vb::trim(cell.testo);
    double s = size;
    // The ceiling brings a fractional size down to a whole one first: 9.5 goes to 9, then 8, 7 and
    // so on. Size 4 is accepted without being measured, so the text may still be too wide there
    // and the callers prepare the cell for the width afterwards. A size of 4 or less comes back as
    // it is.
    while (s > 4 && measureAt(s, text) > width)
        s = std::max(4.0, std::ceil(s) - 1);
    return s;
}

} // namespace

// `riga` is the zero-based index of the row on its page, changed in place and also returned. A
// layout other than 0 or 1 draws nothing and leaves it unchanged.
int Report::stamparigo(forms::Printer& printer, int& riga, const std::string& titolostampa)
{
    geometryPrinter(printer);
    printer.setDrawWidth(2);
    int layout = settings_->tabstampa[1].modo;
    if (layout != 0 && layout != 1)
        return riga;
    double limit = 0;
    if (layout == 0) {
        classicRowPrinter(printer, riga);
        limit = ybasso - (settings_->tabstampa[0].opzione + 100);
    } else {
        bandedRowPrinter(printer, riga);
        limit = ybasso - (settings_->tabstampa[0].tipotitoli == 1 ? 220 : 420);
    }
    ++riga;
    // The position is tested after the row is drawn, so the row that crosses the limit still
    // belongs to this page. The frame comes before newPage because it goes on the page just
    // filled.
    if (printer.currentY() > limit) {
        riga = cornicepagina(printer, riga, titolostampa);
        printer.newPage();
    }
    return riga;
}

// These counts go with the steps of the file routines. At orientation 1 the 63rd classic row
// begins 62 * 4 = 248 mm below the first, the 50th banded row 49 * 5 = 245 and the 31st, at the
// wider step, 30 * 8 = 240. A changed step there needs a changed count here.
int Report::righePaginaPdf(int orientamento) const
{
    const int layout = settings_->tabstampa[1].modo;
    const int tipotitoli = settings_->tabstampa[0].tipotitoli;
    if (layout == 0)
        return orientamento == 1 ? 63 : 43;
    if (layout != 1)
        return 0;
    if (orientamento == 1)
        return tipotitoli == 1 ? 50 : 31;
    return tipotitoli == 1 ? 33 : 21;
}

// Foretells without drawing how many rows stamparigo puts on a page. The tops, steps and limits
// must stay equal to those of the two printer row routines and of stamparigo, or the forecast and
// the printed page differ.
int Report::righePagina(const forms::Printer& printer)
{
    geometryPrinter(printer);
    const auto& tab = settings_->tabstampa;
    const int layout = tab[1].modo;
    if (layout != 0 && layout != 1)
        return 0;
    // The row routine prints each cell with a line feed, so the printer's position after row
    // index i is the row's top plus the row font's line height; the page ends after the first
    // row that leaves it below the limit.
    double top = 0, step = 0, limit = 0, after = 0;
    if (layout == 0) {
        top = yalto + 1300;
        step = tab[0].opzione;
        limit = ybasso - (tab[0].opzione + 100);
        // The line height is in points; 20 twips make a point.
        after = forms::lineHeightPoints(styleFont(tab[4])) * 20;
    } else {
        const bool compact = tab[0].tipotitoli == 1;
        top = yalto + 1630;
        step = compact ? 250 : 450;
        limit = ybasso - (compact ? 220 : 420);
        forms::Font font = styleFont(tab[5]);
        // The second text line starts 220 twips below the row's top, the first one 20, so two
        // lines leave the printer 200 twips lower.
        after = (tab[0].tipotitoli == 2 ? 220 : 20) + forms::lineHeightPoints(font) * 20;
    }
    // With top 1300, step 250, `after` 200 and limit 14650, row 53 leaves the position at 14500
    // and row 54 at 14750, so the answer is 54. The upper bound ends the search when the step is
    // 0.
    for (int r = 1; r < 10000; ++r)
        if (top + (r - 1) * step + after > limit)
            return r;
    return 10000;
}

// Gives the first row index whose top lies less than 400 twips above the bottom edge: with yalto
// 0, ybasso 15000 and a height of 250, index 54 stands at 14800, past 14600. The answer is 0 when
// no index up to 999 gets that far.
int Report::calcolafondopagina(const forms::Printer& printer)
{
    geometryPrinter(printer);
    const double h = settings_->tabstampa[0].opzione;
    for (int i = 1; i <= 999; ++i)
        if (yalto + 1300 + i * h > ybasso - 400)
            return i;
    return 0;
}

void Report::classicRowPrinter(forms::Printer& printer, int riga)
{
    auto& tab = settings_->tabstampa;
    const forms::Font base = styleFont(tab[4]);
    printer.setFont(base);
    printer.setForeColor(toColor(tab[4].colfont));
    double h = tab[0].opzione;
    double y = yalto + 1300 + riga * h;
    // The band is drawn before the cells so that the text stands on top of it. Only odd indexes
    // have one: for row 1 with a height of 240, it runs from 24 twips above the text's top to 204
    // below it.
    if (tab[0].colsfondo != white && riga % 2 != 0)
        printer.filledBox(xsinistra, y - 0.1 * h, xdestra, y + 0.85 * h, toColor(tab[0].colsfondo));
    auto measure = [&](const std::string& s) { return printer.textWidth(s); };
    double x = xsinistra;
    for (int i = 1; i <= columns(); ++i) {
        printing::RecTabStampa& cell = tab[static_cast<size_t>(i)];
        double w = unitacolonna * cell.larghezza;
        // The chosen size is set once more because the search leaves the printer at the last size
        // measured, which is 5 when the result is 4.
        printer.setFontSize(
            sizeToFit(cell, base.size, w - 100, [&](double s, const std::string& t) {
                printer.setFontSize(s);
                return printer.textWidth(t);
            }));
        // The text stands 50 twips inside each side of its column: it is cut to what lies
        // between, so that it ends clear of the next column's text.
        preparacella(i, w - 100, measure);
        if (cell.formato == 0)
            printer.setCurrentX(x + 50);
        else
            printer.setCurrentX(x + w - printer.textWidth(cell.testo) - 50);
        printer.setCurrentY(y);
        printer.print(cell.testo);
        printer.setFontSize(base.size);
        x += w;
    }
    if (tab[1].opzione == 1)
        printer.line(xsinistra, y + 0.85 * h, xdestra, y + 0.85 * h, forms::colorBlack);
}

void Report::bandedRowPrinter(forms::Printer& printer, int riga)
{
    auto& tab = settings_->tabstampa;
    forms::Font font = styleFont(tab[5]);
    printer.setForeColor(toColor(tab[5].colfont));
    int n = columns();
    bool twoLines = tab[0].tipotitoli == 2;
    // `p` is the distance between row tops and `h` the height of the band, so 30 twips stay blank
    // between one row and the next.
    double p = tab[0].tipotitoli == 1 ? 250 : 450;
    double h = tab[0].tipotitoli == 1 ? 220 : 420;
    double y = yalto + 1630 + riga * p;
    auto measure = [&](const std::string& s) { return printer.textWidth(s); };
    // The sum of the widths of the cells already placed, in units of `unitacolonna`.
    double o = 0;
    for (int i = 1; i <= n; ++i) {
        printing::RecTabStampa& cell = tab[static_cast<size_t>(i)];
        // Bands are parted by 30 twips; the last one has no gap and reaches the end of its column.
        double g = i == n ? 0 : 30;
        double left = xsinistra + unitacolonna * o;
        double right = xsinistra + unitacolonna * (o + cell.larghezza);
        if (tab[2].opzione == 1)
            printer.filledBox(left, y, right - g, y + h,
                              toColor(riga % 2 != 0 ? tab[1].colsfondo : tab[2].colsfondo));
        double w = unitacolonna * cell.larghezza - g - 30;
        bool numeric = cell.formato != 0;
        // Prints entry `k` inside the current column. Bold and italic are set from each entry,
        // since `font` is shared by the whole row, while the reduced size stays in `own` and does
        // not pass to the next cell.
        auto place = [&](printing::RecTabStampa& e, int k, double top) {
            font.bold = e.grassettocol == 1;
            font.italic = e.corsivocol == 1;
            forms::Font own = font;
            own.size = sizeToFit(e, font.size, w, [&](double s, const std::string& t) {
                own.size = s;
                printer.setFont(own);
                return printer.textWidth(t);
            });
            // Needed even after the search: a cell that is not shrunk never set the printer's
            // font, and preparacella measures with the font in force.
            printer.setFont(own);
            preparacella(k, w, measure);
            printer.setCurrentX(numeric ? right - printer.textWidth(e.testo) - 50 : left + 50);
            printer.setCurrentY(top);
            printer.print(e.testo);
        };
        place(cell, i, y + 20);
        // The second line takes its entries from n + 1 on, entry n + i under column i. It uses the
        // column's width and the alignment of the first-line cell; a null entry leaves the place
        // empty.
        if (twoLines) {
            if (printing::RecTabStampa* second = entry(n + i))
                place(*second, n + i, y + 220);
        }
        o += cell.larghezza;
    }
    if (tab[1].opzione == 1)
        printer.line(xsinistra, y + h + 5, xdestra, y + h + 5, forms::colorBlack);
}

int Report::stamparigopdf(PrintFile& file, int& riga, const std::string& titolostampa,
                          int orientamento)
{
    geometryFile(orientamento);
    int layout = settings_->tabstampa[1].modo;
    if (layout != 0 && layout != 1)
        return riga;
    const int rows = righePaginaPdf(orientamento);
    if (layout == 0)
        classicRowFile(file, riga);
    else
        bandedRowFile(file, riga);
    ++riga;
    // The counter already includes the row just written, so with 63 rows the page closes after
    // index 62.
    if (riga >= rows)
        riga = cornicepaginapdf(file, riga, titolostampa, orientamento);
    return riga;
}

void Report::classicRowFile(PrintFile& file, int riga)
{
    auto& tab = settings_->tabstampa;
    const forms::Font font = makeFont("Arial", tab[4].dimfont);
    // The font of the cell being placed, kept from cell to cell: only its size changes.
    forms::Font cellFont = font;
    auto measureAt = [&](double s, std::string_view t) {
        cellFont.size = s;
        return textWidthMm(cellFont, t);
    };
    double y = 22 + yalto + 4 * riga;
    double x = xsinistra;
    int n = columns();
    for (int i = 1; i <= n; ++i) {
        printing::RecTabStampa& cell = tab[static_cast<size_t>(i)];
        // Only the whole part of the width is kept, 28.5 giving 28, and `x` advances by the same
        // amount so that the columns stay joined.
        double c = integerPart(unitacolonna * cell.larghezza);
        const double size = sizeToFit(cell, tab[4].dimfont, c - 2, measureAt);
        // The search may have left a larger size in `cellFont`, and prepareCell measures with it.
        cellFont.size = size;
        prepareCell(i, c - 2, [&](std::string_view t) { return textWidthMm(cellFont, t); });
        double x1 = integerPart(x) + 1;
        if (cell.formato != 0) {
            double t = integerPart(textWidthMm(font, cell.testo));
            x1 = i == n ? xdestra - t - 2 : integerPart(x + c - t) - 2;
        }
        // Classic rows write their bold and italic lines as the text "0".
        file.writeText(x1, integerPart(y), 0, size, tab[4].colfont, cell.testo, "Arial", "0", "0");
        x += c;
    }
    if (tab[1].opzione == 1) {
        double ry = integerPart(y) + 4;
        file.writeLine(xsinistra, ry, xdestra, ry, 0, 1);
    }
}

void Report::bandedRowFile(PrintFile& file, int riga)
{
    auto& tab = settings_->tabstampa;
    int n = columns();
    int tipotitoli = tab[0].tipotitoli;
    // `p` is the step between rows and `h` the band's height: 5 and 4 with `tipotitoli` 1, 8 and 7
    // with 2, 8 and 4 otherwise.
    double p = tipotitoli == 1 ? 5 : 8;
    double h = tipotitoli == 2 ? 7 : 4;
    double y = 27 + 2 * yalto + p * riga;
    forms::Font font = makeFont(vb::trim(tab[5].nomefont), tab[5].dimfont);
    double x = xsinistra;
    for (int i = 1; i <= n; ++i) {
        printing::RecTabStampa& cell = tab[static_cast<size_t>(i)];
        double c = integerPart(unitacolonna * cell.larghezza);
        // The last band runs to `xdestra`, taking up the fractions lost by the other columns.
        double r = i == n ? xdestra : x + c - 1;
        if (tab[2].opzione == 1)
            file.writeRectangle(x, y, r, y + h, riga % 2 != 0 ? tab[1].colsfondo : tab[2].colsfondo,
                                1);
        bool numeric = cell.formato != 0;
        // With alignment 1 the text is given by the band's right edge, so its width need not be
        // measured here.
        double x1 = numeric ? r : x + 1;
        int alignment = numeric ? 1 : 0;
        auto write = [&](printing::RecTabStampa& e, int k, double top) {
            int bold = e.grassettocol == 1 ? 1 : 0;
            int italic = e.corsivocol == 1 ? 1 : 0;
            font.bold = bold != 0;
            font.italic = italic != 0;
            forms::Font own = font;
            own.size = sizeToFit(e, font.size, c - 2, [&](double s, std::string_view t) {
                own.size = s;
                return textWidthMm(own, t);
            });
            prepareCell(k, c - 2, [&](std::string_view s) { return textWidthMm(own, s); });
            file.writeText(x1, top, alignment, own.size, 0, e.testo, tab[5].nomefont, bold, italic);
        };
        write(cell, i, y);
        if (tipotitoli == 2) {
            // The second line stands 3 mm lower, inside the same 7 mm band.
            if (printing::RecTabStampa* second = entry(n + i))
                write(*second, n + i, y + 3);
        }
        x += c;
    }
    if (tab[1].opzione == 1)
        file.writeLine(xsinistra, y + h, xdestra, y + h, 0, 1);
}

} // namespace amb::report
