/*
 * Maps a loose font name to one of five families, then answers questions about that family from
 * constant tables and switches. familyFromName usually supplies the Family, which callers pass on
 * with a style whose low two bits mean bold (1) and italic (2). Table widths are thousandths of
 * the font size, and textWidthPoints turns them into points. No state changes between calls, so
 * their order is free.
 */
#include "platform/fontmetrics/fontmetrics.h"

#include "platform/fontmetrics/base_widths_tables.inc"

namespace fontmetrics {

namespace {

// All 256 codes get 600, control codes included, so Courier width depends only on byte count: 10
// bytes at 12 points give 6000 * 12 / 1000 = 72.
constexpr std::array<int16_t, 256> makeCourier()
{
    std::array<int16_t, 256> w{};
    w.fill(600);
    return w;
}

constexpr std::array<int16_t, 256> kCourier = makeCourier();

// Removes only spaces and uppercases only ASCII letters, independent of locale. Hyphens and commas
// survive, so "Times-Roman" matches no key and becomes Arial.
std::string squeezedUpper(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c == ' ')
            continue;
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

} // namespace

Family familyFromName(std::string_view name)
{
    // The name nearly every report gives, known without building its key.
    if (name == "Arial")
        return Family::Arial;
    const std::string key = squeezedUpper(name);
    if (key == "TIMES" || key == "TIMESNEWROMAN")
        return Family::TimesNewRoman;
    if (key == "COURIER" || key == "COURIERNEW")
        return Family::CourierNew;
    if (key == "SYMBOL")
        return Family::Symbol;
    if (key == "ZAPFDINGBATS")
        return Family::ZapfDingbats;
    return Family::Arial; // "HELVETICA", "ARIAL" and every unknown name
}

// zzWidthsArial, zzWidthsCourier, zzWidthsTimes, zzWidthsSymbol, zzWidthsZapf
const std::array<int16_t, 256>& widths(Family family, int style)
{
    // Higher style bits are masked off, so 5 selects bold just as 1 does. Courier, Symbol and
    // ZapfDingbats have one table each and ignore style.
    switch (family) {
    case Family::Arial:
        switch (style & 3) {
        case 1:
            return tables::kArialBold;
        case 2:
            return tables::kArialItalic;
        case 3:
            return tables::kArialBoldItalic;
        default:
            return tables::kArialRegular;
        }
    case Family::TimesNewRoman:
        switch (style & 3) {
        case 1:
            return tables::kTimesBold;
        case 2:
            return tables::kTimesItalic;
        case 3:
            return tables::kTimesBoldItalic;
        default:
            return tables::kTimesRegular;
        }
    case Family::CourierNew:
        return kCourier;
    case Family::Symbol:
        return tables::kSymbol;
    case Family::ZapfDingbats:
        return tables::kZapfDingbats;
    }
    // Reached only if family holds a value outside the enumerators.
    return tables::kArialRegular;
}

int lineHeight(Family family)
{
    switch (family) {
    case Family::CourierNew:
        return 1133;
    case Family::TimesNewRoman:
        return 1107;
    case Family::Symbol:
        return 1225;
    case Family::Arial:
    case Family::ZapfDingbats:
        return 1221;
    }
    return 1221;
}

int descent(Family family)
{
    switch (family) {
    case Family::CourierNew:
        return -300;
    case Family::TimesNewRoman:
        return -216;
    case Family::Symbol:
        return -220;
    case Family::Arial:
    case Family::ZapfDingbats:
        return -221;
    }
    return -221;
}

std::string baseFontName(Family family, int style)
{
    // The symbol fonts return early and never carry a style suffix. Suffixed results don't
    // round-trip: familyFromName turns "CourierNew,Bold" into Arial.
    std::string name;
    switch (family) {
    case Family::Symbol:
        return "Symbol";
    case Family::ZapfDingbats:
        return "ZapfDingbats";
    case Family::Arial:
        name = "Arial";
        break;
    case Family::CourierNew:
        name = "CourierNew";
        break;
    case Family::TimesNewRoman:
        name = "TimesNewRoman";
        break;
    }
    switch (style & 3) {
    case 1:
        name += ",Bold";
        break;
    case 2:
        name += ",Italic";
        break;
    case 3:
        name += ",BoldItalic";
        break;
    default:
        break;
    }
    return name;
}

double textWidthPoints(Family family, int style, std::string_view cp1252Bytes, double sizePoints)
{
    // The unsigned cast below matters where char is signed: byte 0xE9 would otherwise index at
    // -23. Widths are summed as integers and scaled once, so rounding doesn't build up per
    // character; empty text gives 0.
    const auto& w = widths(family, style);
    long total = 0;
    for (char c : cp1252Bytes)
        total += w[static_cast<unsigned char>(c)];
    return static_cast<double>(total) * sizePoints / 1000.0;
}

} // namespace fontmetrics
