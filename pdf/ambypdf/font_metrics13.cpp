/*
 * Expands a compact descriptor table and the shared character widths into sixteen FontMetrics
 * records, four styles for each of four families. The first call of fontMetrics() builds them, and
 * later calls hand out references into the same table. familyCode() turns a name into the family
 * number that fontMetrics() expects. The family order of descriptors, widthFamilies and
 * familyCode() must stay the same, or a font gets another one's widths.
 */
#include "pdf/ambypdf/font_metrics13.h"

#include "platform/fontmetrics/fontmetrics.h"

#include <stdexcept>

namespace ambypdf {

namespace {

// The descriptor values of one record, in the order of the FontMetrics fields.
struct Descriptor
{
    const char* baseFont;
    int firstChar;
    // Within a family, italic adds 64 to the regular value and bold adds 16384: Courier New has
    // 34, 98, 16418 and, for both, 34 + 64 + 16384 = 16482.
    std::int32_t flags;
    const char* bbox;
    std::int32_t missingWidth, stemV, stemH, italicAngle, capHeight, xHeight, ascent, descent,
        leading, maxWidth, avgWidth;
};

// Family by family (Courier New, Times New Roman, Arial, Symbol), style by style.
constexpr Descriptor descriptors[4][4] = {
    {
        {"CourierNew", 32, 34, "[-250 -300 720 1000]", 600, 109, 109, 0, 833, 417, 833, -300, 133,
         600, 600},
        {"CourierNew,Bold", 32, 16418, "[-250 -300 720 1000]", 600, 191, 191, 0, 833, 417, 833,
         -300, 133, 600, 600},
        {"CourierNew,Italic", 32, 98, "[-250 -300 720 1000]", 600, 109, 109, -11, 833, 417, 833,
         -300, 133, 600, 600},
        {"CourierNew,BoldItalic", 32, 16482, "[-250 -300 720 1000]", 600, 191, 191, -11, 833, 417,
         833, -300, 133, 600, 600},
    },
    {
        {"TimesNewRoman", 32, 34, "[-250 -216 1200 1000]", 333, 73, 73, 0, 891, 446, 891, -216, 149,
         1000, 401},
        {"TimesNewRoman,Bold", 32, 16418, "[-250 -216 1201 1000]", 333, 136, 136, 0, 891, 446, 891,
         -216, 149, 1001, 401},
        {"TimesNewRoman,Italic", 32, 98, "[-250 -216 1200 1000]", 389, 73, 73, -11, 891, 446, 891,
         -216, 149, 1000, 402},
        {"TimesNewRoman,BoldItalic", 32, 16482, "[-250 -216 1200 1000]", 333, 131, 131, -11, 891,
         446, 891, -216, 149, 1000, 412},
    },
    {
        {"Arial", 32, 32, "[-250 -221 1190 1000]", 272, 80, 80, 0, 905, 453, 905, -212, 150, 992,
         441},
        {"Arial,Bold", 32, 16416, "[-250 -212 1120 1000]", 311, 153, 153, 0, 905, 453, 905, -212,
         150, 933, 479},
        {"Arial,Italic", 32, 96, "[-250 -212 1134 1000]", 259, 80, 80, -11, 905, 453, 905, -212,
         150, 945, 441},
        {"Arial,BoldItalic", 32, 16480, "[-250 -212 1120 1000]", 311, 153, 153, -11, 905, 453, 905,
         -212, 150, 933, 479},
    },
    {
        {"Symbol", 30, 6, "[-250 -220 1246 1005]", 332, 109, 109, 0, 1005, 503, 1005, -220, 225,
         1038, 601},
        {"Symbol,Bold", 30, 16390, "[-250 -220 1246 1005]", 332, 191, 191, 0, 1005, 503, 1005, -220,
         225, 1038, 600},
        {"Symbol,Italic", 30, 70, "[-250 -220 1246 1005]", 332, 109, 109, -11, 1005, 503, 1005,
         -220, 225, 1038, 600},
        {"Symbol,BoldItalic", 30, 16454, "[-250 -220 1246 1005]", 332, 191, 191, -11, 1005, 503,
         1005, -220, 225, 1038, 600},
    },
};

// Indexed by the same f as the rows of descriptors, so a family moved in one must move in the
// other.
constexpr fontmetrics::Family widthFamilies[4] = {
    fontmetrics::Family::CourierNew, fontmetrics::Family::TimesNewRoman, fontmetrics::Family::Arial,
    fontmetrics::Family::Symbol};

using Table = std::array<std::array<FontMetrics, 4>, 4>;

// Counts families and styles from 0, while callers of fontMetrics() count both from 1.
Table caricametriche()
{
    Table table;
    for (int f = 0; f < 4; ++f)
        for (int s = 0; s < 4; ++s) {
            const Descriptor& d = descriptors[f][s];
            FontMetrics& r = table[f][s];
            r.Subtype = "TrueType";
            r.BaseFont = d.baseFont;
            r.FirstChar = d.firstChar;
            r.LastChar = 255;
            // The base-font tables count the styles 0 regular, 1 bold, 2 italic, 3 both.
            const auto& widths = fontmetrics::widths(widthFamilies[f], s);
            // Widths is indexed by the character code itself, not by its distance from FirstChar,
            // so the width of "A" is at 65. FirstChar and LastChar must be set before this loop;
            // codes below FirstChar, 32 or for Symbol 30, are not filled in here.
            for (int c = r.FirstChar; c <= r.LastChar; ++c)
                r.Widths[static_cast<std::size_t>(c)] = widths[static_cast<std::size_t>(c)];
            r.Flags = d.flags;
            r.FontBBox = d.bbox;
            r.MissingWidth = d.missingWidth;
            r.StemV = d.stemV;
            r.StemH = d.stemH;
            r.ItalicAngle = d.italicAngle;
            r.CapHeight = d.capHeight;
            r.XHeight = d.xHeight;
            r.Ascent = d.ascent;
            r.Descent = d.descent;
            r.Leading = d.leading;
            r.MaxWidth = d.maxWidth;
            r.AvgWidth = d.avgWidth;
        }
    return table;
}

} // namespace

// Family 3 with style 2 reads table[2][1], which is "Arial,Bold". The reference stays valid while
// the program runs, so callers may keep it without copying the widths.
const FontMetrics& fontMetrics(int family, int style)
{
    // A static local is initialised once, even when several threads make the first call together.
    static const Table table = caricametriche();
    // Must come before the subtraction: an index of 0 would become -1 and, once cast to size_t, a
    // huge subscript.
    if (family < 1 || family > 4 || style < 1 || style > 4)
        throw std::out_of_range("indice fuori dell'intervallo (famiglia " + std::to_string(family) +
                                ", stile " + std::to_string(style) + ")");
    return table[static_cast<std::size_t>(family - 1)][static_cast<std::size_t>(style - 1)];
}

// The comparison is exact, so the name must arrive in capitals and without blanks: "TIMESNEWROMAN"
// gives 2, but "Times New Roman" falls through to 1. An unknown or empty name also gives 1, the
// Courier New row, so the result is a valid family for fontMetrics().
int familyCode(std::string_view name)
{
    if (name == "TIMESNEWROMAN")
        return 2;
    if (name == "ARIAL")
        return 3;
    if (name == "SYMBOL")
        return 4;
    return 1;
}

} // namespace ambypdf
