/*
 * Reads the metrics of a TrueType file into a TrueTypeFont, in thousandths of the font size, and
 * makes PDF names from font names, aliases and paths. readTrueType first finds the tables through
 * the directory, then takes the unit scale from head, on which the later metrics depend, then
 * picks one character map and looks up the 256 code widths through it. The reads go through one
 * FontReader, which carries on after a bad read and remembers the last failing part; that message
 * decides the result at the end.
 */
#include "pdf/ambxpdf/writer/truetype.h"

#include "pdf/ambxpdf/writer/colour.h"
#include "pdf/ambxpdf/writer/image_bytes.h"
#include "platform/vb/codepage.h"

#include <cmath>
#include <optional>

namespace pdf {
namespace {

struct Tables {
    // Offsets count from the start of the file. For post and name an offset of 0 means that the
    // table is absent, since the directory itself lies there; head, hmtx, cmap and OS/2 have flags
    // of their own.
    std::size_t os2 = 0, head = 0, hhea = 0, hmtx = 0, post = 0, name = 0, cmap = 0;
    bool hasOs2 = false, hasHead = false, hasHmtx = false, hasCmap = false;
};

class FontReader {
public:
    explicit FontReader(std::string_view bytes) : r_(bytes) {}

    // Each read notes the part it belongs to when it falls outside the file.
    std::uint32_t u16(std::size_t pos, const char* part) { return check(r_.u16be(pos), pos, 2, part); }
    std::int32_t s16(std::size_t pos, const char* part) {
        return static_cast<std::int16_t>(check(r_.u16be(pos), pos, 2, part));
    }
    std::uint32_t u32(std::size_t pos, const char* part) { return check(r_.u32be(pos), pos, 4, part); }
    bool has(std::size_t pos, std::size_t n) const { return r_.has(pos, n); }
    std::size_t size() const { return r_.size(); }
    std::string_view slice(std::size_t pos, std::size_t n) { return r_.slice(pos, n); }

