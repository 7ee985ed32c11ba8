// Font table: selection of base fonts and registered TrueType fonts, and the font
// dictionaries written when an entry is created.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

#include "pdf/ambxpdf/writer/truetype.h"
#include "platform/fontmetrics/fontmetrics.h"
#include "platform/vb/files.h"

namespace pdf {

namespace {

std::string withoutBlanks(std::string_view text)
{
    std::string r;
    for (char c : text)
        if (c != ' ')
            r.push_back(c);
    return r;
}

// The family name of a standard font, or empty for any other name.
std::string standardFamily(const std::string& upper)
{
    if (upper == "TIMES" || upper == "TIMESNEWROMAN")
        return "TimesNewRoman";
    if (upper == "COURIER" || upper == "COURIERNEW")
        return "CourierNew";
    if (upper == "HELVETICA" || upper == "ARIAL")
        return "Arial";
    if (upper == "SYMBOL")
        return "Symbol";
    if (upper == "ZAPFDINGBATS")
        return "ZapfDingbats";
    return {};
}

} // namespace

const FontEntry* PdfWriter::Impl::currentFont() const
{
    if (currentFontIndex == 0 || currentFontIndex >= fontTable.size())
        return nullptr;
    return &fontTable[currentFontIndex];
}

int32_t PdfWriter::Impl::zzWriteFont(std::string_view resourceName, std::string_view fileBytes,
                                     int32_t length, std::string_view descriptor)
{
    const FontEntry& entry = fontTable.back();
    int32_t n = zzNewObj();
    fontResources += "/" + std::string(resourceName) + " " + std::to_string(n) + " 0 R ";
    zzOut("<< /Type /Font /Subtype /" + std::string(entry.isTrueType ? "TrueType" : "Type1") +
          " /Name /" + std::string(resourceName) + " /BaseFont /" + entry.baseFont +
          " /FirstChar 0 /LastChar 255");
    std::string upperBase = upperAscii(entry.baseFont);
    if (upperBase != "SYMBOL" && upperBase != "ZAPFDINGBATS")
        zzOut(std::string("/Encoding << /Type /Encoding /BaseEncoding /") +
              (entry.encoding == 1 ? "MacRomanEncoding" : "WinAnsiEncoding") + ">>");
    if (!entry.isTrueType) {
        zzOut(" >>");
        zzEndObj();
        return n;
    }
    std::string text = "/FontDescriptor " + std::to_string(n + 1) + " 0 R" + CR + "/Widths [";
    for (int c = 0; c < 256; ++c) {
        text += std::to_string(entry.widths[static_cast<size_t>(c)]) + " ";
        if (c % 16 == 15)
            text += CR;
    }
    text += "]";
    text += CR;
    text += ">>";
    zzOut(text);
    zzEndObj();
    zzNewObj(n + 1);
    std::string head = "<< /Type /FontDescriptor /FontName /" + entry.baseFont + " " +
                       std::string(descriptor) + " ";
    if (length <= 0) {
        zzOut(head);
        zzOut(" >>");
        zzEndObj();
        return n;
    }
    zzOut(head);
    zzOut("/FontFile2 " + std::to_string(n + 2) + " 0 R >>");
    zzEndObj();
    zzNewObj(n + 2);
    zzOut("<<");
    zzWriteStream(std::string(fileBytes), 0, {}, length);
    zzEndObj();
    return n;
}

void PdfWriter::SetFont(std::string_view FontFamily, float Size, int32_t Style, int32_t Encoding)
{
    Impl& s = *d;
    s.familyName = std::string(FontFamily);
    s.styleFlags = Style;
    if (Size != 0)
        s.fontSize = Size;
    if (s.fontSize == 0)
        s.fontSize = 10;

    // A page selects the same few fonts again and again: the entry found for the same table
    // is the entry the search below finds.
    for (const Impl::FontChoice& c : s.fontChoices)
        if (c.index != 0 && c.tableSize == s.fontTable.size() && c.style == Style &&
            c.encoding == Encoding && c.family == FontFamily) {
            s.currentFontIndex = c.index;
            s.currentFontName = s.fontTable[c.index].resourceName;
            return;
        }
    const auto remember = [&] {
        Impl::FontChoice& c = s.fontChoices[s.fontChoiceNext++ % s.fontChoices.size()];
        c = {std::string(FontFamily), Style, Encoding, s.fontTable.size(), s.currentFontIndex};
    };

    std::string compact = withoutBlanks(FontFamily);
    std::string upper = upperAscii(compact);
    std::string family = standardFamily(upper);

    if (family.empty()) {
        // A registered TrueType alias selects its own entry under its own resource name.
        for (size_t i = 1; i < s.fontTable.size(); ++i) {
            const FontEntry& e = s.fontTable[i];
            if (e.isTrueType && e.key == upper && e.encoding == Encoding) {
                s.currentFontIndex = i;
                s.currentFontName = e.resourceName;
                remember();
                return;
            }
        }
        // Any other name is drawn with Arial in the requested style, under Arial's own
        // resource name, so that every name in the content has a font dictionary.
        family = "Arial";
    }

    std::string resource = family;
    if (family == "TimesNewRoman" || family == "CourierNew" || family == "Arial") {
        switch (Style & 3) {
        case 1:
            resource += ",Bold";
            break;
        case 2:
            resource += ",Italic";
            break;
        case 3:
            resource += ",BoldItalic";
            break;
        default:
            break;
        }
    }
    if (Encoding == 1)
        resource = "MAC" + resource;
    std::string key = upperAscii(resource);

    for (size_t i = 1; i < s.fontTable.size(); ++i) {
        const FontEntry& e = s.fontTable[i];
        if (!e.isTrueType && e.key == key && e.encoding == Encoding) {
            s.currentFontIndex = i;
            s.currentFontName = e.resourceName;
            remember();
            return;
        }
    }

    fontmetrics::Family metrics = fontmetrics::familyFromName(family);
    bool styled =
        metrics != fontmetrics::Family::Symbol && metrics != fontmetrics::Family::ZapfDingbats;
    FontEntry entry;
    entry.isTrueType = false;
    entry.baseFont = fontmetrics::baseFontName(metrics, styled ? (Style & 3) : 0);
    entry.widths = fontmetrics::widths(metrics, styled ? (Style & 3) : 0);
    entry.lineHeight = fontmetrics::lineHeight(metrics);
    entry.descent = fontmetrics::descent(metrics);
    entry.key = key;
    entry.encoding = Encoding;
    entry.resourceName = resource;
    s.fontTable.push_back(entry);
    s.currentFontIndex = s.fontTable.size() - 1;
    s.currentFontName = resource;
    s.zzWriteFont(resource, {}, 0, {});
}

void PdfWriter::SetFontSize(float Points)
{
    d->fontSize = Points;
}

} // namespace pdf

