#pragma once
// The paged report of the printing module: rows and page frame, on the printer (twips) or as
// drawing records in the print description file (millimetres on a fixed A4 page).
//
// A report fills entry 0 and the columns 1 .. ncolonne of the settings' `tabstampa`
// (larghezza, formato, titolo; grassettocol and corsivocol for the banded layout), sets
// `contapagine` (-1 numbered pages, 0 none, -9 with `etichettapagina`) and its row counter to
// 0, then for every row fills the cells' `testo` and calls the row routine of its route:
//
//     amb::report::Report report(settings);
//     report.contapagine = -1;
//     int riga = 0;
//     for (const auto& item : items) {
//         settings.tabstampa[1].testo = item.name;
//         settings.tabstampa[2].testo = item.amountText;   // Italian text: "1.234,50"
//         report.stamparigo(printer, riga, titolo);        // or stamparigopdf(file, ...)
//     }
//     report.chiudistampa(printer, riga, titolo);          // last frame and end of document
//
// When a page has no room for another row the row routine draws the frame of the page just
// filled (heading, company lines, column titles, grid or bands, footer) and sets the counter
// back to 0: every page holds its rows first and gets its frame after them. Neither route
// shows a message: a step that cannot be done is passed over.
//
// The page text carries today's working date of the installation.

#include "common/printing/settings.h"
#include "common/report/print_file.h"
#include "platform/forms/printer.h"

#include <functional>
#include <string>
#include <string_view>

namespace amb::report {

// Colours of the banded layout.
inline constexpr double coloreGrigio = 11184810;
inline constexpr double coloreGrigioChiaro = 14540253;
inline constexpr double coloreBianco = 16777215;
inline constexpr double coloreNero = 0;

class Report
{
public:
    explicit Report(printing::Settings& settings) : settings_(&settings) {}

    // --- Rows ---
    // Draws one row on the printer's current page; at a page end draws the frame and starts
    // a new printer page. Returns the row counter after the row, also stored into `riga`: one
    // more than before, or 0 after a page end. With a layout other than classic (0) or
    // banded (1) nothing is drawn and `riga` is returned unchanged. The cells' `testo` are
    // left formatted and cut to their columns.
    int stamparigo(forms::Printer& printer, int& riga, const std::string& titolostampa);
    // The same row as drawing records in the print description file; `orientamento` is 1 for
    // portrait and must match the file's format line. A page ends after a fixed number of
    // rows (portrait: 63 classic, 50 or 31 banded; landscape: 43, 33 or 21).
    int stamparigopdf(PrintFile& file, int& riga, const std::string& titolostampa,
                      int orientamento);
    // The rows after which the row routine of each route ends a page: on the printer, by the
    // page's margins, the row height and the row font's line height; in the print file, the
    // fixed count of the layout and orientation. For a report that must know beforehand
    // whether a block of rows fits on the page (0 for a layout the routines do not draw).
    int righePagina(const forms::Printer& printer);
    int righePaginaPdf(int orientamento) const;
    // The line of the printer page's foot, where a listing that carries its totals over puts
    // its "A riportare" row: sets the page bounds from the printer and entry 0, then gives the
    // first line i from 1 to 999 whose position, top bound + 1300 + i x row height (entry 0),
    // lies below the bottom bound less 400 twips; 0 when none does.
    int calcolafondopagina(const forms::Printer& printer);

    // --- Page frame ---
    // The frame of the page just filled, which holds `riga` rows. Changes `contapagine` when a
    // page text is drawn and shortens column titles that do not fit (in `tabstampa`, so later
    // pages start from them). Returns 0. On the printer route the caller starts the new page;
    // on the file route the frame ends with the end-of-page record.
    int cornicepagina(forms::Printer& printer, int riga, const std::string& titolostampa);
    int cornicepaginapdf(PrintFile& file, int riga, const std::string& titolostampa,
                         int orientamento);

    // --- End of a report ---
    // The last page's frame when it holds rows, then the end of the printer document (the
    // pages go to the host).
    void chiudistampa(forms::Printer& printer, int& riga, const std::string& titolostampa);
    // The last page's frame when it holds rows, then the file is closed. False when the file
    // could not be written completely.
    bool chiudistampapdf(PrintFile& file, int& riga, const std::string& titolostampa,
                         int orientamento);

    // --- Cells ---
    // Formats the cell of entry k by its kind (a numeric text read the Italian way, 0 giving an
    // empty cell; texts holding "(" or beginning with "---" or "===" unformatted) and cuts it
    // from its end until `measure` of it is at most `width`. A formatted amount is never cut:
    // one wider than `width` becomes as many "#" as fit.
    void preparacella(int k, double width,
                      const std::function<double(const std::string&)>& measure);
    // The text a numeric cell of kind `formato` prints for `value` (not 0).
    std::string formatoCella(int formato, double value) const;

    // --- Shared values ---
    // The page counter: 0 no page number, -1 the next frame is page 1, -9 the label
    // `etichettapagina` instead of a number, else the number of the last page framed.
    int contapagine = 0;
    std::string etichettapagina;
    // A kind-1 amount printed without decimals while the currency is the lira (the
    // withholding program's lists); otherwise kind 1 always has two decimals.
    bool lireSenzaDecimali = false;
    // The product banner of the footer.
    std::string banner = "Ambrelo per Windows - www.ambrelo.it";
    // The page geometry, worked out afresh by every row and frame call: twips on the printer
    // route, millimetres on the file route.
    double xsinistra = 0;
    double xdestra = 0;
    double yalto = 0;
    double ybasso = 0;
    double unitacolonna = 0;

    printing::Settings& settings() { return *settings_; }

private:
    void geometryPrinter(const forms::Printer& printer);
    void geometryFile(int orientamento);
    void setUnit();
    int columns() const;
    printing::RecTabStampa* entry(int k);
    std::string pageText();
    void fitTitle(int k, double width, const std::function<double(const std::string&)>& measure);
    // preparacella with the measure called directly on views of the text (report_private.h):
    // the row routines of the file route measure without a std::function or a copy.
    template <class Measure>
    void prepareCell(int k, double width, const Measure& measure);

    void classicRowPrinter(forms::Printer& printer, int riga);
    void bandedRowPrinter(forms::Printer& printer, int riga);
    void classicRowFile(PrintFile& file, int riga);
    void bandedRowFile(PrintFile& file, int riga);
    void classicFramePrinter(forms::Printer& printer, int riga, const std::string& titolo);
    void bandedFramePrinter(forms::Printer& printer, int riga, const std::string& titolo);
    void classicFrameFile(PrintFile& file, int riga, const std::string& titolo);
    void bandedFrameFile(PrintFile& file, int riga, const std::string& titolo);

    printing::Settings* settings_;
};

// Width of a text in millimetres in a font, by the base-font metrics (the measure of the file
// route, the same on every machine).
double textWidthMm(const forms::Font& font, std::string_view text);

// The page label of numbered register pages: the first number (below 1 taken as 1) with a
// blank in place of a sign, "/" and the year: " 5/2015".
std::string etichettaPagine(double primaPagina, const std::string& anno);

} // namespace amb::report
