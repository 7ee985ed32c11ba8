/*
 * Turns the text of a barcode into rectangles and caption texts placed in the writer's user units.
 * layoutBarcode chooses a branch by type: the EAN symbols and Code 128 first become a string of
 * dark and light modules in barcodeModules, while Code 39, Interleaved 2 of 5 and POSTNET walk
 * their element tables directly. The check digit functions serve both the bars and the printed EAN
 * caption, so the two agree. No state is kept between calls. Digit symbologies read unsuitable
 * characters as 0, whereas Code 128 refuses the whole text and yields an empty layout.
 */
#include "pdf/ambxpdf/writer/barcode.h"

#include "common/articles/ean_sets.h"

#include <algorithm>
#include <array>

namespace pdf {
namespace {

using amb::articles::eanParity;
using amb::articles::eanSetA;
using amb::articles::eanSetB;
using amb::articles::eanSetC;

// Bar and space widths of the Code 128 symbols 0-106 (106 the stop with its final bar).
constexpr std::array<const char*, 107> kCode128Widths{
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

// The position of a character is also its value in the check sum. The start/stop "*" stands last,
// at 43, so a remainder of 43 can never select it as a check character; keep it there.
constexpr std::string_view kCode39Set = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
// Nine elements, bar first, "w" wide and "n" narrow, in the order of kCode39Set.
constexpr std::array<const char*, 44> kCode39Elements{
    "nnnwwnwnn", "wnnwnnnnw", "nnwwnnnnw", "wnwwnnnnn", "nnnwwnnnw", "wnnwwnnnn", "nnwwwnnnn",
    "nnnwnnwnw", "wnnwnnwnn", "nnwwnnwnn", "wnnnnwnnw", "nnwnnwnnw", "wnwnnwnnn", "nnnnwwnnw",
    "wnnnwwnnn", "nnwnwwnnn", "nnnnnwwnw", "wnnnnwwnn", "nnwnnwwnn", "nnnnwwwnn", "wnnnnnnww",
    "nnwnnnnww", "wnwnnnnwn", "nnnnwnnww", "wnnnwnnwn", "nnwnwnnwn", "nnnnnnwww", "wnnnnnwwn",
    "nnwnnnwwn", "nnnnwnwwn", "wwnnnnnnw", "nwwnnnnnw", "wwwnnnnnn", "nwnnwnnnw", "wwnnwnnnn",
    "nwwnwnnnn", "nwnnnnwnw", "wwnnnnwnn", "nwwnnnwnn", "nwnwnwnnn", "nwnwnnnwn", "nwnnnwnwn",
    "nnnwnwnwn", "nwnnwnwnn"};

// Indexed by digit, with two wide elements out of five. The same pattern serves for bars or for
// spaces, depending on the digit's place in its pair.
constexpr std::array<const char*, 10> kInterleaved{"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                                   "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
// Indexed by digit; 1 is a full bar and 0 a half bar, and each digit has exactly two full ones.
constexpr std::array<const char*, 10> kPostnetBars{"11000", "00011", "00101", "00110", "01001",
                                               "01010", "01100", "10001", "10010", "10100"};

// Positions past the end and characters that are not digits count as 0, so callers may read a
// fixed number of places from a code that is too short.
int digitAt(std::string_view code, std::size_t i) {
    if (i >= code.size() || code[i] < '0' || code[i] > '9') return 0;
    return code[i] - '0';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The full-ASCII pair of a character outside the Code 39 set (codes 0-127).
std::string fullAscii(unsigned char c) {
    if (c == 0) return "%U";
    if (c >= 1 && c <= 26) return std::string("$") + static_cast<char>('A' + c - 1);
    if (c >= 27 && c <= 31) return std::string("%") + static_cast<char>('A' + c - 27);
    // This range also covers "*", which is 42 and gives "/J", the same pair code39Characters
    // writes by itself. Characters of the set, such as "$" or "+", are taken before this function
    // is called.
    if (c >= 33 && c <= 44) return std::string("/") + static_cast<char>('A' + c - 33);
    if (c == 58) return "/Z";
    if (c >= 59 && c <= 63) return std::string("%") + static_cast<char>('F' + c - 59);
    if (c == 64) return "%V";
    if (c >= 91 && c <= 95) return std::string("%") + static_cast<char>('K' + c - 91);
    if (c == 96) return "%W";
    if (c >= 97 && c <= 122) return std::string("+") + static_cast<char>('A' + c - 97);
    if (c >= 123 && c <= 127) return std::string("%") + static_cast<char>('P' + c - 123);
    return {};
}

// Gives exactly count digits: a short code is filled with zeros on the right and a long one is
// cut.
std::string eanDigits(std::string_view code, std::size_t count) {
    std::string d;
    for (std::size_t i = 0; i < count; ++i) d.push_back(static_cast<char>('0' + digitAt(code, i)));
    return d;
}

}  // namespace

// Weights run 1, 3, 1, 3 from the left. For 400638133393 the sum is 20 + 3 x 23 = 89, so the digit
// is 1. The outer remainder turns 10 into 0 when the sum is a multiple of ten.
int ean13CheckDigit(std::string_view code) {
    int s = 0;
    for (std::size_t i = 0; i < 12; ++i) s += digitAt(code, i) * (i % 2 ? 3 : 1);
    return (10 - s % 10) % 10;
}

// The weights start with 3 here, the other way round from EAN-13. For 7351353 the sum is 3 x 18 +
// 9 = 63 and the digit is 7.
int ean8CheckDigit(std::string_view code) {
    int s = 0;
    for (std::size_t i = 0; i < 7; ++i) s += digitAt(code, i) * (i % 2 ? 1 : 3);
    return (10 - s % 10) % 10;
}

int postnetCheckDigit(std::string_view code) {
    int s = 0;
    for (std::size_t i = 0; i < 5; ++i) s += digitAt(code, i);
    // Only a length of exactly ten adds the last four digits; place 5 is the separator and is
    // skipped. For "12345-6789" the sum is 15 + 30 = 45 and the digit is 5. layoutBarcode repeats
    // this condition, and the two must stay alike.
    if (code.size() == 10)
        for (std::size_t i = 6; i < 10; ++i) s += digitAt(code, i);
    return (10 - s % 10) % 10;
}

int interleavedCheckDigit(std::string_view digits) {
    int s = 0, weight = 3;
    // Weights alternate 3, 1, 3 starting from the right, so a zero later put in front does not
    // change the result. For "123" the sum is 9 + 2 + 3 = 14 and the digit is 6.
    for (std::size_t i = digits.size(); i-- > 0;) {
        s += digitAt(digits, i) * weight;
        weight = 4 - weight;
    }
    return (10 - s % 10) % 10;
}

std::vector<int> code128Values(std::string_view code) {
    if (code.empty()) return {};
    for (char c : code) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u > 126) return {};   // code 198 included: no set gives it a value
    }
    std::vector<int> values;
    enum { None, B, C } set = None;
    const std::size_t n = code.size();
    std::size_t i = 0;
    while (i < n) {
        if (set != C) {
            // Set C pays for its switch only on a long enough run: four digits at the start or
            // when exactly four characters remain, six elsewhere. "AB123456" becomes 104, 33, 34,
            // 99, 12, 34, 56.
            std::size_t look = (i == 0 || n - i == 4) ? 4 : 6;
            bool digits = n - i >= look &&
                          std::all_of(code.begin() + static_cast<long>(i),
                                      code.begin() + static_cast<long>(i + look), isDigit);
            // After the switch the same pass goes on to the set C branch below, which finds a pair
            // because the run was just checked.
            if (digits) {
                values.push_back(set == None ? 105 : 99);
                set = C;
            } else if (set == None) {
                values.push_back(104);
                set = B;
            }
        }
        if (set == B) {
            values.push_back(code[i] - 32);
            ++i;
        } else if (i + 1 < n && isDigit(code[i]) && isDigit(code[i + 1])) {
            values.push_back((code[i] - '0') * 10 + (code[i + 1] - '0'));
            i += 2;
        } else {
            // Set C cannot hold a single character, so the symbol goes back to set B, for an odd
            // last digit too: "12345" ends with 12, 34, 100, 21.
            values.push_back(100);
            set = B;
            values.push_back(code[i] - 32);
            ++i;
        }
    }
    // The start value counts once and each later value is multiplied by its position, from 1. For
    // "AB123456" the sum is 1056, and the remainder by 103 is 26.
    long sum = values[0];
    for (std::size_t k = 1; k < values.size(); ++k) sum += static_cast<long>(k) * values[k];
    values.push_back(static_cast<int>(sum % 103));
    return values;
}

std::string code39Characters(std::string_view code, char* check) {
    std::string out;
    for (char c : code) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u == '*') {
            out += "/J";   // a start/stop inside the data would end the symbol for any reader
        } else if (u < 128 && kCode39Set.find(c) != std::string_view::npos) {
            out.push_back(c);
        } else {
            out += fullAscii(u);   // nothing for codes above 127
        }
    }
    if (check) {
        std::size_t sum = 0;
        // The sum runs over the characters as drawn, so both halves of a pair count: "a" becomes
        // "+A", 41 + 10 = 51, remainder 8, check character "8". All characters in out belong to
        // the set, so the search always succeeds.
        for (char c : out) sum += kCode39Set.find(c);
        *check = kCode39Set[sum % 43];
    }
    return out;
}

