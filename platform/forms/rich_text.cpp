/*
 * Keeps formatted text as runs of equally formatted characters beside a list of paragraph formats,
 * and converts it to and from RTF. Edits work on character positions, which are turned into byte
 * offsets inside a run, and they add or remove paragraph formats by counting the line breaks that
 * come and go, so the two lists stay in step. Writing builds the body first and collects fonts and
 * colours on the way. Reading goes through a small parser that appends character by character and
 * merges the runs at the end.
 */
#include "platform/forms/rich_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <map>

#include "platform/forms/text_util_private.h"
#include "platform/vb/codepage.h"

namespace forms {

namespace {

// Line breaks are "\n": a carriage return, alone or before a line feed, becomes one. Malformed
// UTF-8 becomes U+FFFD, so that every text held is valid.
std::string cleanText(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (pos < s.size()) {
        char32_t cp = vb::nextCodePoint(s, pos);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = 0xFFFD;
        if (cp == '\r') {
            // The line feed that follows will supply the break, so "a\r\nb" becomes "a\nb", while
            // a lone carriage return is turned into a break below.
            if (pos < s.size() && s[pos] == '\n')
                continue;
            cp = '\n';
        }
        vb::appendUtf8(out, cp);
    }
    return out;
}

int countBreaks(std::string_view s)
{
    int n = 0;
    for (char c : s)
        if (c == '\n')
            ++n;
    return n;
}

} // namespace

int RichText::runLength(const TextRun& r)
{
    return detail::charCount(r.text);
}

const ParagraphFormat& RichText::paragraphFormat(int index) const
{
    // An index out of range gets this shared default, so callers may ask without checking; the
    // reference stays valid because the object is static.
    static const ParagraphFormat none;
    if (index < 0 || index >= paragraphCount())
        return none;
    return paragraphs_[static_cast<size_t>(index)];
}

// Counts the line breaks before `pos`: whole runs first, then the part of the run that holds it. A
// break belongs to the paragraph it ends, so in "ab\ncd" position 2 is in paragraph 0 and position
// 3 in paragraph 1. A negative position gives the first paragraph, one past the end the last.
int RichText::paragraphAt(int pos) const
{
    int breaks = 0;
    int start = 0;
    for (const TextRun& r : runs_) {
        int n = runLength(r);
        if (pos >= start + n) {
            breaks += countBreaks(r.text);
        } else {
            if (pos > start)
                breaks += countBreaks(
                    std::string_view(r.text).substr(0, detail::byteOffset(r.text, pos - start)));
            break;
        }
        start += n;
    }
    return std::min(breaks, paragraphCount() - 1);
}

std::pair<int, int> RichText::paragraphRange(int start, int length) const
{
    int first = paragraphAt(start);
    // The last character of the range decides, not the position after it: in "ab\ncd" a range of 3
    // from 0 ends with the break and stays in paragraph 0.
    int last = length > 0 ? paragraphAt(start + length - 1) : first;
    return {first, std::max(first, last)};
}

void RichText::setParagraphFormat(int index, const ParagraphFormat& format)
{
    if (index >= 0 && index < paragraphCount())
        paragraphs_[static_cast<size_t>(index)] = format;
}

RichText::RichText(std::string plain, CharFormat format)
{
    append(plain, format);
}

std::string RichText::text() const
{
    std::string out;
    for (const TextRun& r : runs_)
        out += r.text;
    return out;
}

int RichText::length() const
{
    int n = 0;
    for (const TextRun& r : runs_)
        n += detail::charCount(r.text);
    return n;
}

// At the border of two runs the format is that of the run that starts there. Past the end it is
// the last run's, and an empty text gives the default format.
CharFormat RichText::formatAt(int pos) const
{
    if (runs_.empty())
        return {};
    int start = 0;
    for (const TextRun& r : runs_) {
        int n = detail::charCount(r.text);
        if (pos < start + n)
            return r.format;
        start += n;
    }
    return runs_.back().format;
}

// Makes a run begin at `pos` and returns its index, cutting a run in two when `pos` falls inside
// it. With runs "abc" and "de", position 1 leaves "a", "bc", "de" and returns 1; position 3 cuts
// nothing and also returns 1. At or past the end it returns the number of runs. Neighbours may
// then have equal formats until normalize joins them.
size_t RichText::splitAt(int pos)
{
    int start = 0;
    for (size_t i = 0; i < runs_.size(); ++i) {
        int n = detail::charCount(runs_[i].text);
        if (pos <= start)
            return i;
        if (pos < start + n) {
            size_t cut = detail::byteOffset(runs_[i].text, pos - start);
            // The tail is copied before the run is shortened, and both halves keep the same
            // format.
            TextRun tail{runs_[i].text.substr(cut), runs_[i].format};
            runs_[i].text.resize(cut);
            runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
            return i + 1;
        }
        start += n;
    }
    return runs_.size();
}

void RichText::replace(int start, int length, const std::string& text, const CharFormat& format)
{
    if (start < 0)
        start = 0;
    if (length < 0)
        length = 0;
    // The paragraph where the range starts takes the paragraphs it removes and gives its
    // format to the paragraphs that the new text opens.
    int paragraph = paragraphAt(start);
    // Both paragraph lookups read the old runs, so they have to come before the runs are cut and
    // erased. Replacing the first 3 characters of "a\nb\nc" with "x\ny" removes one paragraph and
    // adds one, which leaves three for "x\ny\nc".
    int removed = paragraphAt(start + length) - paragraph;
    std::string clean = cleanText(text);
    int added = countBreaks(clean);
    auto at = paragraphs_.begin() + paragraph + 1;
    paragraphs_.erase(at, at + removed);
    const ParagraphFormat kept = paragraphs_[static_cast<size_t>(paragraph)];
    paragraphs_.insert(paragraphs_.begin() + paragraph + 1, static_cast<size_t>(added), kept);
    // The start is cut first: the later cut adds a run at or after it, so `first` still points at
    // the right place for the erase and the insert.
    size_t first = splitAt(start);
    size_t last = splitAt(start + length);
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(first),
                runs_.begin() + static_cast<std::ptrdiff_t>(last));
    if (!clean.empty())
        runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(first),
                     TextRun{std::move(clean), format});
    normalize();
}

