/*
 * Reads the colour texts given to the writer and formats numbers for page content. parseColour
 * looks at the first character to tell a hexadecimal colour, a grey percentage, a list of
 * components or a name, and turns the computed forms into "#RRGGBB". hexColourOperands then splits
 * such a text into three numbers, which colourByte takes from a table filled through
 * contentNumber. Text that does not fit gives an empty or zero result, or false, rather than an
 * exception.
 */
#include "pdf/ambxpdf/writer/colour.h"

#include "platform/vb/ascii.h"
#include "platform/vb/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace pdf {
namespace {

struct NamedColour {
    std::string_view name;
    std::string_view value;
};

// Searched from the start with a name already trimmed and in capitals, so entries must be written
// in capitals without outer blanks.
constexpr std::array<NamedColour, 35> kNamedColours{{
    {"BLACK", "#000000"},     {"GRAY", "#808080"},        {"SILVER", "#C0C0C0"},
    {"WHITE", "#FFFFFF"},     {"MAROON", "#800000"},      {"RED", "#FF0000"},
    {"PURPLE", "#800080"},    {"FUCHSIA", "#FF00FF"},     {"MAGENTA", "#FF00FF"},
    {"GREEN", "#008000"},     {"LIME", "#00FF00"},        {"OLIVE", "#808000"},
    {"YELLOW", "#FFFF00"},    {"NAVY", "#000080"},        {"BLUE", "#0000FF"},
    {"TEAL", "#008080"},      {"AQUA", "#00FFFF"},        {"CYAN", "#00FFFF"},
    {"ORANGE", "#FF7F00"},    {"AZURE", "#F0FFFF"},       {"GOLD", "#FFD700"},
    {"LIGHTBLUE", "#ADD8E6"}, {"LIGHTCYAN", "#E0FFFF"},   {"LIGHTGREEN", "#90EE90"},
    {"LIGHTPINK", "#FFB6C1"}, {"LIGHTYELLOW", "#FFFFE0"}, {"TOMATO", "#FF6347"},
    {"VIOLET", "#EE82EE"},    {"PINK", "#FFC0CB"},        {"IVORY", "#FFFFF0"},
    {"DARKGRAY", "#A9A9A9"},  {"DARKCYAN", "#008B8B"},    {"DARKBLUE", "#00008B"},
    {"BROWN", "#A52A2A"},     {"BEIGE", "#F5F5DC"},
}};

std::string upperTrimmed(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    std::string out(text.substr(b, e - b));
    for (char& c : out)
        c = vb::upperAscii(c);
    return out;
}

std::vector<std::string_view> splitAt(std::string_view text, char sep) {
    // There is always at least one part, even for an empty text, so a caller may read parts[0]
    // unasked. The parts are views into the text, which must live as long as they do.
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t p = text.find(sep, start);
        if (p == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, p - start));
        start = p + 1;
    }
}

// Component rounded to the nearest integer, halves to even; kept inside 0-255.
int componentByte(double v) {
    double r = std::nearbyint(v);
    if (!(r >= 0)) return 0;   // also NaN
    if (r > 255) return 255;
    return static_cast<int>(r);
}

std::string hexTriplet(int r, int g, int b) {
    // Eight characters hold the "#", six digits and the closing null; the masks keep each
    // component to two digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", r & 255, g & 255, b & 255);
    return buf;
}

}  // namespace

double leadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Digits on both sides of the point are counted together, so ".5" and "5." are numbers and a
    // lone "." or sign is 0.
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0;
    size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j, ++expDigits;
        // The exponent is taken only if digits follow it: "5e2" is 500, while "5e" and "5e+" are
        // 5.
        if (expDigits > 0) end = j;
    }
    std::string number(text.substr(start, end - start));
    // strtod follows the C locale's "." unless the program changed the locale; the writer
    // never does, but the text is parsed by hand-checked syntax above either way.
    char* stop = nullptr;
    double v = std::strtod(number.c_str(), &stop);
    // A number too large for a double, such as "1e999", becomes infinity in strtod and is returned
    // as 0.
    if (!std::isfinite(v)) return 0;
    return v;
}

// Works on the magnitude in single precision and puts the sign back at the end, so negative values
// round like positive ones. For 128/255 the scaled value is about 502.46, cut to 502 thousandths.
std::string contentNumber(double value) {
    float magnitude = static_cast<float>(std::fabs(value));
    float scaled = magnitude * 1000.0f + 0.5f;
    float whole = std::trunc(scaled);
    // Below 10,000 the seven digits of the text are the thousandths themselves.
    if (whole < 1e7f) {
        const auto thousandths = static_cast<long long>(whole);
        return vb::thousandthsText(value < 0 ? -thousandths : thousandths);
    }
    float rounded = static_cast<float>(static_cast<double>(whole) * 0.001);
    // NaN and infinity also arrive here, because neither is below the limit above, and are written
    // as "0".
    if (rounded == 0.0f || !std::isfinite(rounded)) return "0";
    if (value < 0) rounded = -rounded;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(rounded));
    std::string out = buf;
    std::replace(out.begin(), out.end(), ',', '.');
    return out;
}

