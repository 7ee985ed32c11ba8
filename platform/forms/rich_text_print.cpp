/*
 * Prints formatted text with word wrap, tab stops, alignment, bullets and page breaks. The runs
 * are first divided into paragraphs at line breaks; Layout then measures their pieces, cutPiece
 * divides those too wide for a line, and printRichText fills and prints one line at a time.
 * Measuring and printing share one Printer, and measuring changes its font, so the font is set
 * again before each print call. The printer's scale, font and colour are put back at the end.
 */
#include "platform/forms/rich_text_print.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/vb/codepage.h"

// Each paragraph is cut into pieces (a word with the blanks after it, or one tab), each piece
// into segments of one format; lines take pieces while they fit, a piece wider than a whole
// line is cut between characters. Positions are worked out in twips and handed to the
// printer in its own scale.

namespace forms {

namespace {

// A size of zero or less falls back to 10 points.
Font fontOf(const CharFormat& f)
{
    return Font{f.fontName, f.size > 0 ? f.size : 10, f.bold, f.italic, f.underline,
                f.strikethrough};
}

struct Segment
{
    std::string text;
    CharFormat format;
    double width = 0; // twips
};

// A tab piece holds one empty segment that only carries its format; its real width depends on
// where it falls in the line and is worked out there.
struct Piece
{
    std::vector<Segment> segments;
    bool tab = false;
    double width = 0;      // with the blanks at its end
    double inkWidth = 0;   // without them
};

class Layout
{
public:
    explicit Layout(Printer& p) : printer(p) {}

    double width(const std::string& text, const CharFormat& f)
    {
        printer.setFont(fontOf(f));
        return printer.textWidth(text) * printer.twipsPerUnit();
    }
    // Measures a fixed sample, so the height depends on the format alone and an empty line can
    // have one too.
    double height(const CharFormat& f)
    {
        printer.setFont(fontOf(f));
        return printer.textHeight("Ag") * printer.twipsPerUnit();
    }

    // The pieces of one paragraph's characters.
    std::vector<Piece> pieces(const std::vector<TextRun>& runs)
    {
        // A new piece starts when a character other than a blank follows blanks: "one  two" gives
        // "one  " and "two". The state carries over from run to run, so a word that is half bold
        // stays one piece with two segments and is not broken at the format change.
        std::vector<Piece> out;
        bool inBlanks = false;
        for (const TextRun& run : runs) {
            size_t pos = 0;
            while (pos < run.text.size()) {
                size_t before = pos;
                char32_t cp = vb::nextCodePoint(run.text, pos);
                std::string ch = run.text.substr(before, pos - before);
                if (cp == '\t') {
                    Piece tab;
                    tab.tab = true;
                    tab.segments.push_back({"", run.format, 0});
                    out.push_back(tab);
                    // An empty piece is opened after the tab so that following characters do not
                    // join the tab; it is erased below if nothing fills it.
                    out.emplace_back();
                    inBlanks = false;
                    continue;
                }
                bool blank = cp == ' ';
                if (out.empty() || (inBlanks && !blank))
                    out.emplace_back();
                inBlanks = blank;
                Piece& piece = out.back();
                if (piece.segments.empty() || !(piece.segments.back().format == run.format))
                    piece.segments.push_back({"", run.format, 0});
                piece.segments.back().text += ch;
            }
        }
        for (Piece& piece : out) {
            piece.width = 0;
            // Blanks at the end may span segments. With "ab " 300 wide ("ab" alone 240) and then a
            // blank segment of 100, this goes to 60, then 160, and the ink width is 400 - 160 =
            // 240. A segment with other characters starts the count again.
            double blanks = 0;
            for (Segment& s : piece.segments) {
                s.width = width(s.text, s.format);
                piece.width += s.width;
                size_t n = s.text.size();
                while (n > 0 && s.text[n - 1] == ' ')
                    --n;
                blanks = n == 0 ? blanks + s.width
                                : s.width - width(s.text.substr(0, n), s.format);
            }
            piece.inkWidth = piece.width - blanks;
        }
        std::erase_if(out, [](const Piece& p) { return !p.tab && p.segments.empty(); });
        return out;
    }

