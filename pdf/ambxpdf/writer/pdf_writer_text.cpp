// Text output and measurement: positioned text, text at the cursor, flowing text in a box,
// and the text state (spacing, scaling, rendering mode, cursor).

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

#include "platform/vb/codepage.h"

#include <cmath>
#include <stdexcept>

namespace pdf {

// Widths are thousandths of the font size. Character spacing counts for each byte, the last one
// too, and word spacing for spaces alone. One space of width 250 at size 12, with word spacing 2,
// character spacing 1 and scaling 100, gives 3 + 2 + 1 = 6 content units, then divided by
// scaleFactor into user units. Without a font the length is 0.
float PdfWriter::Impl::textLengthBytes(std::string_view bytes) const
{
    const FontEntry* font = currentFont();
    if (!font)
        return 0;
    float sum = 0;
    int spaces = 0;
    for (unsigned char c : bytes) {
        sum += font->widths[c];
        if (c == ' ')
            ++spaces;
    }
    float chars = static_cast<float>(bytes.size());
    return ((sum * fontSize / 1000.0f + static_cast<float>(spaces) * wordSpacing) +
            chars * charSpacing) *
           horizScaling / 100.0f / scaleFactor;
}

float PdfWriter::TextLength(std::string_view Phrase) const
{
    return d->textLengthBytes(toBytes(Phrase));
}

// Line spacing is not included; callers multiply by it themselves.
float PdfWriter::TextHeight() const
{
    const FontEntry* font = d->currentFont();
    if (!font)
        return 0;
    return static_cast<float>(font->lineHeight) * d->fontSize / 1000.0f / d->scaleFactor;
}

// Common end of the text methods: x and y are user units, y being the baseline. Empty text or text
// of spaces alone draws nothing and leaves L and A at 0, so the cursor then gets neither a width
// nor a line advance.
void PdfWriter::Impl::zzTextOut(float x, float y, float width, float indentation,
                                std::string_view text, int32_t flags, bool newLine)
{
    float L = 0, A = 0;
    if (text.find_first_not_of(' ') != std::string_view::npos) {
        const FontEntry* font = currentFont();
        if (!font)
            throw std::runtime_error("PdfWriter: text written without a selected font");
        float W = 0, sw = 0;
        int gaps = 0;
        float rememberedScaling = horizScaling;
        bool scalingReset = false;
        // For justified text W holds the words without their spaces, because the gaps are worked
        // out anew below; L is the natural length with them.
        if (flags & 64) {
            std::vector<std::string> words = zzSplit(text, " ");
            gaps = static_cast<int>(words.size()) - 1;
            for (const std::string& w : words)
                W += textLengthBytes(w);
            sw = textLengthBytes(" ");
            L = W + static_cast<float>(gaps) * sw;
        } else {
            if (flags & (128 | 256)) {
                // The Tz operator sets an absolute percentage, so the text is measured at 100
                // before the factor is computed. The member is put back at the end.
                horizScaling = 100;
                scalingReset = true;
            }
            W = textLengthBytes(text);
            L = W;
        }
        float T = indentation != 0 ? W + indentation : W;
        float off = 0;
        std::string prefix, suffix;
        // The mask 455 is 1 + 2 + 4 + 64 + 128 + 256 and drops the vertical bits 16 and 32 that
        // DrawTextBox passes along. The remaining value must match a case exactly; a combination
        // such as 2 + 64 is set from the left.
        switch (flags & 455) {
        case 2:
            off = width - T;
            break;
        case 4:
            off = (width - T) / 2;
            break;
        case 64:
            if (gaps >= 1) {
                // The room left over is shared among the gaps. With word spacing 0, width 100,
                // words of 70 in all and two gaps of 3, e is 24 and each gap grows by 12. A single
                // word has no gap and stays as it is.
                float e = width - T - static_cast<float>(gaps) * sw;
                prefix = zzUserNum(e / static_cast<float>(gaps)) + " Tw ";
                suffix = " " + zzNum(wordSpacing) + " Tw";
                L += e;
            }
            break;
        case 128:
        case 256:
            // 128 only narrows text that is too wide, while 256 fits it to the width either way:
            // 80 wide in a width of 50 gives 62.5 percent.
            if (T > 0 && (width < T || (flags & 455) == 256)) {
                float p = width * 100.0f / T;
                prefix = zzNum(p) + " Tz ";
                suffix = " " + zzNum(rememberedScaling) + " Tz";
            }
            break;
        default:
            break;
        }
        if (indentation != 0)
            off += indentation;

        float H = q.TextHeight();
        float k = scaleFactor;
        float base = fontSize * static_cast<float>(font->descent) / 1000.0f;
        // The box counts y upwards from the bottom of the page, whereas the content's y runs
        // downwards, hence pageHeight minus y.
        zzSetBox((x + off) * k, base + pageHeight - y * k, (x + off + T) * k,
                 base + pageHeight + (H * lineSpacing - y) * k);
        float xp = (x + off) * k;
        A = k * H * lineSpacing;

        // The text is painted in the text colour, and the fill colour set back after it. When
        // the fill colour is the text colour, setting it back is setting the text colour again:
        // a plain colour puts the same line again, as nothing between reads a colour text.
        const bool fillIsText = fillColor == textColor && fillPatternColor == textPatternColor;
        std::string savedFill, savedFillPattern;
        if (!fillIsText) {
            savedFill = fillColor;
            savedFillPattern = fillPatternColor;
        }
        const std::string* const textLine = setColourParts(textColor, textPatternColor, false);
        // The -1 in the text matrix turns the glyphs upright again in content whose y runs
        // downwards. The suffix is needed because word spacing and scaling outlast ET and would
        // otherwise affect later text.
        if (std::string* const out = contentTarget()) {
            const std::string size = zzNum(fontSize);
            out->append("\rBT\r/").append(currentFontName).append(" ").append(size);
            out->append(" Tf ").append(size).append(" TL\r1 0 0 -1 ").append(zzNum(xp));
            out->append(" ").append(zzUserNum(y)).append(" Tm\r").append(prefix).append("(");
            appendEscaped(*out, text);
            out->append(") Tj").append(suffix).append("\rET");
        }
        if (!fillIsText)
            setColourParts(savedFill, savedFillPattern, false);
        else if (textLine)
            zzPutContent(*textLine);
        else
            setColourParts(textColor, textPatternColor, false);

        // The lines are stroked from an origin moved to the start of the baseline. At size 16 they
        // are 1 thick and lie 2 below the baseline, 12.8 above it or 4.8 above it. Q undoes the
        // origin, width and colour in the content; the second SetColorLine is for the writer's own
        // line colour.
        if (styleFlags & (4 | 8 | 16)) {
            std::string savedLine = lineColor + ";" + linePatternColor;
            zzPutContent("q");
            q.SetColorLine(textColor + ";" + textPatternColor);
            zzPutContent(zzNum(fontSize / 16) + " w ");
            zzPutContent("1 0 0 1 " + zzNum(xp) + " " + zzUserNum(y) + " cm");
            const std::pair<int32_t, float> decorations[] = {
                {4, fontSize / 8}, {8, fontSize * -0.8f}, {16, fontSize * -0.3f}};
            for (const auto& [bit, offset] : decorations)
                if (styleFlags & bit)
                    zzPutContent("0 " + zzNum(offset) + " m " + zzUserNum(L) + " " + zzNum(offset) +
                                 " l S");
            q.SetColorLine(savedLine);
            zzPutContent("Q");
        }
        if (scalingReset)
            horizScaling = rememberedScaling;
    }
    // The cursor is kept in content units. A new line starts at 0, not at x, and lies one spaced
    // text height lower.
    if (newLine) {
        cursorX = 0;
        cursorY = y * scaleFactor + A;
    } else {
        cursorX = (L + x) * scaleFactor;
        cursorY = y * scaleFactor;
    }
}

// The width passed is 0, so X is the left edge for 1, the right edge for 2 (off becomes -T) and
// the centre for 4. The mask keeps out the modes that need a width.
void PdfWriter::DrawText(float X, float Y, std::string_view Text, int32_t Align)
{
    d->zzTextOut(X, Y, 0, 0, toBytes(Text), Align & 7, false);
}

void PdfWriter::DrawTextBytes(float X, float Y, std::string_view Bytes, int32_t Align)
{
    d->zzTextOut(X, Y, 0, 0, Bytes, Align & 7, false);
}

void PdfWriter::WriteTextLn(std::string_view Text)
{
    float k = d->scaleFactor;
    d->zzTextOut(d->cursorX / k, d->cursorY / k, 0, 0, toBytes(Text), 1, true);
}

void PdfWriter::WriteText(std::string_view Text, int32_t TextStyle, float PercenteSize)
{
    Impl& s = *d;
    float rememberedSize = s.fontSize;
    float rememberedY = s.cursorY;
    float k = s.scaleFactor;
    float h0 = 0;
    if (TextStyle != 0) {
        // The full-size height must be taken before fontSize changes, as style 1 raises the text
        // by half of it.
        h0 = TextHeight();
        s.fontSize = PercenteSize / 100.0f * s.fontSize;
    }
    const FontEntry* font = s.currentFont();
    float descent = font ? static_cast<float>(font->descent) : 0.0f;
    float y = 0;
    // With the cursor at 100, scaleFactor 1, size 12 cut to 6, descent -200 and line height 1200,
    // style 1 gives 100 + 1.2 - 7.2 = 94 and style 2 gives 100 + 3.6 = 103.6. Style 3 changes the
    // size but keeps the baseline.
    switch (TextStyle) {
    case 0:
    case 3:
        y = s.cursorY / k;
        break;
    case 1:
        y = (s.cursorY - s.fontSize * descent / 1000.0f) / k - h0 / 2;
        break;
    case 2:
        y = (s.cursorY - descent * (rememberedSize + s.fontSize) / 1000.0f) / k;
        break;
    default:
        y = 0;
        break;
    }
    s.zzTextOut(s.cursorX / k, y, 0, 0, toBytes(Text), 1, false);
    // zzTextOut has moved cursorY to the shifted baseline; cursorX stays after the text, so that
    // the next piece follows on.
    s.cursorY = rememberedY;
    s.fontSize = rememberedSize;
}

// Wraps the text, draws the lines that fit and returns the rest, empty when all was placed. A
// leading zero character in the result marks a paragraph cut in the middle; passed back as Text,
// it makes the first line go without indentation.
std::string PdfWriter::DrawTextBox(float X, float Y, float Width, float Height,
                                   std::string_view Text, float Indentation, int32_t Align,
                                   int32_t Options)
{
    Impl& s = *d;
    std::string text = toBytes(Text);
    std::string result;
    bool continued = false;
    if (!text.empty() && text[0] == '\0') {
        text.erase(0, 1);
        continued = true;
    }
    float k = s.scaleFactor;
    float lh = TextHeight() * k * s.lineSpacing;
    float sw = s.textLengthBytes(" ");
    // Repeated because one pass over four spaces can still leave two. Doubled spaces would count
    // as extra gaps when the line is justified.
    if (Align & 64)
        while (text.find("  ") != std::string::npos)
            text = replaceAll(text, "  ", " ");
    const std::string emptyLine = "\r\n\r\n";
    // A space is put into an empty paragraph so that it has something to lay out. Three breaks in
    // a row need a second pass, as the pairs overlap.
    while (text.find(emptyLine) != std::string::npos)
        text = replaceAll(text, emptyLine, "\r\n \r\n");
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text += " ";
    std::vector<std::string> paragraphs = zzSplit(text, "\r\n");

    if (Options != 1) {
        s.zzPutContent(s.zzUserNum(X) + " " + s.zzUserNum(Y) + " " + s.zzUserNum(Width) + " " +
                       s.zzUserNum(Height) + " re");
        s.zzPutContent(Impl::zzPaintPath(Options));
    }

    struct Line
    {
        std::string text;
        bool first = false;
        bool last = false;
    };
    std::vector<Line> lines;
    bool full = false;
    for (size_t p = 0; p < paragraphs.size() && !full; ++p) {
        std::vector<std::string> words = zzSplit(paragraphs[p], " ");
        std::vector<float> lengths;
        for (const std::string& w : words)
            lengths.push_back(s.textLengthBytes(w));
        size_t i = 0;
        bool firstLine = true;
        while (i < words.size()) {
            Line line;
            // The first word is taken even when it is wider than Width, so each round moves on.
            // With Width 100, spaces of 3 and words of 40, 30 and 30, the second fits (73) and the
            // third does not (106). For 128 and 256 the paragraph stays whole, to be scaled by
            // zzTextOut.
            line.text = words[i];
            float len = lengths[i] + (i == 0 ? Indentation : 0.0f);
            int joined = 0;
            ++i;
            while (i < words.size() &&
                   ((static_cast<float>(joined + 1) * sw + len + lengths[i] <= Width) ||
                    (Align & (128 | 256)))) {
                line.text += " " + words[i];
                len += lengths[i];
                ++joined;
                ++i;
            }
            line.first = firstLine && !continued;
            line.last = i == words.size();
            firstLine = false;
            continued = false;
            lines.push_back(line);
            // Tests whether one more line would fit: at line height 12 and Height 40 it stops
            // after three lines, since four need 48. At least one line is placed, and a Height of
            // 0 sets no limit.
            if (Height > 0 && lh * static_cast<float>(lines.size() + 1) > Height * k) {
                full = true;
                if (i < words.size()) {
                    result.push_back('\0');
                    for (size_t r = i; r < words.size(); ++r) {
                        if (r > i)
                            result += " ";
                        result += words[r];
                    }
                }
                for (size_t later = p + 1; later < paragraphs.size(); ++later) {
                    if (!result.empty())
                        result += "\r\n";
                    result += paragraphs[later];
                }
                break;
            }
        }
    }

    float N = static_cast<float>(lines.size());
    float y0;
    // y0 is the bottom of the first line until the descent is added. For three lines of 12 in a
    // Height of 60 at Y 0, centring gives 24 (the block spans 12 to 48) and bottom alignment 36,
    // which puts the last line at 60.
    if (Align & 32)
        y0 = lh / 2 * (2 - N) + (Height / 2 + Y) * k;
    else if (Align & 16)
        y0 = (Y + Height) * k - lh * (N - 1);
    else
        y0 = Y * k + lh;
    const FontEntry* font = s.currentFont();
    if (font)
        y0 += s.fontSize * static_cast<float>(font->descent) / 1000.0f;
    for (size_t l = 0; l < lines.size(); ++l) {
        // The last line of a justified paragraph is set from the left instead of being stretched.
        int32_t flags = (lines[l].last && (Align & 64)) ? 1 : Align;
        s.zzTextOut(X, (static_cast<float>(l) * lh + y0) / k, Width,
                    lines[l].first ? Indentation : 0.0f, lines[l].text, flags, false);
    }
    // Comes after the lines, as zzTextOut sets a box for each of them; this one spans the whole
    // text.
    s.zzSetBox(X * k, s.pageHeight - Y * k, (X + Width) * k, s.pageHeight - Y * k - lh * N);
    SetXY(X, Y + lh * N / k);
    return vb::fromCp1252(result);
}

// The value is kept as well as written, because textLengthBytes measures with it. With no content
// open the line is dropped, yet the value still counts.
void PdfWriter::SetCharSpacing(float w)
{
    d->charSpacing = w;
    d->zzPutContent(Impl::zzNum(w) + " Tc");
}

void PdfWriter::SetWordSpacing(float w)
{
    d->wordSpacing = w;
    d->zzPutContent(Impl::zzNum(w) + " Tw");
}

void PdfWriter::SetTextHorizontalScaling(float Percent)
{
    d->horizScaling = Percent;
    d->zzPutContent(Impl::zzNum(Percent) + " Tz");
}

void PdfWriter::SetTextLineSpacing(float Value)
{
    // A negative value is ignored and the former spacing stays.
    if (Value >= 0)
        d->lineSpacing = Value;
}

void PdfWriter::SetTextMode(int32_t Mode)
{
    d->zzPutContent(std::to_string(Mode) + " Tr");
}

void PdfWriter::SetXY(float X, float Y)
{
    d->cursorX = X * d->scaleFactor;
    d->cursorY = Y * d->scaleFactor;
}

float PdfWriter::GetX() const
{
    return d->cursorX / d->scaleFactor;
}
float PdfWriter::GetY() const
{
    return d->cursorY / d->scaleFactor;
}

} // namespace pdf