// Adds text at the end, joining it to the last run when the formats are equal. The paragraphs it
// opens copy the format of the last paragraph so far.
void RichText::append(const std::string& text, const CharFormat& format)
{
    if (text.empty())
        return;
    std::string clean = cleanText(text);
    if (!runs_.empty() && runs_.back().format == format) {
        // A carriage return that ended the last run and a line feed starting this one are one
        // break.
        if (!clean.empty() && clean[0] == '\n' && text[0] == '\n' && !runs_.back().text.empty() &&
            runs_.back().text.back() == '\n' && lastWasCr_)
            clean.erase(0, 1);
        runs_.back().text += clean;
    } else {
        runs_.push_back({clean, format});
    }
    // Breaks are counted in the text as it was stored, after a line feed may have been dropped
    // above, so that the paragraph count follows the text.
    const ParagraphFormat last = paragraphs_.back();
    paragraphs_.insert(paragraphs_.end(), static_cast<size_t>(countBreaks(clean)), last);
    // Taken from the raw text, since cleaning has already turned the carriage return into a line
    // feed.
    lastWasCr_ = text.back() == '\r';
}

void RichText::setFormat(int start, int length, const CharFormat& format)
{
    // The callback overwrites the whole format, so nothing of the old one is left where it is
    // applied.
    changeFormat(start, length, [&format](CharFormat& f) { f = format; });
}

// Drops empty runs and joins neighbours of equal format. The text and its positions stay the same,
// but run indexes taken earlier no longer hold.
void RichText::normalize()
{
    std::vector<TextRun> out;
    for (TextRun& r : runs_) {
        if (r.text.empty())
            continue;
        if (!out.empty() && out.back().format == r.format)
            out.back().text += r.text;
        else
            out.push_back(std::move(r));
    }
    runs_ = std::move(out);
}

// ---------------------------------------------------------------- writing

namespace {

void appendEscaped(std::string& out, const std::string& text)
{
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = vb::nextCodePoint(text, pos);
        if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\n') {
            out += "\\par\n";
        } else if (cp == '\t') {
            // The space ends the control word; without it a following letter would be read as part
            // of the name.
            out += "\\tab ";
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else {
            int byte = vb::cp1252Byte(cp);
            char buf[32];
            if (byte >= 0) {
                std::snprintf(buf, sizeof buf, "\\'%02x", byte);
            } else if (cp > 0xFFFF) {
                // Outside the basic plane: a surrogate pair, as RTF writers do.
                int hi = 0xD800 + static_cast<int>((cp - 0x10000) >> 10) - 65536;
                int lo = 0xDC00 + static_cast<int>((cp - 0x10000) & 0x3FF) - 65536;
                std::snprintf(buf, sizeof buf, "\\u%d?\\u%d?", hi, lo);
            } else {
                int v = static_cast<int>(cp);
                if (v > 32767)
                    v -= 65536;
                std::snprintf(buf, sizeof buf, "\\u%d?", v);
            }
            out += buf;
        }
    }
}

