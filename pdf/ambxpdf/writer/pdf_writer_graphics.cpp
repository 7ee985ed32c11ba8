// Graphics state: colours, line width, line style, dash pattern, opacity, the paint operator
// of paths and the saved-state stack.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

#include <cmath>
#include <stdexcept>

namespace pdf {

// Works in place: `colour` goes in as the full colour text and comes out as its first part, while
// `second` is overwritten with the part that colours a pattern. Both are taken from the parsed
// result, so the input text is gone afterwards.
void PdfWriter::Impl::zzColorValue(std::string& colour, std::string& second)
{
    ParsedColour parsed = parseColour(colour);
    colour = parsed.colour;
    second = parsed.second;
}

// Throws for any text that hexColourOperands refuses, pattern names included. setColour therefore
// tests with isHashColour first, while AddGradient and AddBookmark let the exception pass on to
// their caller.
std::string PdfWriter::Impl::zzHexColor(std::string_view colour)
{
    std::string operands;
    if (!hexColourOperands(colour, operands))
        throw std::invalid_argument("PdfWriter: not a colour: " + std::string(colour));
    return operands;
}

namespace {

// Whether a memo's colour text is `text`: the texts are a few bytes long, compared here without
// a call.
bool sameColourText(const std::string& memo, std::string_view text)
{
    // A slot not yet used holds an empty text, which must not count as a hit even when the text
    // asked for is empty too.
    if (memo.empty() || memo.size() != text.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (memo[i] != text[i])
            return false;
    return true;
}

} // namespace

// Parses a colour text once and keeps the result in a small table of fixed size. The reference
// returned points into that table and holds until a later new text takes over the same slot.
PdfWriter::Impl::ColourMemo& PdfWriter::Impl::parsedColour(std::string_view text)
{
    // No two memos hold the same text, so the one found last, asked first (a text is set and
    // its colour set back again and again), is the one the search would find.
    if (sameColourText(colourMemo[colourMemoLast].text, text))
        return colourMemo[colourMemoLast];
    for (std::size_t i = 0; i < colourMemo.size(); ++i)
        if (sameColourText(colourMemo[i].text, text)) {
            colourMemoLast = i;
            return colourMemo[i];
        }
    // New texts take the slots in turn, so the text stored longest ago gives way, however recently
    // it was used. With four slots, the fifth new text would land in slot 0 again.
    colourMemoLast = colourMemoNext++ % colourMemo.size();
    ColourMemo& m = colourMemo[colourMemoLast];
    m.text = text;
    m.colour = text;
    // The slot may still carry the operator lines of its former text; clearing the flag makes
    // setColour build them anew before they are used.
    m.hasOperands = false;
    zzColorValue(m.colour, m.second);
    return m;
}

// Records the colour in the writer's state and writes the operator for it. Returns the line
// written for a plain colour, and null for a pattern or for input that is ignored. The pointer
// leads into the memo, so it holds just as long as that slot keeps its text.
const std::string* PdfWriter::Impl::setColour(std::string_view text, bool stroke)
{
    // The content of an uncoloured tiling pattern may not set colours of its own: they come from
    // the place where the pattern is used.
    if (text.empty() || uncoloredTiling)
        return nullptr;
    ColourMemo* const memo = &parsedColour(text);
    const std::string& colour = memo->colour;
    const std::string& second = memo->second;
    // A colour text that cannot be read ("@1;2") would name a pattern without a name.
    if (colour.empty())
        return nullptr;
    (stroke ? lineColor : fillColor) = colour;
    if (isHashColour(colour)) {
        // Operator lines are built at the first use of a plain colour, both kinds at once, since
        // stroke and fill differ in the operator alone.
        if (!memo->hasOperands) {
            const std::string operands = zzHexColor(colour);
            memo->strokeLine = operands + " RG";
            memo->fillLine = operands + " rg";
            memo->hasOperands = true;
        }
        const std::string& line = stroke ? memo->strokeLine : memo->fillLine;
        zzPutContent(line);
        return &line;
    }
    // A name with a second colour is an uncoloured pattern: the operands of that colour come
    // first, then the pattern's name, in the colour space /xxCSxx.
    if (!second.empty()) {
        if (!isHashColour(second))
            return nullptr;
        (stroke ? linePatternColor : fillPatternColor) = second;
        zzPutContent(std::string(stroke ? "/xxCSxx CS " : "/xxCSxx cs ") + zzHexColor(second) +
                     " /" + colour + (stroke ? " SCN" : " scn"));
        return nullptr;
    }
    // A name alone is a pattern that brings its own colours, such as a gradient, so the plain
    // /Pattern colour space is enough.
    zzPutContent(std::string(stroke ? "/Pattern CS /" : "/Pattern cs /") + colour +
                 (stroke ? " SCN" : " scn"));
    return nullptr;
}

// Joins the two parts into the text form that setColour looks up. "#FF0000" with an empty second
// part is passed on as it is, and so shares its memo with a direct call for "#FF0000".
const std::string* PdfWriter::Impl::setColourParts(const std::string& colour,
                                                   const std::string& second, bool stroke)
{
    // A whole "#RRGGBB" colour reads the same with or without the ";" behind it.
    if (second.empty() && isHashColour(colour) && colour.size() == 7)
        return setColour(colour, stroke);
    return setColour(colour + ";" + second, stroke);
}

void PdfWriter::SetColorFill(std::string_view Color)
{
    d->setColour(Color, false);
}

void PdfWriter::SetColorLine(std::string_view Color)
{
    d->setColour(Color, true);
}

// Writes nothing to the page, unlike the fill and line colours: the text colour is just remembered
// in the writer's state.
void PdfWriter::SetColorText(std::string_view Color)
{
    if (Color.empty() || d->uncoloredTiling)
        return;
    const Impl::ColourMemo& memo = d->parsedColour(Color);
    if (memo.colour.empty())
        return;
    d->textColor = memo.colour;
    d->textPatternColor = memo.second;
}

// Takes the width in user units and keeps it in points: 0.5 at a scale of 2 is stored and written
// as 1. Negative widths are ignored; zero goes through and means the thinnest line a device can
// draw.
void PdfWriter::SetLineWidth(float Width)
{
    if (Width < 0)
        return;
    d->lineWidth = Width * d->scaleFactor;
    d->zzPutContent(Impl::zzNum(d->lineWidth) + " w");
}

void PdfWriter::SetLineStyle(int32_t Style, float MiterLimit)
{
    // The cap sits in bits 4 to 6 in steps of 32 and the join in bits 0 to 2 in steps of 2. Style
    // 36 gives cap 32 / 32 = 1 and join 4 / 2 = 2.
    int cap = (Style & 112) / 32;
    int join = (Style & 7) / 2;
    // PDF knows caps and joins 0 to 2 only; the higher codes fall back to the nearest one.
    cap = std::min(cap, 2);
    join = std::min(join, 2);
    d->zzPutContent(std::to_string(cap) + " J");
    d->zzPutContent(std::to_string(join) + " j");
    // PDF has no miter limit below 1, so a smaller value leaves the limit in force as it is.
    if (MiterLimit >= 1)
        d->zzPutContent(Impl::zzNum(MiterLimit) + " M");
}

// Accepts a pattern name in any case or a list of lengths split by ";". Lengths and phase are in
// user units and are converted by zzUserNum.
void PdfWriter::SetDash(std::string_view Pattern, float Phase)
{
    std::string p = upperAscii(trimBlanks(Pattern));
    std::string elements;
    auto named = [&](std::initializer_list<float> values) {
        bool first = true;
        for (float v : values) {
            if (!first)
                elements += " ";
            elements += d->zzUserNum(v);
            first = false;
        }
        elements += " ";
    };
    // An empty array means an unbroken line, for which a phase has no meaning.
    if (p.empty() || p == "SOLID") {
        elements = " ";
        Phase = 0;
    } else if (p == "DASH") {
        // A single length serves for the dash and the gap alike.
        named({0.1f});
    } else if (p == "DOT") {
        named({0.05f});
    } else if (p == "DASHDOT") {
        // Lengths alternate between drawn and blank: a dash of 0.1, a gap, a dot of 0.05 and a gap
        // again.
        named({0.1f, 0.05f, 0.05f, 0.05f});
    } else if (p == "DASHDOTDOT") {
        named({0.1f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f});
    } else {
        for (const std::string& part : zzSplit(p, ";"))
            elements += " " + d->zzUserNum(static_cast<float>(leadingNumber(part)));
        elements += " ";
    }
    d->zzPutContent("[" + elements + "] " + d->zzUserNum(Phase) + " d");
}

// Takes the opacity in percent, so 50 becomes 0.5 and anything above 100 becomes 1, for fill and
// stroke alike. Each call writes a graphics state object of its own, even for a value used before,
// and the counter keeps the resource names apart.
void PdfWriter::SetAlpha(int Value)
{
    Impl& s = *d;
    std::string opacity = Value > 100 ? "1" : Impl::zzNum(static_cast<float>(Value) / 100.0f);
    int32_t n = ++s.gstateCount;
    int32_t obj = s.zzNewObj();
    s.zzOut("<</Type /ExtGState /ca " + opacity + " /CA " + opacity + " /BM /Normal >>");
    s.zzEndObj();
    s.gstateResources += "/GSTATE_" + std::to_string(n) + " " + std::to_string(obj) + " 0 R ";
    s.zzPutContent("/GSTATE_" + std::to_string(n) + " gs");
    s.zzNeedVersion(1);
}

// Turns the option bits into the operator that ends a path: 1 leaves out the stroke, 2 closes the
// path, 4 fills it by the even-odd rule and 128 clips to it. Options 6 give "b*", and 132 gives "W
// B*".
std::string PdfWriter::Impl::zzPaintPath(int32_t options)
{
    std::string op;
    bool noStroke = options & 1, close = options & 2, fill = options & 4;
    if (fill) {
        // Closing needs no operator of its own here, because filling closes open subpaths by
        // itself.
        if (noStroke)
            op = "f*";
        else if (close)
            op = "b*";
        else
            op = "B*";
    } else if (noStroke) {
        op = close ? "h" : "";
    } else {
        op = close ? "h S" : "S";
    }
    if (options & 128)
        op = "W " + op;
    return op;
}

// Copies the state onto the stack without writing to the page, so zzPopState has to write the
// operators again. The line width is saved in points, together with the scale it was computed
// with.
void PdfWriter::Impl::zzPushState()
{
    SavedState st;
    st.scale = scaleFactor;
    st.x = cursorX;
    st.y = cursorY;
    st.fillColor = fillColor;
    st.fillPattern = fillPatternColor;
    st.lineColor = lineColor;
    st.linePattern = linePatternColor;
    st.textColor = textColor;
    st.textPattern = textPatternColor;
    st.fontFamily = familyName;
    st.fontStyle = styleFlags;
    st.fontSize = fontSize;
    st.lineWidth = lineWidth;
    stateStack.push_back(st);
}

void PdfWriter::Impl::zzPopState()
{
    if (stateStack.empty())
        return;
    SavedState st = stateStack.back();
    stateStack.pop_back();
    cursorX = st.x;
    cursorY = st.y;
    // The scale has to be back before SetLineWidth runs: the width is divided by it below and
    // multiplied by it again there, which gives the saved points.
    scaleFactor = st.scale;
    // Going through the public setters restores the fields and also writes the operators that
    // bring the page content back in line with them.
    q.SetColorLine(st.lineColor + ";" + st.linePattern);
    q.SetColorFill(st.fillColor + ";" + st.fillPattern);
    q.SetColorText(st.textColor + ";" + st.textPattern);
    q.SetLineWidth(st.lineWidth / scaleFactor);
    if (!st.fontFamily.empty() && fontTable.size() > 1)
        q.SetFont(st.fontFamily, st.fontSize, st.fontStyle);
}

} // namespace pdf