    Printer& printer;
};

// x is measured from the left edge of the text, before the alignment shift.
struct Placed
{
    double x;
    Segment segment;
};

// Cuts a piece that is wider than a line into pieces that each fit, between characters.
std::vector<Piece> cutPiece(Layout& layout, const Piece& piece, double lineWidth)
{
    // A new piece starts only when the current one holds something, so each takes at least one
    // character even if that is wider than the line. With a line of 1000 and characters of 400,
    // each piece gets two.
    std::vector<Piece> out(1);
    double used = 0;
    for (const Segment& s : piece.segments) {
        size_t pos = 0;
        while (pos < s.text.size()) {
            size_t before = pos;
            vb::nextCodePoint(s.text, pos);
            std::string ch = s.text.substr(before, pos - before);
            double w = layout.width(ch, s.format);
            if (used + w > lineWidth && used > 0) {
                out.emplace_back();
                used = 0;
            }
            Piece& cur = out.back();
            if (cur.segments.empty() || !(cur.segments.back().format == s.format))
                cur.segments.push_back({"", s.format, 0});
            cur.segments.back().text += ch;
            cur.segments.back().width += w;
            cur.width += w;
            cur.inkWidth = cur.width;
            used += w;
        }
    }
    return out;
}

} // namespace

void printRichText(Printer& printer, const RichText& text)
{
    const ScaleMode mode = printer.scaleMode();
    const Font font = printer.font();
    const Color color = printer.foreColor();
    // Set before the page size is read below, so that width and height come in twips like the
    // margins.
    printer.setScaleMode(ScaleMode::Twips);
    Layout layout(printer);

    const double left = richTextMargin;
    const double right = printer.width() - richTextMargin;
    const double bottom = printer.height() - richTextMargin;
    double y = richTextMargin;

    // The runs of each paragraph, line breaks dropped.
    std::vector<std::vector<TextRun>> paragraphs(1);
    // Gives an empty paragraph a format, as it has no run of its own. Text "a\n" makes two
    // paragraphs but one entry here.
    std::vector<CharFormat> breakFormat; // the format of the line break that ends paragraph i
    for (const TextRun& run : text.runs()) {
        size_t from = 0;
        for (size_t nl = run.text.find('\n'); nl != std::string::npos;
             nl = run.text.find('\n', from)) {
            if (nl > from)
                paragraphs.back().push_back({run.text.substr(from, nl - from), run.format});
            breakFormat.push_back(run.format);
            paragraphs.emplace_back();
            from = nl + 1;
        }
        if (from < run.text.size())
            paragraphs.back().push_back({run.text.substr(from), run.format});
    }

    for (size_t i = 0; i < paragraphs.size(); ++i) {
        const ParagraphFormat& para = text.paragraphFormat(static_cast<int>(i));
        const double indent = para.bullet ? richTextBulletIndent : 0;
        const double textLeft = left + indent;
        // Kept at 1 or more, so that a page narrower than its margins still gives a positive
        // width.
        const double lineWidth = std::max(1.0, right - textLeft);
        // Sets the bullet's look and the least line height. An empty paragraph takes the format of
        // its own line break, an empty last one that of the break before it, and a wholly empty
        // text the default.
        CharFormat first = !paragraphs[i].empty() ? paragraphs[i].front().format
                           : i < breakFormat.size() ? breakFormat[i]
                           : i > 0 && !breakFormat.empty() ? breakFormat.back()
                                                         : text.formatAt(text.length());

        std::vector<Piece> pieces;
        for (Piece& piece : layout.pieces(paragraphs[i])) {
            // Only the ink has to fit; blanks at the end of a word may run past the right edge
            // without forcing a cut.
            if (!piece.tab && piece.inkWidth > lineWidth) {
                for (Piece& part : cutPiece(layout, piece, lineWidth))
                    pieces.push_back(std::move(part));
            } else {
                pieces.push_back(std::move(piece));
            }
        }

        bool firstLine = true;
        size_t next = 0;
        // Runs at least once, so that an empty paragraph still takes up a line and shows its
        // bullet.
        do {
            // Take the pieces of one line.
            std::vector<Placed> placed;
            double x = 0, ink = 0;
            double lineHeight = layout.height(first);
            while (next < pieces.size()) {
                const Piece& piece = pieces[next];
                double w = piece.width;
                // Goes to the next stop strictly after x. If stops were 700 apart, a tab at 1500
                // would be 600 wide and end at 2100; one exactly at 1400 would also end at 2100,
                // so its width is never zero.
                if (piece.tab)
                    w = (std::floor(x / richTextTabStop) + 1) * richTextTabStop - x;
                double inkEnd = piece.tab ? x + w : x + piece.inkWidth;
                // The first piece of a line is taken even when it does not fit; otherwise next
                // would not advance and the loop would not end.
                if (inkEnd > lineWidth && !placed.empty())
                    break;
                if (!piece.tab) {
                    // Text is joined only where it begins at the end of the last placed text.
                    // After a tab there is a gap, so the text keeps its own x.
                    double sx = x;
                    for (const Segment& s : piece.segments) {
                        // Neighbours of one format are printed as one text.
                        if (!placed.empty() && placed.back().segment.format == s.format &&
                            std::abs(placed.back().x + placed.back().segment.width - sx) < 1e-6) {
                            placed.back().segment.text += s.text;
                            placed.back().segment.width += s.width;
                        } else {
                            placed.push_back({sx, s});
                        }
                        lineHeight = std::max(lineHeight, layout.height(s.format));
                        sx += s.width;
                    }
                    // Ends at the last word without its blanks, so that these do not shift
                    // right-aligned or centred lines.
                    ink = x + piece.inkWidth;
                } else if (placed.empty()) {
                    // An empty entry marks the line as begun, so that a word too wide after a
                    // leading tab wraps to the next line.
                    placed.push_back({x, Segment{"", piece.segments.front().format, 0}});
                }
                x += w;
                ++next;
            }
            // Decided once the height of the whole line is known. The second test stops a line
            // taller than the page from leaving an empty page before it.
            if (y + lineHeight > bottom && y > richTextMargin) {
                printer.newPage();
                y = richTextMargin;
            }
            // With a line width of 9000 and ink of 6000, the shift is 3000 for right and 1500 for
            // centre. It is never negative, so an overlong line starts at the left edge.
            double shift = 0;
            if (para.alignment == Alignment::Right)
                shift = std::max(0.0, lineWidth - ink);
            else if (para.alignment == Alignment::Center)
                shift = std::max(0.0, (lineWidth - ink) / 2);
            // The bullet stays at the left margin whatever the alignment, while every line of the
            // paragraph starts from textLeft, so wrapped lines stay clear of it.
            if (firstLine && para.bullet) {
                printer.setFont(fontOf(first));
                printer.setForeColor(first.color);
                printer.setCurrentX(left);
                printer.setCurrentY(y);
                printer.printInline("\u2022");
            }
            for (const Placed& p : placed) {
                if (p.segment.text.empty())
                    continue;
                printer.setFont(fontOf(p.segment.format));
                printer.setForeColor(p.segment.format.color);
                printer.setCurrentX(textLeft + shift + p.x);
                printer.setCurrentY(y);
                printer.printInline(p.segment.text);
            }
            y += lineHeight;
            firstLine = false;
        } while (next < pieces.size());
    }

    printer.setFont(font);
    printer.setForeColor(color);
    printer.setScaleMode(mode);
}

} // namespace forms
