/*
 * Puts the fixed parts of a page around rows that have already been drawn on it, in twips on the
 * printer or in millimetres as print file records. The two public entry points first work out the
 * page bounds and column unit, then choose the layout from `modo` of entry 1, while `modo` of
 * entry 0 is the grid kind. The `tabstampa` entries serve twice: entry i describes column i, and
 * low entries also carry the styles of title, heading and column titles. Drawing a frame has
 * lasting effects, since `pageText` moves `contapagine` on and `fitTitle` shortens titles in
 * place, so a page must be framed only once.
 */
#include "common/report/report.h"
#include "common/report/report_private.h"

// The page frame, drawn after the rows of a page: in the classic layout the grid around the
// rows (down to the last row or to the bottom edge), the footer with the banner and the page
// text, the report title, the company heading lines and the column titles; in the banded
// layout the title bar with the banner, the company box, the column title boxes and the
// closing rule under the last row.

namespace amb::report {

using detail::integerPart;
using detail::makeFont;
using detail::styleFont;
using detail::toColor;

namespace {

// The frame bottom of the classic layout by grid kind; kinds other than 1 and 2 end the
// frame under the column titles like kind 0.
double classicBottomPrinter(int gridKind, double yalto, double ybasso, double rowHeight, int riga)
{
    // 1200 twips under the top bound is the lower edge of the column title band, the least height
    // the frame can have.
    double b = yalto + 1200;
    // One row height more than the rows need is added: 10 rows of 250 twips end the frame at yalto
    // + 1000 + 250 * 11 = yalto + 3750.
    if (gridKind == 1)
        b = yalto + 1000 + rowHeight * (riga + 1);
    else if (gridKind == 2)
        b = ybasso;
    // A small row height or a high bottom bound would put the edge inside the title band: 1 row of
    // 50 twips gives yalto + 1100, which is raised to yalto + 1200.
    return b < yalto + 1200 ? yalto + 1200 : b;
}

// The row pitch is fixed at 4 mm here, so entry 0's row height plays no part on this route.
double classicBottomFile(int gridKind, double yalto, double ybasso, int riga)
{
    // With yalto 5 and 10 rows the frame ends at 5 + 20 + 44 = 69 mm.
    if (gridKind == 1)
        return yalto + 20 + 4 * (riga + 1);
    if (gridKind == 2)
        return ybasso;
    // This is also where the rule under the column titles lies, so the frame closes on it.
    return yalto + 20;
}

} // namespace

int Report::cornicepagina(forms::Printer& printer, int riga, const std::string& titolostampa)
{
    // Must come first: the layouts read the bounds and `unitacolonna` from members, which would
    // otherwise still hold the values of an earlier call, perhaps in millimetres from the file
    // route.
    geometryPrinter(printer);
    // Line width and fill style are set here for both layouts, which do not set them themselves.
    printer.setDrawWidth(2);
    printer.setFillStyle(1);
    // For a value other than 0 or 1 nothing is drawn and `contapagine` stays as it was.
    int layout = settings_->tabstampa[1].modo;
    if (layout == 0)
        classicFramePrinter(printer, riga, titolostampa);
    else if (layout == 1)
        bandedFramePrinter(printer, riga, titolostampa);
    // The caller takes this 0 as its new row counter, as `chiudistampa` does.
    return 0;
}

int Report::cornicepaginapdf(PrintFile& file, int riga, const std::string& titolostampa,
                             int orientamento)
{
    // Portrait bounds are 5 to 205 across and 5 to 280 down; an `orientamento` other than 1 gives
    // landscape, with 280 and 205 exchanged.
    geometryFile(orientamento);
    int layout = settings_->tabstampa[1].modo;
    if (layout == 0)
        classicFrameFile(file, riga, titolostampa);
    else if (layout == 1)
        bandedFrameFile(file, riga, titolostampa);
    return 0;
}

void Report::classicFramePrinter(forms::Printer& printer, int riga, const std::string& titolo)
{
    auto& tab = settings_->tabstampa;
    int gridKind = tab[0].modo;
    double b = classicBottomPrinter(gridKind, yalto, ybasso, tab[0].opzione, riga);
    forms::Color grid = toColor(tab[5].colfont);
    int n = columns();

    printer.line(xsinistra, yalto, xdestra, yalto, grid);
    printer.line(xsinistra, yalto, xsinistra, b, grid);
    printer.line(xsinistra, b, xdestra, b, grid);
    printer.line(xdestra, yalto, xdestra, b, grid);
    printer.box(xsinistra, yalto + 800, xdestra, yalto + 1200, grid);
    double side = xsinistra;
    // Only inner rules are drawn, as the frame's right edge closes the last column. Widths 2, 1
    // and 1 on 8000 twips give a unit of 2000 and rules 4000 and 6000 twips from the left edge.
    for (int i = 1; i < n; ++i) {
        side += unitacolonna * tab[static_cast<size_t>(i)].larghezza;
        printer.line(side, yalto + 800, side, b, grid);
    }

    // Grid kind 0 prints neither banner nor page text, so its pages do not advance the counter
    // either.
    if (gridKind > 0) {
        printer.setFont(makeFont("Arial", 5));
        printer.setForeColor(forms::colorBlack);
        printer.setCurrentX(xsinistra);
        printer.setCurrentY(b + 40);
        printer.print(banner);
        if (contapagine != 0) {
            bool label = contapagine == -9;
            // Called once and kept, because the call itself counts the page: -1 becomes 1 and 4
            // becomes 5, while -9 stays and yields the label.
            std::string text = pageText();
            if (label) {
                printer.setFontSize(7);
                printer.setCurrentX(xsinistra + 50);
                printer.setCurrentY(yalto + 600);
            } else {
                // Right alignment rests on the width in the font set at that moment, so the font
                // must be chosen before measuring.
                printer.setCurrentX(xdestra - printer.textWidth(text));
                printer.setCurrentY(b + 40);
            }
            printer.print(text);
        }
    }

    printer.setFont(styleFont(tab[1]));
    printer.setForeColor(toColor(tab[1].colfont));
    printer.setCurrentX(xsinistra + 50);
    printer.setCurrentY(yalto + 250);
    printer.print(titolo);

    printer.setFont(styleFont(tab[2]));
    printer.setForeColor(toColor(tab[2].colfont));
    for (int i = 1; i <= 3; ++i) {
        const std::string& line = settings_->intestazione[static_cast<size_t>(i)];
        printer.setCurrentX(xdestra - printer.textWidth(line) - 50);
        // The three heading lines stand 100, 300 and 500 twips under the top bound, clear of the
        // title band that begins at 800.
        printer.setCurrentY(yalto + 200 * i - 100);
        printer.print(line);
    }

    printer.setFont(styleFont(tab[3]));
    printer.setForeColor(toColor(tab[3].colfont));
    // Measures in the printer's current font, so the title style has to be set before any title is
    // fitted.
    auto measure = [&](const std::string& s) { return printer.textWidth(s); };
    double left = xsinistra;
    for (int i = 1; i <= n; ++i) {
        printing::RecTabStampa& col = tab[static_cast<size_t>(i)];
        double w = unitacolonna * col.larghezza;
        // A numeric title ends 50 twips before its right rule; in a column that keeps its texts
        // inside it (`restringi`) it is fitted so that it also starts 50 twips after the left
        // rule, never running over it into the column before.
        fitTitle(i, col.restringi == 1 && col.formato != 0 ? w - 100 : w, measure);
        // Read after fitting, as `fitTitle` may have shortened `col.titolo`. A 600 twip numeric
        // title in a 2000 twip column starting at 1000 begins at 1000 + 2000 - 600 - 50 = 2350.
        double x = col.formato != 0 ? left + w - printer.textWidth(col.titolo) - 50 : left + 50;
        printer.setCurrentX(x);
        printer.setCurrentY(yalto + 900);
        printer.print(col.titolo);
        left += w;
    }
}

void Report::bandedFramePrinter(forms::Printer& printer, int riga, const std::string& titolo)
{
    auto& tab = settings_->tabstampa;
    int n = columns();
    int tipotitoli = tab[0].tipotitoli;
    const forms::Color grey = toColor(coloreGrigio);
    const forms::Color lightGrey = toColor(coloreGrigioChiaro);
    const forms::Color white = toColor(coloreBianco);

    // The bar is filled before its texts, which are then printed over it in white.
    printer.filledBox(xsinistra, yalto, xdestra, yalto + 400, grey);

    printer.setFont(makeFont("verdana", 14, true));
    printer.setForeColor(white);
    printer.setCurrentX(xsinistra + 50);
    printer.setCurrentY(yalto + 20);
    printer.print(titolo);

    printer.setFont(makeFont("verdana", 6, true));
    printer.setCurrentX(xdestra - printer.textWidth(banner) - 50);
    printer.setCurrentY(yalto + 220);
    printer.print(banner);

    printer.box(xsinistra, yalto + 450, xdestra, yalto + 1150, forms::colorBlack);

    printer.setFont(makeFont("verdana", 8));
    printer.setForeColor(forms::colorBlack);
    printer.setCurrentX(xsinistra + 50);
    printer.setCurrentY(yalto + 500);
    printer.print("Azienda/Studio");

    if (contapagine != 0) {
        bool label = contapagine == -9;
        std::string text = pageText();
        // The label keeps the 8 point size set above, while a numbered text goes down to 7; both
        // are settled before the width is measured.
        printer.setFontBold(false);
        if (!label)
            printer.setFontSize(7);
        printer.setCurrentX(xdestra - printer.textWidth(text) - 50);
        printer.setCurrentY(yalto + 930);
        printer.print(text);
    }

    printer.setFont(makeFont("verdana", 9, true));
    for (int i = 1; i <= 3; ++i) {
        printer.setCurrentX(xsinistra + 1500);
        printer.setCurrentY(yalto + 500 + 200 * (i - 1));
        printer.print(settings_->intestazione[static_cast<size_t>(i)]);
    }

    // Entry 5 gives only the font name; the size is fixed, and bold and italic are set title by
    // title below.
    forms::Font titleFont = makeFont(vb::trim(tab[5].nomefont), 9);
    auto measure = [&](const std::string& s) { return printer.textWidth(s); };
    // Sum of the widths of the columns already passed, in column units. Widths 2, 1 and 1 with a
    // unit of 2000 give boxes from 0 to 3970, 4000 to 5970 and 6000 to 8000.
    double o = 0;
    for (int i = 1; i <= n; ++i) {
        printing::RecTabStampa& col = tab[static_cast<size_t>(i)];
        // A 30 twip gap parts neighbouring boxes; the last box has none, so it reaches the right
        // edge of the bar above.
        double g = i == n ? 0 : 30;
        double left = xsinistra + unitacolonna * o;
        double right = xsinistra + unitacolonna * (o + col.larghezza);
        printer.filledBox(left, yalto + 1200, right - g, yalto + 1600, lightGrey);
        bool numeric = col.formato != 0;
        double fit = right - g - left - 30;
        // Text, bold and italic come from entry k, but place, alignment and room come from column
        // i, so a second title line lines up with the first.
        auto title = [&](int k, double top) {
            printing::RecTabStampa* e = entry(k);
            if (!e)
                return;
            titleFont.bold = e->grassettocol == 1;
            titleFont.italic = e->corsivocol == 1;
            // Must precede the fitting, since `measure` uses the printer's font and a bold title
            // is wider than a plain one.
            printer.setFont(titleFont);
            printer.setForeColor(forms::colorBlack);
            fitTitle(k, fit, measure);
            printer.setCurrentX(numeric ? right - printer.textWidth(e->titolo) - 50 : left + 50);
            printer.setCurrentY(top);
            printer.print(e->titolo);
        };
        title(i, tipotitoli == 1 ? yalto + 1300 : yalto + 1200);
        // Second title lines are held after the columns: with 4 columns, the one for column 1 is
        // in entry 5. An index past the table is passed over.
        if (tipotitoli == 2)
            title(n + i, yalto + 1400);
        o += col.larghezza;
    }

    // This step has to equal the row height used for the rows, or the closing rule leaves the last
    // row. With 10 rows at 250 it runs from yalto + 4130 to yalto + 4180.
    double p = tipotitoli == 1 ? 250 : 450;
    printer.filledBox(xsinistra, yalto + 1630 + p * riga, xdestra, yalto + 1680 + p * riga, grey);
}

void Report::classicFrameFile(PrintFile& file, int riga, const std::string& titolo)
{
    auto& tab = settings_->tabstampa;
    int gridKind = tab[0].modo;
    double b = classicBottomFile(gridKind, yalto, ybasso, riga);
    double grid = tab[5].colfont;
    double style1 = tab[1].colfont;
    int n = columns();
    // The texts of this layout are written in Arial whatever font name the style holds, so they
    // are measured in Arial too.
    auto widthAt = [](double size, const std::string& s) {
        return textWidthMm(makeFont("Arial", size), s);
    };

    file.writeRectangle(xsinistra, yalto, xdestra, b, grid, 0);
    file.writeLine(xsinistra, yalto + 14, xdestra, yalto + 14, grid, 0);
    file.writeLine(xsinistra, yalto + 20, xdestra, yalto + 20, grid, 0);
    double side = xsinistra;
    for (int i = 1; i < n; ++i) {
        // Widths are cut to whole millimetres and the last column takes what is left: three equal
        // columns on 200 mm get 66 each, with rules at 71 and 137 and the frame edge at 205.
        side += integerPart(unitacolonna * tab[static_cast<size_t>(i)].larghezza);
        file.writeLine(side, yalto + 14, side, integerPart(b), grid, 0);
    }

    if (gridKind > 0) {
        file.writeText(xsinistra + 1, b, 0, 5, style1, banner, "Arial", 0, 0);
        if (contapagine != 0) {
            bool label = contapagine == -9;
            std::string text = pageText();
            if (label)
                file.writeText(xsinistra + 1, yalto + 11, 0, 7, style1, text, "Arial", 0, 0);
            else
                file.writeText(integerPart(xdestra - integerPart(widthAt(5, text)) - 1), b, 0, 5,
                               style1, text, "Arial", 0, 0);
        }
    }

    file.writeText(xsinistra + 1, yalto + 5, 0, tab[1].dimfont, style1, titolo, "Arial", 0, 0);

    for (int i = 1; i <= 3; ++i) {
        const std::string& line = settings_->intestazione[static_cast<size_t>(i)];
        // Rounding the width down and then taking off 1 mm keeps the end of the line inside the
        // right edge: a 40.6 mm text on a portrait page starts at 205 - 40 - 1 = 164 and ends at
        // 204.6.
        double x = integerPart(xdestra - integerPart(widthAt(tab[2].dimfont, line)) - 1);
        file.writeText(x, yalto - 3 + 4 * i, 0, tab[2].dimfont, tab[2].colfont, line, "Arial", 0,
                       0);
    }

    auto measure = [&](const std::string& s) { return widthAt(tab[3].dimfont, s); };
    double left = xsinistra;
    for (int i = 1; i <= n; ++i) {
        printing::RecTabStampa& col = tab[static_cast<size_t>(i)];
        // Rounded down just as for the vertical rules, so that titles and rules stay in step.
        double c = integerPart(unitacolonna * col.larghezza);
        // A numeric title ends 2 mm before its right rule; in a column that keeps its texts
        // inside it (`restringi`) it is fitted so that it also starts 1 mm after the left rule,
        // never running over it into the column before.
        fitTitle(i, col.restringi == 1 && col.formato != 0 ? c - 3 : c, measure);
        double x = col.formato != 0 ? (left + c - integerPart(measure(col.titolo))) - 2 : left + 1;
        file.writeText(x, yalto + 15, 0, tab[3].dimfont, tab[3].colfont, col.titolo, "Arial", 0, 0);
        left += c;
    }

    // Written last, as the rows and frame records before it belong to the page it ends.
    file.pageEnd();
}

void Report::bandedFrameFile(PrintFile& file, int riga, const std::string& titolo)
{
    auto& tab = settings_->tabstampa;
    int n = columns();
    int tipotitoli = tab[0].tipotitoli;

    file.writeRectangle(xsinistra, yalto, xdestra, yalto + 8, coloreGrigio, 1);
    file.writeText(xsinistra + 1, yalto + 2, 0, 14, coloreBianco, titolo, "Verdana", 1, 0);
    // Texts given alignment 1 are placed by their right end, so no width is worked out for them
    // here.
    file.writeText(xdestra - 1, yalto + 5, 1, 6, coloreBianco, banner, "Verdana", 1, 0);
    file.writeRectangle(xsinistra, yalto + 9, xdestra, yalto + 23, coloreNero, 0);
    file.writeText(xsinistra + 1, yalto + 10, 0, 9, coloreNero, "Azienda/Studio", "Verdana", 0, 0);
    for (int i = 1; i <= 3; ++i)
        file.writeText(xsinistra + 28, yalto + 6 + 4 * i, 0, 9, coloreNero,
                       settings_->intestazione[static_cast<size_t>(i)], "Verdana", 1, 0);
    if (contapagine != 0)
        file.writeText(xdestra - 1, yalto + 19, 1, 7, coloreNero, pageText(), "Verdana", 0, 0);

    // Used for measuring only; unlike on the printer, `grassettocol` and `corsivocol` are not read
    // on this route.
    forms::Font titleFont = makeFont(vb::trim(tab[5].nomefont), 9);
    auto measure = [&](const std::string& s) { return textWidthMm(titleFont, s); };
    double left = xsinistra;
    for (int i = 1; i <= n; ++i) {
        printing::RecTabStampa& col = tab[static_cast<size_t>(i)];
        double c = integerPart(unitacolonna * col.larghezza);
        // The last box runs to the right bound and takes up the millimetres lost in rounding:
        // three equal columns give boxes 5 to 70, 71 to 136 and 137 to 205.
        double boxRight = i == n ? xdestra : left + c - 1;
        file.writeRectangle(left, yalto + 24, boxRight, yalto + 31, coloreGrigioChiaro, 1);
        bool numeric = col.formato != 0;
        double x1 = numeric ? boxRight : left + 1;
        int alignment = numeric ? 1 : 0;
        // Titles are fitted to their box less one millimetre, like the cells under them.
        double fit = boxRight - left - 1;
        fitTitle(i, fit, measure);
        file.writeText(x1, tipotitoli == 2 ? yalto + 24 : yalto + 26, alignment, 9, coloreNero,
                       col.titolo, tab[5].nomefont, 0, 0);
        if (tipotitoli == 2) {
            if (printing::RecTabStampa* second = entry(n + i)) {
                fitTitle(n + i, fit, measure);
                file.writeText(x1, yalto + 27, alignment, 9, coloreNero, second->titolo,
                               tab[5].nomefont, 0, 0);
            }
        }
        left += c;
    }

    double p = tipotitoli == 1 ? 5 : 8;
    // With the file route's top bound of 5 and no rows this gives 37, 1 mm under the title boxes;
    // 10 rows of 5 mm put the rule at 87.
    double y = 2 * yalto + 27 + p * riga;
    file.writeRectangle(xsinistra, y, xdestra, y + 1, coloreGrigio, 1);

    file.pageEnd();
}

} // namespace amb::report