ParsedColour parseColour(std::string_view text) {
    ParsedColour result;
    if (text.empty()) return result;
    switch (text.front()) {
    case '#':
        // The digits are not checked here; hexColourOperands does that. Anything beyond seven
        // characters is dropped, a second part included.
        result.colour = std::string(text.substr(0, 7));
        return result;
    case '%': {
        double p = leadingNumber(text.substr(1));
        // The percentage is the amount of black: "%50" gives 255 - floor(127.5) = 128, thus
        // "#808080". Above 100 the value turns negative and componentByte makes it black.
        double grey = 255.0 - std::floor(p * 255.0 / 100.0);
        int c = componentByte(grey);
        result.colour = hexTriplet(c, c, c);
        return result;
    }
    case '@': {
        // body is a copy because decimal commas become the points leadingNumber expects. It must
        // outlive parts, whose views point into it.
        std::string body(text.substr(1));
        std::replace(body.begin(), body.end(), ',', '.');
        auto parts = splitAt(body, ';');
        // Four parts are cyan, magenta, yellow and black in percent, and "@0;100;100;0" gives
        // "#FF0000". Three parts are red, green and blue from 0 to 255. With another count the
        // result stays as it was constructed.
        if (parts.size() == 4) {
            double c = leadingNumber(parts[0]), m = leadingNumber(parts[1]);
            double y = leadingNumber(parts[2]), k = leadingNumber(parts[3]);
            // Sums above 100 give no colour at all rather than growing again.
            auto part = [&](double v) { return std::max(0.0, 100.0 - (k + v)) * 2.55; };
            result.colour = hexTriplet(componentByte(part(c)), componentByte(part(m)),
                                       componentByte(part(y)));
        } else if (parts.size() == 3) {
            result.colour = hexTriplet(componentByte(leadingNumber(parts[0])),
                                       componentByte(leadingNumber(parts[1])),
                                       componentByte(leadingNumber(parts[2])));
        }
        return result;
    }
    default:
        break;
    }
    auto parts = splitAt(text, ';');
    std::string name = upperTrimmed(parts[0]);
    for (const auto& entry : kNamedColours) {
        if (entry.name == name) {
            result.colour = std::string(entry.value);
            // A known name ends the search at once, so in "RED;BLUE" the second part is not read.
            return result;
        }
    }
    // An unknown name is handed back trimmed and in capitals, for the caller to interpret.
    result.colour = name;
    if (parts.size() > 1) {
        // Everything behind the first ";" is the second part.
        std::string_view rest = text.substr(parts[0].size() + 1);
        std::string second = upperTrimmed(rest);
        // Only the first colour of the nested result is kept, and the text gets shorter with each
        // call, so the recursion ends. "SPOT;%50" gives "SPOT" with "#808080" as second.
        if (!second.empty()) result.second = parseColour(second).colour;
    }
    return result;
}

bool hexColourOperands(std::string_view hex, std::string& out) {
    // The first character is skipped whatever it is, and the minimum keeps substr from throwing on
    // an empty text. Fewer than six digits fill from the right, so "#FF" is pure blue.
    std::string_view digits = hex.substr(std::min<size_t>(1, hex.size()), 6);
    if (digits.empty()) return false;
    unsigned long v = 0;
    for (char c : digits) {
        int d = vb::hexDigit(c);
        // out is written only after all digits have been accepted, so on failure the caller's text
        // is unchanged.
        if (d < 0) return false;
        v = v * 16 + static_cast<unsigned long>(d);
    }
    int r = static_cast<int>((v >> 16) & 255), g = static_cast<int>((v >> 8) & 255),
        b = static_cast<int>(v & 255);
    out = colourByte(r) + " " + colourByte(g) + " " + colourByte(b);
    return true;
}

std::string colourByte(int value)
{
    // Every colour of every page asks for these: each byte's text is made once.
    static const std::array<std::string, 256> texts = [] {
        std::array<std::string, 256> t;
        for (int v = 0; v < 256; ++v)
            t[static_cast<size_t>(v)] = contentNumber(v / 255.0);
        return t;
    }();
    // Values outside a byte have no place in the table and are formatted on each call.
    if (value >= 0 && value < 256)
        return texts[static_cast<size_t>(value)];
    return contentNumber(value / 255.0);
}

}  // namespace pdf
