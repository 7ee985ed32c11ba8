// Graphics state, paths, fonts and text of the PDF 1.3 writer.

#include "pdf/ambypdf/pdf_writer13.h"

#include "pdf/ambypdf/font_metrics13.h"

#include "platform/vb/codepage.h"
#include "platform/vb/strings.h"

#include <cmath>

namespace ambypdf {

namespace {

// Turns drawing calls into PDF content-stream operators, and writes font objects outside the
// streams. Fonts are loaded while no stream is open and drawing needs an open one, so the entry
// points check this first; the helpers appendColour, chiudetracciato and drawBytes leave the check
// to their callers. Longer operator lines are built in the shared buffer mLine, which must be
// cleared before it is filled and is sent by scriveLinea. Path methods add segments and pass an
// Options bit mask to chiudetracciato, which decides how the path ends. The font loaders register
// names in mFontRes, and text is drawn under such a name.
std::string withoutBlanks(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (c != ' ')
            out += c;
    return out;
}

// The single-precision degree factor the writer has always used (3.141592, not a longer pi).
const float degree = 3.141592f / 180.0f;

} // namespace

// ---- graphics state ----

void PdfWriter13::SetWordSpacing(float W)
{
    // The operator is written before the member is updated, so a refused call leaves the
    // remembered spacing as it was.
    requireStream("la spaziatura");
    scriveriga(formattanumero(W) + " Tw");
    mWordSpacing = W;
}

void PdfWriter13::SetCharSpacing(float W)
{
    requireStream("la spaziatura");
    scriveriga(formattanumero(W) + " Tc");
    mCharSpacing = W;
}

void PdfWriter13::SetTextHorizontalScaling(float W)
{
    requireStream("la scala orizzontale");
    scriveriga(formattanumero(W) + " Tz");
    mHorizScaling = W;
}

void PdfWriter13::SetTextRenderingMode(float W)
{
    requireStream("il modo di resa del testo");
    // A mode outside 0 to 2 is ignored without an error, and the mode set earlier stays in force.
    if (W >= 0 && W <= 2)
        scriveriga(formattanumero(W) + " Tr");
}

// Takes two kinds of colour: 0 down to -255 is a gray level, where 0 is black and -255 white, and
// a positive number holds red in its lowest byte, then green, then blue. The chosen operator is
// appended after the numbers, so the caller decides between stroke and fill.
void PdfWriter13::appendColour(std::string& out, std::int32_t rgb, const char* rgbOp,
                               const char* grayOp) const
{
    if (rgb >= -255 && rgb <= 0) {
        appendNumber(out, -static_cast<double>(rgb) / 255);
        out += grayOp;
        return;
    }
    // For 33023 the parts are red 255, green 128 and blue 0. The remainder keeps the sign of a
    // negative number, so -256 gives green -1 and is refused below.
    const std::int32_t red = rgb % 256;
    const std::int32_t green = (rgb / 256) % 256;
    const std::int32_t blue = (rgb / 65536) % 256;
    if (red < 0 || green < 0 || blue < 0)
        throw PdfWriter13Error("colore non valido: " + std::to_string(rgb));
    appendNumber(out, red / 255.0);
    out += ' ';
    appendNumber(out, green / 255.0);
    out += ' ';
    appendNumber(out, blue / 255.0);
    out += rgbOp;
}

void PdfWriter13::SetColorStroke(std::int32_t rgb)
{
    requireStream("il colore");
    // appendColour only appends, so the buffer must be empty here. If it throws, nothing has been
    // written to the stream yet.
    mLine.clear();
    appendColour(mLine, rgb, " RG", " G");
    scriveLinea();
}

void PdfWriter13::SetColorFill(std::int32_t rgb)
{
    requireStream("il colore");
    mLine.clear();
    appendColour(mLine, rgb, " rg", " g");
    scriveLinea();
}

void PdfWriter13::SetDash(float dash_on, float dash_off)
{
    requireStream("il tratteggio");
    // An empty array means a solid line, so two zeros switch dashing off; one zero with a non-zero
    // length still writes a dash pattern.
    if (dash_on != 0 || dash_off != 0)
        scriveriga("[" + pt(dash_on) + " " + pt(dash_off) + "] 0 d");
    else
        scriveriga("[ ] 0 d");
}

void PdfWriter13::SetLineWidth(float W)
{
    requireStream("lo spessore della linea");
    scriveriga(pt(W) + " w");
}

void PdfWriter13::SetLineCap(std::int16_t W)
{
    requireStream("la terminazione della linea");
    if (W >= 0 && W <= 2)
        scriveriga(std::to_string(W) + " J");
}

void PdfWriter13::SetLineJoin(std::int16_t W)
{
    requireStream("la giunzione della linea");
    if (W >= 0 && W <= 2)
        scriveriga(std::to_string(W) + " j");
}

void PdfWriter13::SetMiterLimit(float W)
{
    requireStream("il limite dello spigolo");
    // PDF does not accept a miter limit below 1, so such a value writes nothing.
    if (W >= 1)
        scriveriga(formattanumero(W) + " M");
}

// ---- paths ----

void PdfWriter13::chiudetracciato(std::int32_t Options)
{
    // Filling takes precedence over the other bits: "f" closes open subpaths by itself and ends
    // the path, so 7 writes just "f". Without bit 4, 3 writes "h" and then "S", closing before
    // stroking. With 0 nothing is written and the path stays open for more segments.
    if (Options & 4) {
        scriveriga("f");
        return;
    }
    if (Options & 2)
        scriveriga("h");
    if (Options & 1)
        scriveriga("S");
}

void PdfWriter13::MoveTo(float X, float y)
{
    requireStream("un tracciato");
    scriveriga(pt(X) + " " + pt(y) + " m");
}

// Continues from the current point, so a MoveTo or another segment must come first. Options 0
// keeps the path open; the composite shapes below rely on this to paint once at their end.
void PdfWriter13::LineTo(float X, float y, std::int32_t Options)
{
    requireStream("un tracciato");
    scriveriga(pt(X) + " " + pt(y) + " l");
    chiudetracciato(Options);
}

void PdfWriter13::Curve(float X1, float Y1, float X2, float Y2, float x3, float y3,
                        std::int32_t Options)
{
    requireStream("un tracciato");
    scriveriga(pt(X1) + " " + pt(Y1) + " " + pt(X2) + " " + pt(Y2) + " " + pt(x3) + " " + pt(y3) +
               " c");
    chiudetracciato(Options);
}

void PdfWriter13::Rectangle(float X, float y, float xdim, float ydim, std::int32_t Options,
                            float Ray)
{
    requireStream("un rettangolo");
    // Drops a path left unpainted by earlier calls, so that it is not painted together with this
    // rectangle.
    scriveriga("n");
    if (Ray <= 0) {
        mLine.clear();
        appendNumber(mLine, convertepunti(X));
        mLine += ' ';
        appendNumber(mLine, convertepunti(y));
        mLine += ' ';
        appendNumber(mLine, convertepunti(xdim));
        mLine += ' ';
        appendNumber(mLine, convertepunti(ydim));
        mLine += " re";
        scriveLinea();
    } else {
        const float w = xdim;
        const float h = ydim;
        float r = Ray;
        // The radius is cut to half the shorter side so that opposite corners do not overlap: a 10
        // by 4 rectangle with Ray 3 gets r = 2.
        if (w / 2 < r)
            r = w / 2;
        if (h / 2 < r)
            r = h / 2;
        // A Bézier curve comes close to a quarter circle when its control points lie about 0.55 of
        // the radius from its ends, along the tangents; r = 2 gives k = 1.1.
        const float k = r * 0.55f;
        // The outline starts just after the first corner and alternates sides and corners. Each
        // segment begins where the one before ended, and the last curve returns to the starting
        // point, so the order cannot be changed.
        MoveTo(X + r, y);
        LineTo(X + w - r, y, 0);
        Curve(X + w - r + k, y, X + w, y + r - k, X + w, y + r, 0);
        LineTo(X + w, y + h - r, 0);
        Curve(X + w, y + h - r + k, X + w - r + k, y + h, X + w - r, y + h, 0);
        LineTo(X + r, y + h, 0);
        Curve(X + r - k, y + h, X, y + h - r + k, X, y + h - r, 0);
        LineTo(X, y + r, 0);
        Curve(X, y + r - k, X + r - k, y, X + r, y, 0);
    }
    chiudetracciato(Options);
}

void PdfWriter13::DrawCircle(float X, float y, float Ray, std::int32_t Options)
{
    requireStream("un cerchio");
    const float r = Ray;
    const float k = r * 0.55f;
    // Four quarter curves start and end at X, y - r. They are written with Options 0 so that the
    // path is painted once, by the final call.
    MoveTo(X, y - r);
    Curve(X + k, y - r, X + r, y - k, X + r, y, 0);
    Curve(X + r, y + k, X + k, y + r, X, y + r, 0);
    Curve(X - k, y + r, X - r, y + k, X - r, y, 0);
    Curve(X - r, y - k, X - k, y - r, X, y - r, 0);
    chiudetracciato(Options);
}

// Approximates an arc of an ellipse with straight segments. Quality is the step in degrees and its
// sign gives the direction; Ratio scales the half-height, so Ray 10 with Ratio 0.5 gives 5. Angles
// are in degrees.
void PdfWriter13::Arc(float X, float y, float Ray, float StartAngle, float EndAngle, float Ratio,
                      std::int16_t Pie, float Rotate, std::int16_t Quality, std::int32_t Options)
{
    requireStream("un arco");
    if (Quality == 0)
        throw PdfWriter13Error("arco con passo 0: il disegno non finirebbe mai");
    scriveriga("n");
    MoveTo(X, y);
    // Filling implies a pie: the outline then runs from the centre to the arc and back, instead of
    // being just the arc.
    const bool pie = (Options & 4) != 0 || Pie != 0;
    const float d = degree;
    const float sr = static_cast<float>(std::sin(-static_cast<double>(d) * Rotate));
    const float cr = static_cast<float>(std::cos(-static_cast<double>(d) * Rotate));
    const float step = Quality;
    bool firstPass = true;
    // From 0 to 90 with step 30 the points lie at 0, 30, 60 and 90. When the step's sign points
    // away from EndAngle, the loop adds no points.
    for (float a = StartAngle; step > 0 ? a <= EndAngle : a >= EndAngle; a += step) {
        const float t = d * a;
        const float px = Ray * static_cast<float>(std::cos(static_cast<double>(t)));
        const float py = Ratio * Ray * static_cast<float>(std::sin(static_cast<double>(t)));
        // The sine was taken of the negated angle, so these signs give the usual rotation: with
        // Rotate 90, a point at (1, 0) from the centre moves to (0, 1).
        const float pointX = X + cr * px + sr * py;
        const float pointY = y - px * sr + cr * py;
        // An open arc must not be joined to the centre, so its first point replaces the starting
        // position set before the loop.
        if (firstPass && !pie)
            MoveTo(pointX, pointY);
        firstPass = false;
        LineTo(pointX, pointY, 0);
    }
    if (pie)
        LineTo(X, y, 0);
    chiudetracciato(Options);
}

// ---- fonts and text ----

void PdfWriter13::LoadFontStandard(std::string_view name, std::string& BaseFont,
                                   std::int32_t Options)
{
    requireNoStream("un nuovo carattere");
    // BaseFont is changed for the caller too: "Times New Roman" comes back as "TimesNewRoman". The
    // style suffix goes only into the file, and an Options value other than 2, 3 or 4 adds none.
    BaseFont = withoutBlanks(BaseFont);
    const char* suffix = Options == 2   ? ",Bold"
                         : Options == 3 ? ",Italic"
                         : Options == 4 ? ",BoldItalic"
                                        : "";
    std::int32_t n = 0;
    iniziaoggetto(n);
    // A symbolic font keeps its own built-in encoding.
    const std::string encoding = vb::ucase(BaseFont) == "SYMBOL"
                                     ? ""
                                     : "/Encoding " + std::to_string(mEncodingObj) + " 0 R ";
    scriveriga("<< /Type /Font /Subtype /Type1 /Name /" + std::string(name) + " /BaseFont /" +
               BaseFont + suffix + " " + encoding + ">>");
    chiudeoggetto();
    // Enters the name with its object number among the font resources, for example "/F1 7 0 R".
    mFontRes += "/" + std::string(name) + " " + std::to_string(n) + " 0 R \r";
}

// Writes two consecutive objects, the font with its widths and then its descriptor. Unlike
// LoadFontStandard, it refuses a style outside 1 to 4. BaseFont returns to the caller in capitals
// and without blanks.
void PdfWriter13::LoadFont(std::string_view name, std::string& BaseFont, std::int32_t Options)
{
    requireNoStream("un nuovo carattere");
    if (Options < 1 || Options > 4)
        throw PdfWriter13Error("stile del carattere non valido: " + std::to_string(Options));
    BaseFont = vb::ucase(withoutBlanks(BaseFont));
    const int family = familyCode(BaseFont);
    const FontMetrics& r = fontMetrics(family, Options);
    // Room for both objects is checked before the first is opened, so the limit cannot leave a
    // font without its descriptor.
    if (mLastObj > INT32_MAX - 2)
        throw PdfWriter13Error("troppi oggetti nel documento");
    std::int32_t n = 0;
    iniziaoggetto(n);
    scriveriga("<< /Type /Font ");
    scriveriga("/Subtype /" + r.Subtype);
    scriveriga("/Name /" + std::string(name));
    scriveriga("/BaseFont /" + r.BaseFont);
    scriveriga("/FirstChar " + std::to_string(r.FirstChar));
    scriveriga("/LastChar " + std::to_string(r.LastChar));
    // The descriptor's number is written before that object exists, so no other object may be
    // started between the two.
    scriveriga("/FontDescriptor " + std::to_string(n + 1) + " 0 R");
    // Symbol is a symbolic font: its own built-in encoding holds, none is named.
    if (family != 4)
        scriveriga("/Encoding " + std::to_string(mEncodingObj) + " 0 R");
    scriveriga("/Widths [");
    // The widths are whole numbers: written as they are, without the rounding of a measure.
    std::string line;
    for (int c = r.FirstChar; c <= r.LastChar; ++c) {
        line += std::to_string(r.Widths[static_cast<std::size_t>(c)]);
        line += ' ';
        // Sixteen widths go on a line: with FirstChar 32 the first line ends at code 47. The last
        // code also flushes a shorter line.
        if ((c - r.FirstChar + 1) % 16 == 0 || c == r.LastChar) {
            scriveriga(line);
            line.clear();
        }
    }
    scriveriga("] >>");
    chiudeoggetto();
    mFontRes += "/" + std::string(name) + " " + std::to_string(n) + " 0 R \r";
    static const char hexDigits[] = "0123456789ABCDEF";
    // Records name, family as two hex digits and style: F1 with family 4 and style 2 gives
    // "<F1>042;".
    mFontList += "<" + std::string(name) + ">" + hexDigits[family / 16] + hexDigits[family % 16] +
                 std::to_string(Options) + ";";

    iniziaoggetto(0);
    scriveriga("<<");
    scriveriga("/Type /FontDescriptor");
    scriveriga("/FontName /" + r.BaseFont);
    scriveriga("/Flags " + std::to_string(r.Flags));
    scriveriga("/FontBBox " + r.FontBBox);
    scriveriga("/MissingWidth " + std::to_string(r.MissingWidth));
    scriveriga("/StemV " + std::to_string(r.StemV));
    scriveriga("/StemH " + std::to_string(r.StemH));
    scriveriga("/ItalicAngle " + std::to_string(r.ItalicAngle));
    scriveriga("/CapHeight " + std::to_string(r.CapHeight));
    scriveriga("/XHeight " + std::to_string(r.XHeight));
    scriveriga("/Ascent " + std::to_string(r.Ascent));
    scriveriga("/Descent " + std::to_string(r.Descent));
    scriveriga("/Leading " + std::to_string(r.Leading));
    scriveriga("/MaxWidth " + std::to_string(r.MaxWidth));
    scriveriga("/AvgWidth " + std::to_string(r.AvgWidth));
    scriveriga(">>");
    chiudeoggetto();
}

void PdfWriter13::DrawText(float& X, float y, std::string_view strTemp, std::string_view FontName,
                           float Fontsize, std::int32_t Align, float Rotate)
{
    requireStream("un testo");
    // X belongs to the caller and keeps the shifted value. For a text 30 wide at X 100, Align 2
    // starts it at 70 and Align 3 at 85; other values leave X alone.
    if (Align == 2)
        X = X - length(strTemp, FontName, Fontsize);
    else if (Align == 3)
        X = X - length(strTemp, FontName, Fontsize) / 2;
    // The converted text needs a buffer of its own, because drawBytes clears mLine while it still
    // reads the text.
    mText.clear();
    vb::appendCp1252(strTemp, mText);
    drawBytes(X, y, mText, FontName, Fontsize, Rotate);
}

void PdfWriter13::DrawTextBytes(float X, float y, std::string_view cp1252,
                                std::string_view FontName, float Fontsize, float Rotate)
{
    requireStream("un testo");
    drawBytes(X, y, cp1252, FontName, Fontsize, Rotate);
}

// Writes one complete text object. The bytes must already be in code page 1252, since they are
// copied as they stand apart from escapes.
void PdfWriter13::drawBytes(float X, float y, std::string_view cp1252, std::string_view FontName,
                            float Fontsize, float Rotate)
{
    scriveriga("BT");
    mLine.clear();
    mLine += '/';
    mLine += FontName;
    mLine += ' ';
    appendNumber(mLine, Fontsize);
    mLine += " Tf";
    scriveLinea();
    const float px = convertepunti(X);
    const float py = convertepunti(y);
    mLine.clear();
    if (Rotate != 0) {
        const float angle = Rotate * degree;
        const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
        const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
        // These are the first five numbers of the text matrix, with py as the sixth. Rotate 90
        // gives about 0 1 -1 0, a counterclockwise quarter turn about the starting point.
        for (const float v : {c, s, -s, c, px}) {
            appendNumber(mLine, v);
            mLine += ' ';
        }
        appendNumber(mLine, py);
        mLine += " Tm";
    } else {
        appendNumber(mLine, px);
        mLine += ' ';
        appendNumber(mLine, py);
        mLine += " Td";
    }
    scriveLinea();
    mLine.clear();
    mLine += '(';
    for (const char ch : cp1252) {
        // Parentheses delimit a PDF string and the backslash starts an escape, so each gets a
        // backslash in front: "a(b" becomes "a\(b".
        if (ch == '\\' || ch == '(' || ch == ')')
            mLine += '\\';
        // A line break inside the string would end the content line: it is written escaped.
        if (ch == '\r')
            mLine += "\\r";
        else if (ch == '\n')
            mLine += "\\n";
        else
            mLine += ch;
    }
    mLine += ") Tj";
    scriveLinea();
    scriveriga("ET");
}

} // namespace ambypdf
