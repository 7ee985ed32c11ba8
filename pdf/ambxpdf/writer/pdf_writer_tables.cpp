// Table layout: rows of cells or columns of cells, each cell a coordinate space of its own
// with a background and a frame; BeginSpace and EndSpace bracket such spaces.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

namespace pdf {

namespace {

// The fill goes first so that the frame lies over it. The line width is already in content units,
// w and h in user units, hence lw / k. With k 1, lw 2 and w 100 the fill runs from 1 to 99, the
// inner edges of a stroke centred on 0 and 100.
void drawCell(PdfWriter::Impl& s, float w, float h)
{
    float lw = s.lineWidth;
    float k = s.scaleFactor;
    if (!s.fillColor.empty())
        s.zzPutContent(PdfWriter::Impl::zzNum(lw / 2) + " " + PdfWriter::Impl::zzNum(lw / 2) +
                       " " + s.zzUserNum(w - lw / k) + " " + s.zzUserNum(h - lw / k) + " re f*");
    if (lw > 0)
        s.zzPutContent("0 0 " + s.zzUserNum(w) + " " + s.zzUserNum(h) + " re S");
}

}  // namespace

void PdfWriter::BeginTable(float X, float Y)
{
    Impl& s = *d;
    s.tableX = X;
    s.tableY = Y;
    SetXY(X, Y);
    s.zzPushState();
    s.rowOpen = false;
    s.columnOpen = false;
    s.zzPutContent("q");
}

// Whichever of row and column is begun first is the outer one; the other then makes its cells. In
// an open column a row is a cell: it opens a space at the table position, and tableY moves on at
// once, ready for the next cell.
void PdfWriter::BeginRow(float Height)
{
    Impl& s = *d;
    if (s.columnOpen) {
        BeginSpace(s.tableX, s.tableY, 1, 1, 0);
        drawCell(s, s.columnWidth, Height);
        s.tableY += Height;
    } else {
        s.rowHeight = Height;
        s.zzPushState();
        s.rowOpen = true;
    }
}

void PdfWriter::BeginColumn(float Width)
{
    Impl& s = *d;
    if (s.rowOpen) {
        BeginSpace(s.tableX, s.tableY, 1, 1, 0);
        drawCell(s, Width, s.rowHeight);
        s.tableX += Width;
    } else {
        s.columnWidth = Width;
        s.zzPushState();
        s.columnOpen = true;
    }
}

void PdfWriter::EndColumn()
{
    Impl& s = *d;
    if (s.rowOpen) {
        EndSpace();
    } else {
        // The position for the next column is worked out after zzPopState, from the cursor as it
        // then stands.
        s.zzPopState();
        s.tableX += s.columnWidth;
        s.tableY = s.cursorY / s.scaleFactor;
    }
    s.columnOpen = false;
}

void PdfWriter::EndRow()
{
    Impl& s = *d;
    if (s.columnOpen) {
        EndSpace();
    } else {
        s.zzPopState();
        s.cursorY += s.rowHeight * s.scaleFactor;
        s.tableX = s.cursorX / s.scaleFactor;
        s.tableY += s.rowHeight;
    }
    s.rowOpen = false;
}

void PdfWriter::EndTable()
{
    d->zzPutContent("Q");
    d->zzPopState();
}

void PdfWriter::BeginSpace(float NewX, float NewY, float ScaleX, float ScaleY, float Angle)
{
    Impl& s = *d;
    s.zzPutContent("q");
    // An identity matrix is left out, but the "q" is written regardless, as EndSpace always writes
    // a "Q".
    if (!(ScaleX == 1 && ScaleY == 1 && NewX == 0 && NewY == 0))
        s.zzPutContent(Impl::zzNum(ScaleX) + " 0 0 " + Impl::zzNum(ScaleY) + " " +
                       s.zzUserNum(NewX) + " " + s.zzUserNum(NewY) + " cm");
    if (Angle != 0)
        AxisRotation(Angle);
    SetXY(0, 0);
}

void PdfWriter::EndSpace()
{
    d->zzPutContent("Q");
}

}  // namespace pdf