// The paragraph switches that open paragraph `p`: its alignment and, for a bullet, the
// bullet group that plain readers print as a bullet and a tab.
std::string paragraphStart(const ParagraphFormat& p)
{
    // \pard clears the switches of the paragraph before, so left alignment and a missing bullet
    // need no switch of their own.
    std::string out = "\\pard";
    if (p.bullet)
        out += "{\\pntext\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnindent360{\\pntxtb\\'95}}\\fi-360\\li360";
    if (p.alignment == Alignment::Center)
        out += "\\qc";
    else if (p.alignment == Alignment::Right)
        out += "\\qr";
    // The space ends the last control word, and readers swallow it, so it doesn't become text.
    return out + ' ';
}

std::string number(double v)
{
    char buf[32];
    // RTF numbers are whole. Font sizes arrive here doubled, in half points: 10.5 becomes 21, and
    // finer steps are rounded.
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(std::lround(v)));
    return buf;
}

} // namespace

// The body is built before the header, because the font and colour tables are known after the runs
// have been walked. Table entries are numbered in order of first use.
std::string RichText::toRtf() const
{
    std::vector<std::string> fonts;
    std::vector<Color> colors;
    auto fontIndex = [&fonts](const std::string& name) {
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == name)
                return i;
        fonts.push_back(name);
        return fonts.size() - 1;
    };
    auto colorIndex = [&colors](Color c) {
        // Numbers start at 1, since entry 0 is the empty one that the colour table opens with.
        for (size_t i = 0; i < colors.size(); ++i)
            if (colors[i] == c)
                return i + 1;
        colors.push_back(c);
        return colors.size();
    };
    int paragraph = 0;
    std::string body = paragraphStart(paragraphFormat(0));
    CharFormat base;
    // The first run's font takes number 0, the one \deff0 names; an empty text registers the
    // default font, so the table has an entry in that case too.
    fontIndex(runs_.empty() ? base.fontName : runs_.front().format.fontName);
    for (const TextRun& r : runs_) {
        const CharFormat& f = r.format;
        // \plain resets the character switches, so a run writes those it turns on and need not
        // turn off those of the run before.
        body += "\\plain\\f" + std::to_string(fontIndex(f.fontName)) + "\\fs" + number(f.size * 2) +
                "\\cf" + std::to_string(colorIndex(f.color));
        if (f.bold)
            body += "\\b";
        if (f.italic)
            body += "\\i";
        if (f.underline)
            body += "\\ul";
        if (f.strikethrough)
            body += "\\strike";
        body += ' ';
        size_t from = 0;
        // A run may span paragraphs. At a break the text so far is written, then \par and the
        // opening switches of the next paragraph; the character switches stay in force, as \pard
        // doesn't touch them. The paragraph number runs on across runs.
        for (size_t nl = r.text.find('\n'); nl != std::string::npos;
             nl = r.text.find('\n', from)) {
            appendEscaped(body, r.text.substr(from, nl - from));
            body += "\\par\n" + paragraphStart(paragraphFormat(++paragraph));
            from = nl + 1;
        }
        appendEscaped(body, r.text.substr(from));
    }
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (size_t i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
        appendEscaped(out, fonts[i]);
        out += ";}";
    }
    out += "}\n{\\colortbl ;";
    for (Color c : colors)
        out += "\\red" + std::to_string(redOf(c)) + "\\green" + std::to_string(greenOf(c)) +
               "\\blue" + std::to_string(blueOf(c)) + ";";
    // No \par follows the last paragraph, as it would read back as one more empty paragraph. The
    // bare line feeds are layout that readers ignore.
    out += "}\n" + body + "\n}\n";
    return out;
}

// ---------------------------------------------------------------- reading

namespace {

class RtfReader
{
public:
    RtfReader(std::string_view src, const CharFormat& base) : s_(src), base_(base) {}