std::string barcodeModules(int type, std::string_view code) {
    std::string m;
    if (type == kEan13) {
        std::string d = eanDigits(code, 12);
        d.push_back(static_cast<char>('0' + ean13CheckDigit(code)));
        // The first digit has no bars of its own; it is expressed by the mix of sets A and B used
        // for the six digits after it.
        const char* parity = eanParity[static_cast<std::size_t>(d[0] - '0')];
        m = "101";
        for (int i = 1; i <= 6; ++i) {
            const std::size_t digit = static_cast<std::size_t>(d[i] - '0');
            m += parity[i - 1] == 'A' ? eanSetA[digit] : eanSetB[digit];
        }
        m += "01010";
        for (int i = 7; i <= 12; ++i) m += eanSetC[static_cast<std::size_t>(d[i] - '0')];
        m += "101";
    } else if (type == kEan8) {
        std::string d = eanDigits(code, 7);
        d.push_back(static_cast<char>('0' + ean8CheckDigit(code)));
        m = "101";
        for (int i = 0; i < 4; ++i) m += eanSetA[static_cast<std::size_t>(d[i] - '0')];
        m += "01010";
        for (int i = 4; i < 8; ++i) m += eanSetC[static_cast<std::size_t>(d[i] - '0')];
        m += "101";
    } else if (type == kCode128) {
        std::vector<int> values = code128Values(code);
        if (values.empty()) return {};
        // The stop is added here because the check character must be computed without it.
        values.push_back(106);
        for (int v : values) {
            const char* widths = kCode128Widths[static_cast<std::size_t>(v)];
            // Widths alternate between dark and light, beginning with dark: "212222" becomes
            // 11011001100.
            for (int k = 0; widths[k]; ++k) m.append(static_cast<std::size_t>(widths[k] - '0'), k % 2 ? '0' : '1');
        }
    }
    return m;
}