namespace pdf {

std::string PdfWriter::AddFont(std::string_view TTFFile, std::string_view FontAlias, bool Embedded,
                               int32_t Encoding)
{
    Impl& s = *d;
    std::string path(TTFFile);
    if (!vb::fileExists(path)) {
        s.zzSetError("AddFont", errFileNotFound, "File not found", path);
        return {};
    }
    std::string alias(FontAlias);
    std::string key = upperAscii(withoutBlanks(alias));

    // A file registered before in this document keeps its objects: a new alias only adds a
    // name under which SetFont finds the same font.
    for (const TrueTypeRegistration& r : s.trueTypeFiles) {
        const FontEntry& known = s.fontTable[r.fontIndex];
        if (r.path != path || r.embedded != Embedded || known.encoding != Encoding)
            continue;
        if (alias.empty())
            return known.baseFont.substr(0, known.baseFont.find(','));
        for (size_t i = 1; i < s.fontTable.size(); ++i)
            if (s.fontTable[i].isTrueType && s.fontTable[i].key == key)
                return alias;
        FontEntry copy = known;
        copy.key = key;
        s.fontTable.push_back(copy);
        return alias;
    }

    vb::Err err;
    std::string bytes = vb::readFile(err, path);
    if (err)
        s.zzSetError("AddFont", err.number(), err.description(), path);
    TrueTypeFont font;
    std::string error;
    if (!readTrueType(bytes, font, error))
        s.zzSetError("AddFont", errInvalidFormat, error, path);
    if (alias.empty()) {
        alias = font.fontName;
        key = upperAscii(withoutBlanks(alias));
    }
    // The resource name must be a PDF name, whatever the alias (callers pass file paths).
    std::string resource = cleanFontAlias(alias.empty() ? path : alias);
    std::string unique = resource;
    for (int n = 2; s.fontResources.find("/" + unique + " ") != std::string::npos; ++n)
        unique = resource + "_" + std::to_string(n);

    FontEntry entry;
    entry.isTrueType = true;
    entry.key = key;
    entry.baseFont = font.baseFont.empty() ? unique : font.baseFont;
    for (size_t c = 0; c < 256; ++c)
        entry.widths[c] = static_cast<int16_t>(font.widths[c]);
    entry.lineHeight = font.lineHeight();
    entry.descent = font.descent;
    entry.encoding = Encoding;
    entry.resourceName = unique;
    s.fontTable.push_back(entry);
    s.trueTypeFiles.push_back(TrueTypeRegistration{path, Embedded, unique, s.fontTable.size() - 1});
    int32_t length = Embedded ? static_cast<int32_t>(bytes.size()) : 0;
    s.zzWriteFont(unique, bytes, length, font.descriptorText());
    return alias;
}

} // namespace pdf
