#include "masters/ambfor/card_rows.h"

#include "common/report/pdf_output.h"
#include "masters/ambfor/supplier_files.h"
#include "platform/forms/application.h"

namespace ambfor {

namespace {

constexpr forms::Color pdfColour = 0x00C0C0FF;
constexpr forms::Color plainColour = 0x00FCFAF3;

} // namespace

void segnaPdf(forms::FlexGrid& grid, int row, int pdfColumn, int pathColumn,
              const amb::records::RecFattura2& second)
{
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
    if (grid.mouseCol() != pdfColumn || r < 1 || grid.textMatrix(r, pdfColumn) != "PDF")
        return;
    grid.setRow(r);
    grid.setCol(pathColumn);
    percorsopdf = grid.text();
    amb::report::ApriPDF(app, host, install, percorsopdf);
}

} // namespace ambfor