    std::string error;

private:
    // The value passes through unchanged even when the read failed, so the caller goes on with it;
    // a later failure replaces the message of an earlier one.
    std::uint32_t check(std::uint32_t v, std::size_t pos, std::size_t n, const char* part) {
        if (!r_.has(pos, n)) error = std::string("Input past end of file: ") + part;
        return v;
    }
    ByteReader r_;
};

// Multiplies in single precision and rounds to the nearest whole number, halves to even in the
// default rounding mode. At 2000 units per em k is 0.5, so 1 gives 0, 3 gives 2 and 5 gives 2.
int scaled(double value, float k) {
    return static_cast<int>(std::nearbyint(static_cast<double>(static_cast<float>(value) * k)));
}

// Glyph of a character code through a format 4 subtable at `sub`.
std::optional<unsigned> format4Glyph(FontReader& f, std::size_t sub, unsigned code) {
    // The field holds twice the number of segments. Four parallel arrays follow, with a 2-byte pad
    // after the first: for 2 segments the end codes are at sub + 14, the starts at sub + 20, the
    // deltas at sub + 24 and the range offsets at sub + 28.
    const unsigned segCount = f.u16(sub + 6, "cmap") / 2;
    const std::size_t ends = sub + 14, starts = ends + 2 * segCount + 2,
                      deltas = starts + 2 * segCount, ranges = deltas + 2 * segCount;
    // Segments whose end code lies past the end of the file end below every code but 0, which
    // the first segment serves: the walk stops at the last end code the file holds (the cut
    // is noted), so that a forged count does not make each lookup read on past the end.
    unsigned walked = segCount;
    if (!f.has(ends, 2 * static_cast<std::size_t>(segCount))) {
        (void)f.u16(ends + 2 * static_cast<std::size_t>(segCount), "cmap");
        // The comparison keeps the unsigned subtraction from wrapping when the array starts past
        // the end of the file.
        walked = ends < f.size() ? static_cast<unsigned>((f.size() - ends) / 2) : 0;
    }
    for (unsigned seg = 0; seg < walked; ++seg) {
        unsigned end = f.u16(ends + 2 * seg, "cmap");
        // End codes rise, so the first one not below the code marks the only segment that can hold
        // it; if that segment starts later, the code lies in a gap.
        if (end < code) continue;
        unsigned start = f.u16(starts + 2 * seg, "cmap");
        if (start > code) return std::nullopt;
        unsigned delta = f.u16(deltas + 2 * seg, "cmap");
        std::size_t rangePos = ranges + 2 * seg;
        unsigned range = f.u16(rangePos, "cmap");
        // The sum wraps at 65536, which lets a delta lead downwards: code 65 with delta 0xFFE4
        // (-28) gives glyph 37.
        if (range == 0) return (code + delta) & 0xFFFF;
        // The range offset counts from its own position in the file, not from the subtable. The
        // entry found there is a glyph number; 0 marks a missing glyph and so is returned without
        // the delta.
        unsigned g = f.u16(rangePos + range + 2 * (code - start), "cmap");
        if (g == 0) return 0u;
        return (g + delta) & 0xFFFF;
    }
    return std::nullopt;
}

// Glyph through a format 0 (byte array) or 6 (trimmed array) subtable.
std::optional<unsigned> arrayGlyph(FontReader& f, std::size_t sub, unsigned format, unsigned code) {
    if (format == 0) {
        if (code > 255) return std::nullopt;
        return f.has(sub + 6 + code, 1) ? std::optional<unsigned>(
                                              static_cast<unsigned char>(f.slice(sub + 6 + code, 1)[0]))
                                        : std::nullopt;
    }
    unsigned first = f.u16(sub + 6, "cmap"), count = f.u16(sub + 8, "cmap");
    // The test against first must precede the subtraction, which would wrap for a smaller code.
    // With first 32 and count 96, code 65 reads the entry at sub + 10 + 66.
    if (code < first || code - first >= count) return std::nullopt;
    return f.u16(sub + 10 + 2 * (code - first), "cmap");
}

struct CharMap {
    std::size_t sub = 0;
    unsigned format = 0;   // 0 none, else 0/4/6 of the subtable
    bool found = false;
    bool symbolic = false;
    bool unicode = true;   // codes are Unicode (platform 3); Mac Roman otherwise
};

// Prefers the Windows Unicode subtable, then the Windows symbol subtable, in format 4,
// then formats 6 and 0, then a Macintosh subtable of format 0 or 6.
CharMap chooseCharMap(FontReader& f, std::size_t cmap) {
    CharMap best;
    int bestRank = 0;
    const unsigned n = f.u16(cmap + 2, "cmap");
    for (unsigned i = 0; i < n && f.has(cmap + 4 + 8 * i, 8); ++i) {
        std::size_t rec = cmap + 4 + 8 * i;
        unsigned platform = f.u16(rec, "cmap"), encoding = f.u16(rec + 2, "cmap");
        std::size_t sub = cmap + f.u32(rec + 4, "cmap");
        unsigned format = f.u16(sub, "cmap");
        if (format != 0 && format != 4 && format != 6) continue;
        // Ranks are 21 to 23 for Windows Unicode, 11 to 13 for Windows symbol and 1 for Macintosh,
        // so a Unicode subtable in any of the three formats beats every symbol one. Rank 0 is
        // never taken, and between equal ranks the first stays.
        int rank = 0;
        if (platform == 3 && (encoding == 1 || encoding == 0))
            rank = (encoding == 1 ? 20 : 10) + (format == 4 ? 3 : format == 6 ? 2 : 1);
        else if (platform == 1 && encoding == 0)
            rank = format == 0 || format == 6 ? 1 : 0;
        if (rank > bestRank) {
            bestRank = rank;
            best = {sub, format, true, platform == 3 && encoding == 0, platform == 3};
        }
    }
    return best;
}

unsigned glyphOf(FontReader& f, const CharMap& map, unsigned code) {
    if (!map.found) return 0;
    auto lookup = [&](unsigned c) {
        return map.format == 4 ? format4Glyph(f, map.sub, c) : arrayGlyph(f, map.sub, map.format, c);
    };
    if (map.symbolic) {
        // Symbol fonts put their characters at F020-F0FF; some at the codes themselves.
        if (auto g = lookup(0xF000 + code); g && *g) return *g;
        return lookup(code).value_or(0);
    }
    // Mac Roman and code page 1252 agree only in the ASCII half, so higher codes get glyph 0
    // instead of the glyph of another character.
    if (!map.unicode) return code < 128 ? lookup(code).value_or(0) : 0;
    return lookup(static_cast<unsigned>(vb::cp1252CodePoint(static_cast<unsigned char>(code)))).value_or(0);
}

bool isPdfNameChar(unsigned char c) {
    if (c <= 32 || c >= 127) return false;
    switch (c) {
    case '(': case ')': case '<': case '>': case '[': case ']': case '{': case '}':
    case '/': case '%': case '#':
        return false;
    default:
        return true;
    }
}

// Name record `nameId`: the platform 3 record of the font's encoding, English preferred,
// else the Macintosh one; blanks and characters a PDF name cannot hold are left out.
std::string readName(FontReader& f, std::size_t name, bool symbolic, unsigned nameId) {
    const unsigned count = f.u16(name + 2, "name"), stringBase = f.u16(name + 4, "name");
    std::string found, mac;
    for (unsigned i = 0; i < count && f.has(name + 6 + 12 * i, 12); ++i) {
        std::size_t rec = name + 6 + 12 * i;
        unsigned platform = f.u16(rec, "name"), encoding = f.u16(rec + 2, "name");
        unsigned language = f.u16(rec + 4, "name"), id = f.u16(rec + 6, "name");
        unsigned length = f.u16(rec + 8, "name"), offset = f.u16(rec + 10, "name");
        if (id != nameId) continue;
        std::string_view raw = f.slice(name + stringBase + offset, length);
        std::string text;
        if (platform == 3 && encoding == (symbolic ? 0u : 1u)) {
            // The text is big-endian UTF-16, so the odd positions hold the low bytes; "Arial Bold"
            // becomes "ArialBold".
            for (std::size_t k = 1; k < raw.size(); k += 2)
                if (isPdfNameChar(static_cast<unsigned char>(raw[k]))) text.push_back(raw[k]);
            bool english = language == 1033 || language == 2057 || language == 3081 ||
                           language == 4105 || language == 5129 || language == 6153;
            // The first matching record of any language is a stopgap: an English one replaces it
            // and, unless it is empty, ends the search.
            if (found.empty() || english) found = text;
            if (english && !found.empty()) break;
        } else if (platform == 1 && encoding == 0 && mac.empty()) {
            for (char c : raw)
                if (isPdfNameChar(static_cast<unsigned char>(c))) mac.push_back(c);
        }
    }
    return found.empty() ? mac : found;
}

}  // namespace

std::string TrueTypeFont::descriptorText() const {
    auto n = [](int v) { return std::to_string(v); };
    return "/Flags " + n(flags) + " /FontBBox [" + n(bbox[0]) + " " + n(bbox[1]) + " " + n(bbox[2]) +
           " " + n(bbox[3]) + "] /MissingWidth " + n(missingWidth) + " /StemV " + n(stemV) +
           " /ItalicAngle " + contentNumber(italicAngle) + " /CapHeight " + n(capHeight) +
           " /XHeight " + n(xHeight) + " /Ascent " + n(ascent) + " /Descent " + n(descent) +
           " /MaxWidth " + n(maxWidth) + " /AvgWidth " + n(avgWidth);
}

bool readTrueType(std::string_view bytes, TrueTypeFont& font, std::string& error) {
    font = TrueTypeFont{};
    FontReader f(bytes);
    const std::uint32_t version = f.u32(0, "table directory");
    if (version == 0x4F54544F) {   // "OTTO": outlines in CFF, not embeddable as FontFile2
        error = "Invalid file format: an OpenType font with CFF outlines is not a TrueType font";
        return false;
    }
    if (version != 0x00010000 && version != 0x74727565) {   // 1.0 or "true"
        error = "Invalid file format: not a TrueType font";
        return false;
    }

    Tables t;
    const unsigned numTables = f.u16(4, "table directory");
    // Records of 16 bytes follow a 12-byte header, each with its table offset at byte 8. A count
    // too large for the file stops at the last whole record, and when a tag repeats, its last
    // record wins.
    for (unsigned i = 0; i < numTables && f.has(12 + 16 * i, 16); ++i) {
        std::size_t rec = 12 + 16 * i;
        std::string_view tag = f.slice(rec, 4);
        std::size_t offset = f.u32(rec + 8, "table directory");
        if (tag == "OS/2") t.os2 = offset, t.hasOs2 = true;
        else if (tag == "head") t.head = offset, t.hasHead = true;
        else if (tag == "hhea") t.hhea = offset;
        else if (tag == "hmtx") t.hmtx = offset, t.hasHmtx = true;
        else if (tag == "post") t.post = offset;
        else if (tag == "name") t.name = offset;
        else if (tag == "cmap") t.cmap = offset, t.hasCmap = true;
    }
    if (!t.hasHead || !t.hasHmtx || !t.hasCmap) {
        error = "Invalid file format: the font lacks its head, hmtx or cmap table";
        return false;
    }

    font.unitsPerEm = static_cast<int>(f.u16(t.head + 18, "head"));
    // With 0 units per em the factor is 0, so scaled values become 0 and nothing is divided by
    // zero; reading goes on, and the function returns false at the end.
    const float k = font.unitsPerEm > 0 ? 1000.0f / static_cast<float>(font.unitsPerEm) : 0.0f;
    if (font.unitsPerEm == 0) f.error = "Invalid file format: units per em of 0";

    if (t.hasOs2) {
        font.avgWidth = scaled(f.s16(t.os2 + 2, "OS/2"), k);
        font.weight = static_cast<int>(f.u16(t.os2 + 4, "OS/2"));
        font.ascent = scaled(f.u16(t.os2 + 74, "OS/2"), k);
        // The field is a distance below the baseline, so it is negated here. The cast comes first
        // because negating the unsigned value would wrap to a huge number; the hhea descender used
        // below is signed already.
        font.descent = scaled(-static_cast<double>(f.u16(t.os2 + 76, "OS/2")), k);
    } else {   // no OS/2 table: the horizontal header's ascender and descender
        font.ascent = scaled(f.s16(t.hhea + 4, "hhea"), k);
        font.descent = scaled(f.s16(t.hhea + 6, "hhea"), k);
        font.weight = 400;
    }
    font.capHeight = font.ascent;
    // Cap height and x-height are estimates from the ascent, not values read from the font: an
    // ascent of 905 gives 452 here.
    font.xHeight = static_cast<int>(std::floor(font.ascent / 2.0));
    font.maxWidth = scaled(f.u16(t.hhea + 10, "hhea"), k);
    const unsigned metrics = f.u16(t.hhea + 34, "hhea");
    font.missingWidth = scaled(f.u16(t.hmtx, "hmtx"), k);
    if (t.post) {
        // The angle is 16.16 fixed point with a signed whole part and an unsigned fraction: FFF3
        // 8000 is -13 + 0.5 = -12.5.
        double angle = f.s16(t.post + 4, "post") + f.u16(t.post + 6, "post") / 65536.0;
        font.italicAngle = std::round(angle * 100.0) / 100.0;
        font.fixedPitch = f.u32(t.post + 12, "post") != 0;
    }

    const CharMap map = chooseCharMap(f, t.cmap);
    font.symbolic = map.symbolic;
    for (unsigned code = 0; code < 256; ++code) {
        unsigned g = glyphOf(f, map, code);
        // Glyphs past the last full metric share its advance.
        unsigned metric = metrics > 0 && g >= metrics ? metrics - 1 : g;
        // An hmtx entry is 4 bytes with the advance first. A code without a glyph maps to glyph 0,
        // so its width equals missingWidth.
        font.widths[code] = scaled(f.u16(t.hmtx + 4 * metric, "hmtx"), k);
    }
    // The box of all glyphs as the font header gives it (composite glyphs, such as the
    // accented capitals, included), widened to hold the origin.
    std::array<int, 4> box{std::min(0, f.s16(t.head + 36, "head")), std::min(0, f.s16(t.head + 38, "head")),
                           std::max(0, f.s16(t.head + 40, "head")), std::max(0, f.s16(t.head + 42, "head"))};
    for (int i = 0; i < 4; ++i) font.bbox[i] = scaled(box[i], k);

    if (t.name) font.fontName = readName(f, t.name, font.symbolic, 4);
    if (font.fontName.empty() && t.name) font.fontName = readName(f, t.name, font.symbolic, 6);
    if (font.fontName.empty()) font.fontName = "TrueTypeFont";
    const bool bold = font.weight > 500, italic = font.italicAngle != 0;
    font.baseFont = font.fontName + (bold && italic ? ",BoldItalic" : bold ? ",Bold" : italic ? ",Italic" : "");
    // Exactly one of 4 (symbolic) and 32 (nonsymbolic) is set, as a PDF descriptor requires. An
    // italic fixed-pitch text font gets 64 + 1 + 32 = 97.
    font.flags = (italic ? 64 : 0) + (font.fixedPitch ? 1 : 0) + (font.symbolic ? 4 : 32);
    font.stemV = font.weight <= 500 ? 70 : 120;

    if (!f.error.empty()) {
        error = f.error;
        return false;
    }
    return true;
}

std::string cleanFontAlias(std::string_view aliasOrPath) {
    std::string out;
    for (char c : aliasOrPath) {
        // Plain ASCII ranges keep the result independent of the locale: "C:\Fonts\My Font.ttf"
        // becomes "CFontsMyFont.ttf".
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.';
        if (keep) out.push_back(c);
    }
    if (!out.empty()) return out;
    std::uint32_t h = 2166136261u;   // FNV-1a of the text keeps different texts apart
    // The cast keeps bytes above 127 from being sign-extended, and the product wraps at 32 bits as
    // the hash expects.
    for (char c : aliasOrPath) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return "F" + std::to_string(h);
}

}  // namespace pdf