    RichText read()
    {
        State top;
        top.format = base_;
        // This bottom state stays on the stack to the end, so surplus closing braces can't leave
        // it empty.
        stack_.push_back(top);
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c == '{') {
                ++pos_;
                State next = stack_.back();
                next.groupStart = true;
                stack_.push_back(next);
            } else if (c == '}') {
                ++pos_;
                endGroup();
            } else if (c == '\\') {
                ++pos_;
                control();
            } else if (c == '\r' || c == '\n') {
                // Bare line ends are layout of the source; breaks in the text come from control
                // words.
                ++pos_;
            } else {
                ++pos_;
                character(vb::cp1252CodePoint(static_cast<unsigned char>(c)));
            }
        }
        // The last paragraph has no break to close it, so it takes its switches here.
        doc_.setParagraphFormat(doc_.paragraphCount() - 1, para_);
        doc_.normalize();
        return doc_;
    }

private:
    // Pn: the paragraph numbering group of a bulleted paragraph, whose text is not the
    // document's.
    enum class Mode { Text, FontTable, ColorTable, Skip, Pn };
    struct State
    {
        CharFormat format;
        Mode mode = Mode::Text;
        int ucSkip = 1;
        // Set by the opening brace and cleared by the first word or character, so that table names
        // count at the start of a group.
        bool groupStart = false;
        bool starred = false; // the group began with \\*
    };

    // A line break closes the paragraph, which takes the paragraph switches read so far.
    void paragraphBreak()
    {
        if (stack_.back().mode != Mode::Text)
            return;
        // The format has to be set before the break is appended, while the closing paragraph is
        // still the last one. In "\qc A\par\pard B" paragraph 0 is centred at \par; paragraph 1
        // starts as a copy and becomes left-aligned at the end of the text.
        doc_.setParagraphFormat(doc_.paragraphCount() - 1, para_);
        character('\n');
    }

    void endGroup()
    {
        if (stack_.size() > 1) {
            State& st = stack_.back();
            // Covers a font name that its group closes without a semicolon; after a semicolon the
            // name is already stored and empty.
            if (st.mode == Mode::FontTable && fontNumber_ >= 0 && !fontName_.empty())
                finishFont();
            stack_.pop_back();
        }
    }

    void finishFont()
    {
        std::string name = fontName_;
        while (!name.empty() && (name.back() == ';' || name.back() == ' '))
            name.pop_back();
        fonts_[fontNumber_] = name;
        fontName_.clear();
    }

    // The path for characters from plain bytes, escapes and character words alike; the mode of the
    // group decides whether they go to the text, to a font name or nowhere.
    void character(char32_t cp)
    {
        State& st = stack_.back();
        st.groupStart = false;
        if (skipChars_ > 0) {
            --skipChars_;
            return;
        }
        // The pending half is cleared before the nested call, which would otherwise find it again
        // and recurse without end.
        if (highSurrogate_ != 0) {
            // A first half without its second half.
            highSurrogate_ = 0;
            character('?');
        }
        switch (st.mode) {
        case Mode::Skip:
        case Mode::Pn:
            return;
        case Mode::FontTable:
            if (cp == ';') {
                if (fontNumber_ >= 0)
                    finishFont();
            } else {
                vb::appendUtf8(fontName_, cp);
            }
            return;
        case Mode::ColorTable:
            if (cp == ';') {
                // A semicolon ends an entry. One without components, such as the usual empty first
                // one, still takes a place, so that the numbers given by \cf match.
                colors_.push_back(hasColor_ ? rgb(red_, green_, blue_) : colorBlack);
                red_ = green_ = blue_ = 0;
                hasColor_ = false;
            }
            return;
        case Mode::Text:
            break;
        }
        std::string t;
        vb::appendUtf8(t, cp);
        doc_.append(t, st.format);
    }

    // Reads what follows a backslash: an escaped character, a symbol or a word with an optional
    // number. A backslash at the very end of the input is ignored.
    void control()
    {
        if (pos_ >= s_.size())
            return;
        char c = s_[pos_];
        if (c == '\\' || c == '{' || c == '}') {
            ++pos_;
            character(static_cast<unsigned char>(c));
            return;
        }
        if (c == '\'') {
            ++pos_;
            int v = 0;
            // Two hex digits make a byte of code page 1252: 95 gives 9 * 16 + 5 = 149, the bullet.
            // A character that isn't a hex digit counts as 0, and the end of the input stops the
            // loop.
            for (int k = 0; k < 2 && pos_ < s_.size(); ++k, ++pos_) {
                char h = s_[pos_];
                int d = (h >= '0' && h <= '9')   ? h - '0'
                        : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                        : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                                 : 0;
                v = v * 16 + d;
            }
            character(vb::cp1252CodePoint(static_cast<unsigned char>(v)));
            return;
        }
        if (c == '*') {
            ++pos_;
            // A starred group is skipped unless the next word is one that apply knows, which is
            // \pn.
            stack_.back().mode = Mode::Skip;
            stack_.back().starred = true;
            return;
        }
        if (c == '~') {
            ++pos_;
            character(0xA0);
            return;
        }
        // A backslash before a line end means the same as \par. Of a CR LF pair the carriage
        // return is taken here and read passes over the line feed.
        if (c == '\r' || c == '\n') {
            ++pos_;
            paragraphBreak();
            return;
        }
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_; // \- \_ \: and others carry no text we keep
            return;
        }
        std::string word;
        while (pos_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[pos_])))
            word += s_[pos_++];
        bool hasParam = false;
        bool negative = false;
        long param = 0;
        if (pos_ < s_.size() && s_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
            hasParam = true;
            // Further digits are consumed but not added, so the number stays below 1000000000 and
            // fits a 32-bit long.
            if (param < 100000000)
                param = param * 10 + (s_[pos_] - '0');
            ++pos_;
        }
        if (negative)
            param = -param;
        // One space after a word belongs to the word; a second one is text.
        if (pos_ < s_.size() && s_[pos_] == ' ')
            ++pos_;
        apply(word, hasParam, param);
    }

    // Carries out a control word. Skipped and numbering groups are dealt with first, then words
    // that open a table or a skipped group, then the contents of tables; what is left changes the
    // format or yields a character.
    void apply(const std::string& w, bool hasParam, long p)
    {
        State& st = stack_.back();
        bool first = st.groupStart;
        st.groupStart = false;
        if (st.mode == Mode::Skip) {
            if (st.starred && w == "pn")
                st.mode = Mode::Pn;
            // Cleared by the first word after \*, so a later \pn in the same group doesn't count.
            st.starred = false;
            return;
        }
        if (st.mode == Mode::Pn) {
            // The bullet goes to the paragraph switches, not to the group, so it still holds once
            // the numbering group is closed.
            if (w == "pnlvlblt")
                para_.bullet = true;
            return;
        }
        if (first && (w == "fonttbl")) {
            st.mode = Mode::FontTable;
            return;
        }
        if (first && w == "colortbl") {
            st.mode = Mode::ColorTable;
            return;
        }
        static const char* skipped[] = {"stylesheet",
                                        "info",
                                        "pict",
                                        "object",
                                        "header",
                                        "footer",
                                        "headerl",
                                        "headerr",
                                        "footerl",
                                        "footerr",
                                        "footnote",
                                        "listtable",
                                        "listoverridetable",
                                        "revtbl",
                                        "rsidtbl",
                                        "generator",
                                        "xmlnstbl",
                                        "themedata",
                                        "colorschememapping",
                                        "latentstyles",
                                        "datastore",
                                        "fldinst",
                                        "filetbl",
                                        "pgdsctbl",
                                        "pntext"};
        // These groups hold no text of the body. The mode passes to nested groups by the copied
        // state and ends with the closing brace. pntext is here because its bullet and tab are a
        // copy for plain readers, and the bullet itself comes from the \pn group.
        for (const char* sk : skipped)
            if (w == sk) {
                st.mode = Mode::Skip;
                return;
            }
        if (st.mode == Mode::FontTable) {
            if (w == "f") {
                // Tables that list fonts without inner groups rely on this: a new \f stores a name
                // still open.
                if (fontNumber_ >= 0 && !fontName_.empty())
                    finishFont();
                fontNumber_ = static_cast<int>(p);
                fontName_.clear();
            }
            return;
        }
        if (st.mode == Mode::ColorTable) {
            if (w == "red") {
                red_ = static_cast<int>(p);
                hasColor_ = true;
            } else if (w == "green") {
                green_ = static_cast<int>(p);
                hasColor_ = true;
            } else if (w == "blue") {
                blue_ = static_cast<int>(p);
                hasColor_ = true;
            }
            return;
        }
        CharFormat& f = st.format;
        // A switch without a number turns on, as does one with a number other than 0: \b and \b1
        // set bold, \b0 clears it.
        bool on = !hasParam || p != 0;
        if (w == "b")
            f.bold = on;
        else if (w == "i")
            f.italic = on;
        else if (w == "ul")
            f.underline = on;
        else if (w == "ulnone")
            f.underline = false;
        else if (w == "strike")
            f.strikethrough = on;
        else if (w == "pard")
            para_ = ParagraphFormat{};
        else if (w == "ql" || w == "qj")
            para_.alignment = Alignment::Left;
        else if (w == "qc")
            para_.alignment = Alignment::Center;
        else if (w == "qr")
            para_.alignment = Alignment::Right;
        else if (w == "plain") {
            // Back to the caller's base format, but in the document's default font when the table
            // has it.
            f = base_;
            if (fonts_.count(defaultFont_))
                f.fontName = fonts_[defaultFont_];
        } else if (w == "f") {
            auto it = fonts_.find(static_cast<int>(p));
            // An unknown font number leaves the current font as it is.
            if (it != fonts_.end())
                f.fontName = it->second;
        } else if (w == "deff")
            defaultFont_ = static_cast<int>(p);
        else if (w == "fs" && p > 0)
            f.size = p / 2.0;
        else if (w == "cf") {
            // Entry 0 of the table is the automatic colour (an empty entry, read as black).
            if (p >= 0 && p < static_cast<long>(colors_.size()))
                f.color = colors_[p];
            else
                f.color = colorBlack;
        } else if (w == "par" || w == "line")
            paragraphBreak();
        else if (w == "tab")
            character('\t');
        else if (w == "uc")
            st.ucSkip = static_cast<int>(p);
        else if (w == "u") {
            // Negative numbers stand for the upper half of the 16-bit range: -3 is 65533, U+FFFD.
            long v = p < 0 ? p + 65536 : p;
            if (v >= 0xD800 && v <= 0xDBFF) {
                // The first half of a pair: the character comes with the second half.
                highSurrogate_ = v;
                skipChars_ = st.ucSkip;
                return;
            }
            // Joins the two halves: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A
            // second half on its own becomes a question mark.
            if (v >= 0xDC00 && v <= 0xDFFF && highSurrogate_ != 0)
                v = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (v - 0xDC00);
            else if (v < 0 || v > 0xFFFF || (v >= 0xD800 && v <= 0xDFFF))
                v = '?';
            // Cleared before the character is passed on, or character would take the half for a
            // lone one and add a question mark.
            highSurrogate_ = 0;
            character(static_cast<char32_t>(v));
            // Set after the character is passed on, since character would otherwise skip this very
            // character instead of its fallback.
            skipChars_ = st.ucSkip;
        } else if (w == "emdash")
            character(0x2014);
        else if (w == "endash")
            character(0x2013);
        else if (w == "bullet")
            character(0x2022);
        else if (w == "lquote")
            character(0x2018);
        else if (w == "rquote")
            character(0x2019);
        else if (w == "ldblquote")
            character(0x201C);
        else if (w == "rdblquote")
            character(0x201D);
    }

    std::string_view s_;
    size_t pos_ = 0;
    CharFormat base_;
    std::vector<State> stack_;
    RichText doc_;
    ParagraphFormat para_; // the paragraph switches in force
    std::map<int, std::string> fonts_;
    // Kept as a number, because \deff comes before the font table that gives it a name.
    int defaultFont_ = 0;
    // -1 until a \f opens an entry, so a name without a number isn't stored.
    int fontNumber_ = -1;
    std::string fontName_;
    std::vector<Color> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool hasColor_ = false;
    int skipChars_ = 0;
    // 0 when no first half is waiting.
    long highSurrogate_ = 0;
};

} // namespace

RichText RichText::fromRtf(std::string_view rtf, const CharFormat& base)
{
    // Leading blanks are passed over for the test and for the parser. Input that doesn't start
    // with the RTF mark is taken whole as plain text in the base format, blanks included.
    size_t i = 0;
    while (i < rtf.size() && (rtf[i] == ' ' || rtf[i] == '\r' || rtf[i] == '\n' || rtf[i] == '\t'))
        ++i;
    if (rtf.substr(i, 5) != "{\\rtf") {
        return RichText(std::string(rtf), base);
    }
    return RtfReader(rtf.substr(i), base).read();
}

} // namespace forms
