#pragma once
// Formatted text as runs of characters with one format each (font, size, bold, italic,
// underline, strike-through, colour), and paragraphs with an alignment and a bullet, read from
// and written to RTF, so that templates and notes keep their formatting. Paragraphs are line
// breaks ("\n") inside the runs: text given with "\r\n" or a lone "\r" is held with "\n",
// and malformed UTF-8 as U+FFFD. There is always one paragraph format more than line breaks.
//
// The RTF written is plain and stable: a font table and a colour table of what the runs
// use, \pard with \ql \qc \qr and the bullet group of each paragraph, \fN \fsN \b \i \ul
// \strike \cfN switches, \par for line breaks, \'hh for Windows-1252 characters above 127
// and \uN? for the others. The reader takes the same and the common subset other editors
// write (groups, destinations it skips, \tab, \line, \~, \{ \} \\).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/types.h"

namespace forms {

struct CharFormat
{
    std::string fontName = "Arial";
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    Color color = colorBlack;
    bool operator==(const CharFormat&) const = default;
};

struct ParagraphFormat
{
    Alignment alignment = Alignment::Left; // types.h: Left, Right, Center
    bool bullet = false;
    bool operator==(const ParagraphFormat&) const = default;
};

struct TextRun
{
    std::string text; // UTF-8
    CharFormat format;
    bool operator==(const TextRun&) const = default;
};

class RichText
{
public:
    RichText() = default;
    explicit RichText(std::string plain, CharFormat format = {});

    const std::vector<TextRun>& runs() const { return runs_; }
    // The text without formats.
    std::string text() const;
    // Length in characters.
    int length() const;
    bool empty() const { return runs_.empty(); }

    // Format of the character at `pos` (of the last character at the end; the default when
    // empty).
    CharFormat formatAt(int pos) const;
    // Applies `change` to the format of the characters [start, start + length).
    template <class F> void changeFormat(int start, int length, F change);
    // Replaces the characters [start, start + length) with `text` in `format`.
    void replace(int start, int length, const std::string& text, const CharFormat& format);
    // Appends text in a format (joined to the last run when the format is the same).
    void append(const std::string& text, const CharFormat& format);
    // Sets the format of the characters [start, start + length).
    void setFormat(int start, int length, const CharFormat& format);
    // Joins neighbouring runs of equal format and drops empty runs.
    void normalize();

    // True when every character of [start, start + length) passes `test`; for an empty range,
    // the format at `start` (the character before it, as typing would take it) decides.
    template <class P> bool allChars(int start, int length, P test) const;

    // Paragraphs: as many as line breaks plus one; paragraph i ends at line break i.
    int paragraphCount() const { return static_cast<int>(paragraphs_.size()); }
    const ParagraphFormat& paragraphFormat(int index) const;
    // The paragraph that holds character position `pos` (the last one at the end).
    int paragraphAt(int pos) const;
    // The paragraphs that the range [start, start + length) touches, as first and last index.
    std::pair<int, int> paragraphRange(int start, int length) const;
    void setParagraphFormat(int index, const ParagraphFormat& format);
    // Applies `change` to every paragraph that the range touches.
    template <class F> void changeParagraphs(int start, int length, F change);
    // True when every paragraph that the range touches passes `test`.
    template <class P> bool allParagraphs(int start, int length, P test) const;

    std::string toRtf() const;
    // Reads RTF; text that is not RTF (no "{\rtf" at the start) is taken as plain text.
    static RichText fromRtf(std::string_view rtf, const CharFormat& base = {});

    bool operator==(const RichText& o) const
    {
        return runs_ == o.runs_ && paragraphs_ == o.paragraphs_;
    }
    bool operator!=(const RichText& o) const { return !(*this == o); }

private:
    static int runLength(const TextRun& r);
    // Splits runs so that character positions a and b start runs; returns run indexes.
    size_t splitAt(int pos);
    std::vector<TextRun> runs_;
    std::vector<ParagraphFormat> paragraphs_{ParagraphFormat{}};
    bool lastWasCr_ = false;
};

template <class P> bool RichText::allChars(int start, int length, P test) const
{
    if (length <= 0)
        return test(formatAt(start > 0 ? start - 1 : 0));
    int pos = 0;
    for (const TextRun& r : runs_) {
        int n = runLength(r);
        if (pos + n > start && pos < start + length && !test(r.format))
            return false;
        pos += n;
    }
    return true;
}

template <class F> void RichText::changeParagraphs(int start, int length, F change)
{
    auto [first, last] = paragraphRange(start, length);
    for (int i = first; i <= last; ++i)
        change(paragraphs_[static_cast<size_t>(i)]);
}

template <class P> bool RichText::allParagraphs(int start, int length, P test) const
{
    auto [first, last] = paragraphRange(start, length);
    for (int i = first; i <= last; ++i)
        if (!test(paragraphs_[static_cast<size_t>(i)]))
            return false;
    return true;
}

template <class F> void RichText::changeFormat(int start, int length, F change)
{
    if (length <= 0)
        return;
    size_t first = splitAt(start);
    size_t last = splitAt(start + length);
    for (size_t i = first; i < last; ++i)
        change(runs_[i].format);
    normalize();
}

} // namespace forms
