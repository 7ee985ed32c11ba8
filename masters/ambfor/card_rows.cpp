/*
 * Sets up the window that the supplier cards share and marks the invoices with a PDF copy in their
 * grids. opening() prepares the window and returns the invoice count, hiddenColumns lays out the
 * grid, and segnaPdf puts a row's mark in one column and its path in a hidden one. apriPdfCliccato
 * reads both cells back on a click, so the two must be given the same column numbers.
 */
#include "masters/ambfor/card_rows.h"

#include "common/printing/settings_load.h"
#include "common/report/pdf_output.h"
#include "masters/ambfor/ambfor.h"
#include "masters/ambfor/program.h"
#include "masters/ambfor/supplier_files.h"
#include "platform/forms/application.h"

#include <utility>

namespace ambfor {

namespace {

constexpr forms::Color pdfColour = 0x00C0C0FF;
constexpr forms::Color plainColour = 0x00FCFAF3;

} // namespace

Card::Card(Program& program, std::string name)
    : forms::Form(program.app(), std::move(name), {0, 0, 14910, 8520}, "Elenco fatture"),
      owner_(program)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    QueryUnload = [this](bool&, forms::UnloadMode) { owner_.ambfor().show(); };
}

long Card::opening()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    amb::printing::caricaconfig(app(), owner_.settings());
    return owner_.files().tot.read(amb::records::CounterSlot::FattureRicevute).count;
}

void hiddenColumns(forms::FlexGrid& grid, int cols, int pathColumn)
{
    grid.setCols(cols);
    grid.setColHidden(pathColumn, true);
    grid.setColHidden(cols - 1, true);
}

void segnaPdf(forms::FlexGrid& grid, int row, int pdfColumn, int pathColumn,
              const amb::records::RecFattura2& second)
{
    // Without a copy the path cell is emptied too, so a row used again does not keep an old path.
    const bool stored = storedPdf(second);
    grid.setRow(row);
    grid.setCol(pdfColumn);
    grid.setCellBackColor(stored ? pdfColour : plainColour);
    grid.setTextMatrix(row, pdfColumn, stored ? "PDF" : "");
    grid.setTextMatrix(row, pathColumn, stored ? second.percorsopdf : "");
}

void apriPdfCliccato(forms::Application& app, forms::Host& host, const vb::Installation& install,
                     forms::FlexGrid& grid, int pdfColumn, int pathColumn, std::string& percorsopdf)
{
    const int r = grid.mouseRow();
    // Row 0 is excluded, and testing the row before the text keeps textMatrix from being asked for
    // a negative one.
    if (grid.mouseCol() != pdfColumn || r < 1 || grid.textMatrix(r, pdfColumn) != "PDF")
        return;
    grid.setRow(r);
    grid.setCol(pathColumn);
    percorsopdf = grid.text();
    amb::report::ApriPDF(app, host, install, percorsopdf);
}

} // namespace ambfor
