/*
 * Checks an article's barcode and draws it as an EAN-13 or EAN-8 symbol on the printer. `simbolo`
 * cleans and checks the code and scales by the font size; `codificabarre` turns the digits into a
 * string of modules, and `disegnabarre` walks that string, filling the bars and then printing the
 * digits over their feet. The helpers return -1 or 0 for characters they cannot use, which the
 * encoder skips and the drawing takes as the end.
 */
#include "reports/ambbar/ambbarre.h"

#include "common/articles/barcode.h"
#include "common/articles/ean_sets.h"
#include "common/docedit/window_behaviour.h"
#include "platform/vb/strings.h"

#include <array>
#include <cctype>

namespace ambbar {

namespace {

using amb::articles::eanParity;
using amb::articles::eanSetA;
using amb::articles::eanSetB;
using amb::articles::eanSetC;

// The digit at position `pos` (from 1), or -1 when there is none there.
int cifra(const std::string& text, size_t pos)
{
    if (pos < 1 || pos > text.size())
        return -1;
    const char c = text[pos - 1];
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

void aggiungi(std::string& pattern, const std::array<const char*, 10>& set, int digit)
{
    if (digit >= 0)
        pattern += set[static_cast<size_t>(digit)];
}

// The modules of a pattern character and whether it is a bar; 0 outside the alphabet.
double moduli(char c, bool& barra)
{
    // '0' is outside this alphabet and gives 0 modules, which is why `codificabarre` must turn its
    // zeros into "A".
    barra = c >= '1' && c <= '5';
    if (c >= '1' && c <= '4')
        return c - '0';
    if (c >= 'A' && c <= 'D')
        return c - 'A' + 1;
    if (c == '5' || c == 'E')
        return 4.5;
    return 0;
}

std::string maiuscolo(const std::string& s)
{
    // Upper-casing may change the length in bytes; the copy is then made again one byte at a time,
    // through unsigned char because `toupper` is undefined for negative values.
    std::string u = vb::ucase(s);
    if (u.size() == s.size())
        return u;
    // Positions found in the copy must apply to the text: byte for byte.
    u = s;
    for (char& c : u)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

} // namespace

std::string codificabarre(const std::string& kind, const std::string& text)
{
    std::string p = "101";
    if (kind == "EAN8") {
        for (size_t i = 1; i <= 4; ++i)
            aggiungi(p, eanSetA, cifra(text, i));
        p += "01010";
        for (size_t i = 5; i <= 8; ++i)
            aggiungi(p, eanSetC, cifra(text, i));
    } else if (kind == "EAN13") {
        const int first = cifra(text, 1);
        // The first digit gets no bars of its own: it only picks the row that says, for positions
        // 2 to 7, whether set A or set B is used.
        const char* parity = eanParity[static_cast<size_t>(first < 0 ? 0 : first)];
        for (size_t i = 2; i <= 7; ++i)
            aggiungi(p, parity[i - 2] == 'A' ? eanSetA : eanSetB, cifra(text, i));
        p += "01010";
        for (size_t i = 8; i <= 13; ++i)
            aggiungi(p, eanSetC, cifra(text, i));
    } else {
        return "";
    }
    p += "101";
    // Option 1 replaces every zero, so the guard "101" becomes "1A1".
    return sostituisci(p, "0", "A", 1);
}

void disegnabarre(forms::Printer& printer, const std::string& pattern, const std::string& text,
                  const std::string& kind, double altezza, double modulo, int options)
{
    // Kept because printing the digits moves the current position.
    const double x0 = printer.currentX(), y0 = printer.currentY();
    // Runs of bars next to each other make one area: no seam between them.
    double fatti = 0;   // modules drawn so far
    double inizio = -1; // where the open run of bars began, in modules
    // Fills the open run up to `fatti`, so it must be called before a space is added to the count.
    // "11A1" gives one area over modules 0 to 2 and another over 3 to 4.
    auto chiudi = [&] {
        if (inizio >= 0)
            printer.fillArea(x0 + inizio * modulo, y0, x0 + fatti * modulo, y0 + altezza,
                             forms::colorBlack);
        inizio = -1;
    };
    for (char c : pattern) {
        bool barra = false;
        const double n = moduli(c, barra);
        if (n == 0)
            break;
        if (barra && inizio < 0)
            inizio = fatti;
        else if (!barra)
            chiudi();
        fatti += n;
    }
    // A pattern that ends in a bar, as the end guard does, still has its last run open here.
    chiudi();
    if ((options & 1) == 0 || (kind != "EAN13" && kind != "EAN8"))
        return;
    const bool tredici = kind == "EAN13";
    const double t = printer.textHeight(text);
    const double alto = y0 + altezza - t / 2, basso = y0 + altezza + t / 2;
    const forms::Color bianco = forms::rgb(255, 255, 255);
    // Six digits of 7 modules follow the 3 of the start guard: 3 + 42 = 45. The centre guard takes
    // 45 to 50 and the right half ends at 92. For EAN-8, four digits give 31, 36 and 64. The
    // guards thus keep their full height.
    printer.fillArea(x0 + 3 * modulo, alto, x0 + (tredici ? 45 : 31) * modulo, basso, bianco);
    printer.fillArea(x0 + (tredici ? 50 : 36) * modulo, alto, x0 + (tredici ? 92 : 64) * modulo,
                     basso, bianco);
    auto stampa = [&](size_t i, double x) {
        if (i > text.size())
            return;
        printer.setCurrentX(x);
        printer.setCurrentY(alto);
        printer.print(text.substr(i - 1, 1));
    };
    if (tredici) {
        if (!text.empty())
            stampa(1, x0 - printer.textWidth(text.substr(0, 1)) - modulo);
        // Each digit starts one module into its zone and 7 after the one before: digit 2 at module
        // 4, digit 7 at 39.
        for (size_t i = 2; i <= 7; ++i)
            stampa(i, x0 + static_cast<double>(4 + 7 * (i - 2)) * modulo);
        for (size_t i = 8; i <= 13; ++i)
            stampa(i, x0 + static_cast<double>(51 + 7 * (i - 8)) * modulo);
    } else {
        for (size_t i = 1; i <= 4; ++i)
            stampa(i, x0 + static_cast<double>(4 + 7 * (i - 1)) * modulo);
        for (size_t i = 5; i <= 8; ++i)
            stampa(i, x0 + static_cast<double>(37 + 7 * (i - 5)) * modulo);
    }
}

std::string sostituisci(const std::string& text, const std::string& cerca,
                        const std::string& sostituto, int options)
{
    // An empty search text would match at every position, and replacing all would never end.
    if (cerca.empty())
        return text;
    const bool esatto = (options & 2) != 0;
    const std::string chiave = esatto ? cerca : maiuscolo(cerca);
    std::string out = text;
    size_t from = 0;
    for (;;) {
        const size_t at = (esatto ? out : maiuscolo(out)).find(chiave, from);
        if (at == std::string::npos)
            return out;
        out = out.substr(0, at) + sostituto + out.substr(at + cerca.size());
        if ((options & 1) == 0)
            return out;
        // Searching goes on after the inserted text, so replacing "a" with "aa" ends.
        from = at + sostituto.size();
    }
}

bool simbolo(forms::Printer& printer, const std::string& barcode)
{
    const std::string text = vb::trim(amb::docedit::filtratesto(barcode));
    if (text.empty())
        return true;
    // Checked before the scale, so a bad code is reported even in a font too small to draw.
    if (!amb::articles::eanValid(text))
        return false;
    const double f = fattoreSimbolo(printer.fontSize());
    // Size 8 gives 0.6, so modules of 0.234 mm and bars of 7.2 mm; size 2 or less leaves nothing
    // to draw, which does not count as a bad code.
    if (f <= 0)
        return true;
    const std::string kind = text.size() == 13 ? "EAN13" : "EAN8";
    disegnabarre(printer, codificabarre(kind, text), text, kind, altezzaBase * f, moduloBase * f,
                 1);
    return true;
}

} // namespace ambbar
