#pragma once
// Formatted text as runs of characters with one format each (font, size, bold, italic,
// underline, colour), read from and written to RTF, so that templates and notes keep their
// formatting. Paragraphs are line breaks ("\n") inside the runs: text given with "\r\n" or a
// lone "\r" is held with "\n", and malformed UTF-8 as U+FFFD.
//
// The RTF written is plain and stable: a font table and a colour table of what the runs
// use, \fN \fsN \b \i \ul \cfN switches, \par for line breaks, \'hh for Windows-1252
// characters above 127 and \uN? for the others. The reader takes the same and the common
// subset other editors write (groups, destinations it skips, \tab, \line, \~, \{ \} \\).

#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/types.h"

namespace forms {

struct CharFormat
{
    std::string fontName = "Arial";
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Color color = colorBlack;
    bool operator==(const CharFormat&) const = default;
};

struct TextRun
{
    std::string text;  // UTF-8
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

    std::string toRtf() const;
    // Reads RTF; text that is not RTF (no "{\rtf" at the start) is taken as plain text.
    static RichText fromRtf(std::string_view rtf, const CharFormat& base = {});

    bool operator==(const RichText& o) const { return runs_ == o.runs_; }
    bool operator!=(const RichText& o) const { return !(*this == o); }

private:
    // Splits runs so that character positions a and b start runs; returns run indexes.
    size_t splitAt(int pos);
    std::vector<TextRun> runs_;
    bool lastWasCr_ = false;
};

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

}  // namespace forms