BarcodeLayout layoutBarcode(int type, std::string_view code, double x, double y, bool showCode,
                            double zoomFactor, double height, bool addCheck, double scaleFactor) {
    BarcodeLayout out;
    // An unknown type leaves the layout empty with width 0, which tells the caller that nothing is
    // drawn.
    if (type < 0 || type > 5) return out;
    const double z = std::clamp(zoomFactor, 0.8, 2.0);
    const double k = scaleFactor > 0 ? scaleFactor : 1;
    auto len = [&](double points) { return points * z / k; };
    const double t = showCode ? len(4.68) : 0;
    out.fontSize = 10.08 * z;
    auto barHeight = [&](double defaultPoints, double module) {
        // A given height covers the whole symbol, so the text reserve is taken off it, and it is
        // used as it stands, without zoom. With height 10, a caption and both factors 1, the bars
        // are 5.32 high. If nothing is left, the bars become one module high.
        double h = height != 0 ? height - t : len(defaultPoints);
        return h > 0 ? h : module;
    };

    if (type == kEan13 || type == kEan8) {
        const bool thirteen = type == kEan13;
        const double m = len(0.936), h = barHeight(thirteen ? 64.8 : 48.96, m);
        // Eleven modules stay clear on the left. With 95 modules for EAN-13 or 67 for EAN-8 and
        // seven clear on the right, the widths are 113 and 85.
        const double x0 = x + 11 * m;
        const std::string modules = barcodeModules(type, code);
        // Guard bars reach down into the text reserve.
        auto isGuard = [&](std::size_t i) {
            if (thirteen) return i <= 2 || (i >= 45 && i <= 49) || i >= 92;
            return i <= 2 || (i >= 31 && i <= 35) || i >= 64;
        };
        for (std::size_t i = 0; i < modules.size(); ++i)
            if (modules[i] == '1')
                out.bars.push_back({x0 + static_cast<double>(i) * m, y, m, isGuard(i) ? h + t : h});
        out.textsFirst = true;
        if (showCode) {
            const double ty = y + h + 1.6 * t;
            auto part = [&](std::size_t from, std::size_t count) {
                // substr throws when its start lies beyond the end, so the start is checked first.
                // A short code thus prints only the characters it has, followed by the computed
                // check digit.
                return from < code.size() ? std::string(code.substr(from, count)) : std::string();
            };
            if (thirteen) {
                std::string c(1, static_cast<char>('0' + ean13CheckDigit(code)));
                // The first digit stands left of the bars. The other two groups are centred on
                // their halves: 24 is 3 guard modules plus 21, and 71 is 50 plus 21.
                out.texts.push_back({x0 - 8 * m, ty, part(0, 1), 1});
                out.texts.push_back({x0 + 24 * m, ty, part(1, 6), 4});
                out.texts.push_back({x0 + 71 * m, ty, part(7, 5) + c, 4});
            } else {
                std::string c(1, static_cast<char>('0' + ean8CheckDigit(code)));
                out.texts.push_back({x0 + 17 * m, ty, part(0, 4), 4});
                out.texts.push_back({x0 + 50 * m, ty, part(4, 3) + c, 4});
            }
        }
        out.width = (thirteen ? 113 : 85) * m;
        return out;
    }

    if (type == kCode128) {
        const std::string modules = barcodeModules(type, code);
        if (modules.empty()) return out;
        const double m = len(0.72), h = barHeight(14.4, m);
        const double x0 = x + 10 * m;
        // One rectangle per dark module, as the symbol is defined module by module.
        for (std::size_t i = 0; i < modules.size(); ++i)
            if (modules[i] == '1') out.bars.push_back({x0 + static_cast<double>(i) * m, y, m, h});
        out.width = (10 + static_cast<double>(modules.size()) + 9) * m;
        if (showCode) out.texts.push_back({x + out.width / 2, y + h + 1.6 * t, std::string(code), 4});
        return out;
    }

    if (type == kCode39) {
        const double n = len(0.72), h = barHeight(14.4, n);
        char check = 0;
        std::string chars = code39Characters(code, &check);
        std::vector<std::pair<char, double>> sequence;   // a character and the gap after it
        sequence.push_back({'*', 1});
        for (std::size_t i = 0; i < chars.size(); ++i)
            sequence.push_back({chars[i], i + 1 == chars.size() ? 2 : 1});
        if (addCheck) sequence.push_back({check, 2});
        if (sequence.size() == 1) sequence.back().second = 2;
        sequence.push_back({'*', 1});
        double pos = x + 10 * n;
        for (auto [c, gap] : sequence) {
            const char* elements = kCode39Elements[kCode39Set.find(c)];
            for (int e = 0; e < 9; ++e) {
                double w = elements[e] == 'w' ? 3 * n : n;
                // Even elements are bars and odd ones spaces; spaces only move the position on.
                if (e % 2 == 0) out.bars.push_back({pos, y, w, h});
                pos += w;
            }
            pos += gap * n;
        }
        out.strokedBars = true;
        // The closing "*" already left a gap of one, so nine more make the right margin ten, equal
        // to the left one.
        out.width = pos + 9 * n - x;
        if (showCode) out.texts.push_back({x + out.width / 2, y + h + 1.6 * t, std::string(code), 4});
        return out;
    }

    if (type == kInterleaved2of5) {
        const double n = len(0.72), h = barHeight(14.4, n);
        std::string digits;
        for (char c : code) digits.push_back(isDigit(c) ? c : '0');
        // The check digit comes before the filling to an even count, which digits need because
        // they are drawn in pairs: "123" becomes "1236" with it and "0123" without.
        if (addCheck) digits.push_back(static_cast<char>('0' + interleavedCheckDigit(digits)));
        if (digits.size() % 2) digits.insert(digits.begin(), '0');
        double pos = x + 5 * n;
        auto element = [&](bool bar, bool wide) {
            double w = wide ? 3 * n : n;
            if (bar) out.bars.push_back({pos, y, w, h});
            pos += w;
        };
        for (int e = 0; e < 4; ++e) element(e % 2 == 0, false);   // start
        // The first digit of a pair sets the widths of five bars and the second those of the five
        // spaces between them.
        for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
            const char* bars = kInterleaved[digits[i] - '0'];
            const char* spaces = kInterleaved[digits[i + 1] - '0'];
            for (int e = 0; e < 5; ++e) {
                element(true, bars[e] == 'w');
                element(false, spaces[e] == 'w');
            }
        }
        element(true, true);    // stop: wide bar, narrow space, narrow bar, narrow space
        element(false, false);
        element(true, false);
        element(false, false);
        out.width = pos + 5 * n - x;
        if (showCode) out.texts.push_back({x + out.width / 2, y + h + 1.6 * t, std::string(code), 4});
        return out;
    }

    // POSTNET: full and half bars of fixed size; the height argument is not used.
    const double bw = len(1.44), pitch = len(3.6), full = len(9), half = len(5.4);
    // One full bar opens and one closes the symbol, so a five-digit code has 1 + 25 + 5 + 1 = 32
    // bars.
    std::string pattern = "1";
    auto addDigit = [&](int d) { pattern += kPostnetBars[d]; };
    for (std::size_t i = 0; i < 5; ++i) addDigit(digitAt(code, i));
    if (code.size() == 10)
        for (std::size_t i = 6; i < 10; ++i) addDigit(digitAt(code, i));
    addDigit(postnetCheckDigit(code));
    pattern += "1";
    double pos = x + 5 * bw;
    for (char p : pattern) {
        if (p == '1') out.bars.push_back({pos, y, bw, full});
        else out.bars.push_back({pos, y + half, bw, full - half});
        pos += pitch;
    }
    out.width = pos + 5 * bw - x;
    if (showCode) out.texts.push_back({x + out.width / 2, y + len(14.4) + t, std::string(code), 4});
    return out;
}

}  // namespace pdf
