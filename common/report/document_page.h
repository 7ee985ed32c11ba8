#pragma once
// The page writer of every document program (invoices, credit notes, fee notes, transport
// documents...): each field placed by its layout record goes to the printer and, in the same
// step, to the print description file as a text record, so that the paper and the PDF made
// from the file show the same page. Right-aligned texts are measured with the printer's
// base-font metrics on both routes, so the two agree without a real printer.
//
//     DocumentPage page(printer, rto);
//     page.startPage(layout, grid, creditNote);   // millimetres, the form grid when switched on
//     page.place(layout.record(33), "12/2015", Align::Left);
//     for (int r = 1; r <= rowsPerPage(layout, 85, 86); ++r)
//         page.placeColumn(layout.record(88), rowY(layout, 85, r), description, Align::Left);
//     page.endPage();

#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/report/print_file.h"
#include "platform/forms/printer.h"

#include <string_view>

namespace amb::report {

enum class Align { Left, Right };
// Whether a placed text loses its surrounding blanks (the usual way) or goes as given.
enum class Blanks { Trim, Keep };

// X and Y of a field's position: the whole parts of the leading numbers of its first and of its
// last three characters.
int positionX(const layouts::LayoutRecord& record);
int positionY(const layouts::LayoutRecord& record);
// The print-grid switch of record 99: on when the leading number of its whole position is 1.
bool gridSwitchOn(const layouts::Layout& layout);
// Rows of the rows area between the start record and the end record (their first three
// characters, in mm): the distance over 4 mm, at least 1.
int rowsPerPage(const layouts::Layout& layout, int startRecord, int endRecord);
// The top of row r (from 1) of the rows area: 4 mm a row from the start record's position.
int rowY(const layouts::Layout& layout, int startRecord, int r);

// Draws items 1 to the count of `grid` on the printer's page and writes their records: the
// pictures (painted whole, at their own size), then the filled rectangles, then outlines, lines
// and texts in item order. The corners are first kept on the A4 page and stay so in `grid`.
// On a credit note a caption reading "FATTURA NUMERO" prints as "Nota credito numero". The
// printer's pictures are read only from `install` (layouts::stampagriglia).
void drawGrid(forms::Printer& printer, PrintFile& file, layouts::Grid& grid, bool creditNote,
              const vb::Installation& install);

class DocumentPage
{
public:
    DocumentPage(forms::Printer& printer, PrintFile& file, const vb::Installation& install)
        : printer_(printer), file_(file), install_(install)
    {
    }

    // Printer scale in millimetres, font "arial", bold off; then the form grid when the layout's
    // grid switch is on.
    void startPage(const layouts::Layout& layout, layouts::Grid& grid, bool creditNote);
    // Places a field at the position of its record; a record whose X or Y is not above 0
    // places nothing. The text is trimmed; an empty text is still placed and recorded.
    void place(const layouts::LayoutRecord& record, std::string_view text, Align align);
    // Places a row column: X from the first three characters of the record, Y given.
    void placeColumn(const layouts::LayoutRecord& record, int y, std::string_view text, Align align,
                     Blanks blanks = Blanks::Trim);
    // A new printer page and the end-of-page record.
    void endPage();

private:
    void placeAt(const layouts::LayoutRecord& record, int x, int y, std::string_view text,
                 Align align, Blanks blanks);

    forms::Printer& printer_;
    PrintFile& file_;
    const vb::Installation& install_;
};

} // namespace amb::report
