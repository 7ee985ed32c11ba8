/*
 * Measures text through the font metrics library and decides whether a caption fits a box. Widths
 * and heights come back in points, are rounded up to whole twips and are then compared in whole
 * pixels. captionFits splits the caption at its line ends, counts the rows each line takes and
 * checks their total height last. fittingFontSize repeats that check, wrapped, at smaller and
 * smaller sizes. No state is kept between calls.
 */
#include "platform/forms/text_metrics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/fontmetrics/fontmetrics.h"
#include "platform/vb/ascii.h"
#include "platform/vb/codepage.h"

namespace forms {

namespace {

int styleOf(const Font& font)
{
    return (font.bold ? 1 : 0) | (font.italic ? 2 : 0);
}

} // namespace

double textWidthPoints(const Font& font, std::string_view utf8)
{
    auto family = fontmetrics::familyFromName(font.name);
    // A text of plain ASCII is its own Windows-1252 bytes: measured where it stands.
    return fontmetrics::textWidthPoints(family, styleOf(font),
                                        vb::isAscii(utf8) ? utf8 : vb::toCp1252(utf8), font.size);
}

double lineHeightPoints(const Font& font)
{
    auto family = fontmetrics::familyFromName(font.name);
    // The family's line height is in thousandths of the font size: 1150 at size 8 gives 9.2
    // points.
    return fontmetrics::lineHeight(family) * font.size / 1000.0;
}

namespace {

int twips(double points)
{
    return static_cast<int>(std::ceil(points * 20));
}

bool fitsIn(int need, int room)
{
    // At 15 twips a pixel, a need of 307 fits a room of 300 (both round to 20 pixels), while 308
    // rounds to 21 and does not.
    return std::lround(need / 15.0) <= std::lround(room / 15.0);
}

std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Runs one step past the end so that the last line is added too: "a\r\n" gives "a" and an
    // empty line.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    return lines;
}

// Lines a text takes wrapped at blanks into `width` twips; -1 when a word is wider.
int wrappedLines(const Font& font, std::string_view line, int width)
{
    int lines = 1;
    std::string current;
    size_t i = 0;
    while (i < line.size()) {
        const size_t blank = line.find(' ', i);
        const std::string_view word =
            line.substr(i, blank == std::string_view::npos ? std::string_view::npos : blank - i);
        if (!fitsIn(twips(textWidthPoints(font, word)), width))
            return -1;
        const std::string candidate =
            current.empty() ? std::string(word) : current + " " + std::string(word);
        // An empty `current` never breaks, so leading blanks add no row and no width.
        if (!current.empty() && !fitsIn(twips(textWidthPoints(font, candidate)), width)) {
            ++lines;
            current = std::string(word);
        } else {
            current = candidate;
        }
        if (blank == std::string_view::npos)
            break;
        i = blank + 1;
    }
    return lines;
}

} // namespace

bool captionFits(const Font& font, std::string_view caption, int width, int height, bool wrap)
{
    if (caption.empty())
        return true;
    int lines = 0;
    for (std::string_view line : linesOf(caption)) {
        if (wrap) {
            const int n = wrappedLines(font, line, width);
            if (n < 0)
                return false;
            lines += n;
        } else {
            if (!fitsIn(twips(textWidthPoints(font, line)), width))
                return false;
            ++lines;
        }
    }
    return fitsIn(lines * twips(lineHeightPoints(font)), height);
}

double fittingFontSize(const Font& font, std::string_view caption, int width, int height,
                       double smallest)
{
    Font f = font;
    // `smallest` itself is never measured: from 8 down to 6 the last size tried is 6.25.
    for (; f.size > smallest; f.size -= 0.25)
        if (captionFits(f, caption, width, height, true))
            return f.size;
    return smallest;
}

} // namespace forms
