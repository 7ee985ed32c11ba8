// The layout editor's two printouts on the printer: the sample (each field's number where it
// will be printed, over the form grid when the document goes on plain paper) and the paged
// list of the coordinates. Both print the window's tables as they are, unsaved changes too.

#include "shell/layouts/zullay.h"

#include "common/layouts/grid_print.h"
#include "common/report/report.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cmath>

namespace amb::layouts {

namespace {

// Sets the printer's font and colour from a layout record.
void applyLooks(forms::Printer& printer, const LayoutRecord& r)
{
    // The record holds its values as text, so the size goes through vb::val first.
    printer.setFontSize(vb::val(r[layoutval::size]));
    printer.setFontName(r[layoutval::font]);
    // Only the exact text "0" turns bold or italic off; other text, even an empty value, turns it
    // on.
    printer.setFontBold(r[layoutval::bold] != "0");
    printer.setFontItalic(r[layoutval::italic] != "0");
    // The colour is kept as a decimal number in text; it is rounded to a whole number before the
    // cast.
    printer.setForeColor(static_cast<forms::Color>(std::llround(vb::val(r[layoutval::colour]))));
}

void printAt(forms::Printer& printer, double x, double y, const std::string& text)
{
    printer.setCurrentX(x);
    printer.setCurrentY(y);
    printer.print(text);
}

} // namespace

// Sends the grid first, if wanted, then the field numbers and the column numbers on the same page,
// so that the numbers lie over the lines.
void Zullay::stampaesempio()
{
    forms::Printer& printer = app().printer();
    app().setMousePointer(forms::MousePointer::Hourglass);
    printer.setFontName("arial");
    printer.setFontBold(false);
    printer.setScaleMode(forms::ScaleMode::Millimeters);
    if (bianca.value() == forms::CheckBox::Checked) {
        // The grid window may have saved the grid since this window opened.
        const GridRead saved = readGrid(gridPath());
        // After an incomplete read the window's own copy stays as it was and is printed instead.
        if (saved.complete)
            griglia = saved.grid;
        stampagriglia(printer, griglia, main_.install());
    }
    // Set again because stampagriglia has had the printer in between, and the positions below are
    // in millimetres.
    printer.setScaleMode(forms::ScaleMode::Millimeters);
    for (int i = 1; i <= elencocampi.fields; ++i) {
        const LayoutRecord& r = campo.record(i);
        // The first three characters are x and the last three y: "045120" gives 45 and 120.
        const double x = vb::intFloor(vb::val(vb::left(r[layoutval::position], 3)));
        const double y = vb::intFloor(vb::val(vb::right(r[layoutval::position], 3)));
        // A zero in either coordinate means the field is not printed.
        if (x > 0 && y > 0) {
            applyLooks(printer, r);
            printAt(printer, x, y, std::to_string(i));
        }
    }
    if (elencocampi.columns > 0) {
        // The records after the fields hold the rows area, then its columns. With 20 fields, the
        // top of the area comes from record 21, record 22 is not used here, and column 1 is record
        // 23.
        const double y0 =
            vb::val(vb::left(campo.record(elencocampi.fields + 1)[layoutval::position], 3));
        for (int k = 1; k <= elencocampi.columns; ++k) {
            const LayoutRecord& r = campo.record(elencocampi.fields + 2 + k);
            const double x = vb::intFloor(vb::val(vb::left(r[layoutval::position], 3)));
            if (x > 0 && y0 > 0) {
                applyLooks(printer, r);
                // The number is printed 2 mm right of the column's edge and 2 mm below the top of
                // the area.
                printAt(printer, x + 2, y0 + 2, std::to_string(k));
            }
        }
    }
    printer.setScaleMode(forms::ScaleMode::Twips);
    printer.newPage();
    printer.endDoc();
    app().setMousePointer(forms::MousePointer::Default);
}

// Prints the texts shown in elenco, not the records of campo, through the print table of
// settings_, which must be loaded before the call.
void Zullay::stampacoordinate()
{
    forms::Printer& printer = app().printer();
    app().setMousePointer(forms::MousePointer::Hourglass);
    amb::printing::Settings& s = *settings_;
    s.tabstampa[0].ncolonne = 5;
    s.tabstampa[0].tipotitoli = 1;
    const struct
    {
        const char* titolo;
        int16_t larghezza;
        int16_t formato;
    } columns[] = {{"Numero", 6, 4},
                   {"Descrizione del campo", 35, 0},
                   {"Orizzontale", 8, 4},
                   {"Verticale", 8, 4},
                   {"Carattere", 20, 0}};
    for (size_t c = 0; c < 5; ++c) {
        // Entry 0 of tabstampa describes the whole table, so the columns start at entry 1.
        s.tabstampa[c + 1].titolo = columns[c].titolo;
        s.tabstampa[c + 1].larghezza = columns[c].larghezza;
        s.tabstampa[c + 1].formato = columns[c].formato;
    }
    amb::report::Report report(s);
    int riga = 0;
    const std::string titolo = "Coordinate modulo " + kindName(kind_);
    const int remembered = elenco.row();
    report.contapagine = -1;
    // With columns, the two records of the rows area count too: 20 fields and 6 columns make 28
    // rows.
    const int rows = elencocampi.columns > 0 ? elencocampi.fields + elencocampi.columns + 2
                                             : elencocampi.fields;
    for (int i = 1; i <= rows; ++i) {
        s.tabstampa[1].testo = " " + std::to_string(i);
        // Report column 1 is the row number, so list columns 0 to 3 go to report columns 2 to 5.
        for (int c = 0; c < 4; ++c)
            s.tabstampa[static_cast<size_t>(c + 2)].testo = elenco.textMatrix(i, c);
        report.stamparigo(printer, riga, titolo);
    }
    report.chiudistampa(printer, riga, titolo);
    elenco.setRow(remembered);
    app().setMousePointer(forms::MousePointer::Default);
}

} // namespace amb::layouts
