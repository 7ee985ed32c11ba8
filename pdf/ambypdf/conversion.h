#pragma once
// The conversion of a portrait print description file into a PDF through PdfWriter13: A4,
// centimetres, thirteen fonts loaded before the first page, lines and boxes drawn as
// rectangles, texts placed left-aligned at their baseline, pictures read and not drawn.
//
//     ambypdf::Conversion c = ambypdf::convertirtobase(printFile, pdfPath);
//     if (!c.made) ...c.cause...              // no PDF: the print file or the PDF file failed
//
// Positions of the print file are millimetres from the top left corner; the writer takes
// centimetres from the bottom left, flipped about 290 mm (not the sheet's 297 mm, so the
// drawing lies 7 mm lower than an exact flip would put it).
//
// A record whose values cannot be taken (a number out of its field's range, a colour the
// writer refuses, a record cut short by the end of the file) ends the drawing after it; the
// pages drawn so far are finished and the PDF is made with them (`cutShort`).

#include <cstdint>
#include <string>
#include <string_view>

namespace ambypdf {

class PdfWriter13;

struct Conversion
{
    bool made = false;     // the PDF file is complete
    bool cutShort = false; // a record failed and ended the drawing
    int pages = 0;
    std::string cause; // why no PDF was made, or why the drawing was cut short (Italian)
};

// `pdfPath`: where to write (an empty path is the caller's to fill). `fixedDate`: a fixed
// creation date for comparisons, empty for the clock's.
Conversion convertirtobase(const std::string& printFile, const std::string& pdfPath,
                           const std::string& fixedDate = {});

// The pieces of the drawing, for the tests.

// x in millimetres from the left as centimetres.
double centimetresX(double millimetres);
// y in millimetres from the top as centimetres from the bottom (the 290 mm flip).
double centimetresY(double millimetres);

struct TextPoint
{
    float x = 0;
    float y = 0;
};
// The baseline point of a text whose top left corner is at (xCm, yCm), kept on the paper.
TextPoint textBaseline(float xCm, float yCm, float size);

// The font resource ("Fnt1" to "Fnt13") of a text record's font name and flags.
std::string fontKey(std::string_view fontName, double bold, std::int16_t italic);

// Loads the thirteen fonts of the conversion into an open document.
void loadFonts(PdfWriter13& writer);

} // namespace ambypdf
