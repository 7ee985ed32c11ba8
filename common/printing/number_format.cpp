#include "common/printing/number_format.h"

#include "common/archives/rows_file.h"
#include "common/printing/number_format_private.h"
#include "platform/vb/ascii.h"
#include "platform/vb/format.h"
#include "platform/vb/format_private.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace amb::printing {

namespace {

// Two tests of "euro" exist, on the numeric value and on the text of element 1; with the
// loader's normalisation of the element they agree.
bool euroByValue(const Settings& s)
{
    const std::string& euro = s.config[1];
    if (euro == "1")
        return true;
    if (euro == "0")
        return false;
    return vb::val(euro) != 0;
}
bool euroByText(const Settings& s)
{
    return s.config[1] != "0";
}

// Turns a result that ends with a point and `digits` digits into Italian separators: every
// comma becomes a point, then the point before the decimals becomes a comma.
std::string forceGeneral(std::string text, long digits)
{
    const long n = vb::len(text);
    if (digits < 1 || n < digits + 1 || vb::mid(text, n - digits, 1) != ".")
        return text;
    text = vb::replace(text, ",", ".");
    return vb::left(text, n - digits - 1) + "," + vb::mid(text, n - digits + 1);
}

// The same on the bytes in place when the text is plain ASCII, where a byte is a character.
std::string force(std::string text, long digits)
{
    if (!vb::isAscii(text))
        return forceGeneral(std::move(text), digits);
    const auto n = static_cast<long>(text.size());
    if (digits < 1 || n < digits + 1 || text[static_cast<size_t>(n - digits - 1)] != '.')
        return text;
    std::replace(text.begin(), text.end(), ',', '.');
    text[static_cast<size_t>(n - digits - 1)] = ',';
    return text;
}

// formita for maskTwo (`cents`) or maskWhole, written straight from the whole number of cents
// (lire) where the formatter itself works on that whole number: below a billion units and with
// the value's remainder farther than a millionth from a half (see vb::format's plain masks),
// rounded half up as it rounds. The digits are grouped by three, the decimals follow, a minus
// goes in front of a negative value that keeps a unit, and the result is turned as force turns
// it. Values elsewhere (halves, large, not finite) and separators outside ASCII take the mask
// formatter.
void amountTextInto(const Settings& settings, double value, std::string_view mask, bool cents,
                    std::string& out)
{
    const vb::NumberSeparators sep = settings.numberSettings;
    const double magnitude = std::fabs(value);
    const double unitsScaled = cents ? magnitude * 100 : magnitude;
    const double unitsBelow = std::floor(unitsScaled);
    const double fromHalf = unitsScaled - unitsBelow - 0.5;
    const bool ascii =
        (static_cast<unsigned char>(sep.thousands) | static_cast<unsigned char>(sep.decimal)) < 0x80;
    if (!(magnitude != 0 && unitsScaled < 1e9 && (fromHalf > 1e-6 || fromHalf < -1e-6)) || !ascii) {
        out = force(vb::format(value, mask, sep), 2);
        return;
    }

    auto units = static_cast<unsigned long long>(unitsBelow) + (fromHalf > 0 ? 1 : 0);
    const bool minus = value < 0 && units != 0;
    char buf[32];
    char* const end = buf + sizeof buf;
    char* p = end;
    if (cents) {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
        *--p = sep.decimal;
    }
    // The whole part: at least one digit with decimals, none for a whole amount of nothing.
    for (int written = 0; units != 0 || (cents && written == 0); ++written) {
        if (written > 0 && written % 3 == 0)
            *--p = sep.thousands;
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    if (minus)
        *--p = '-';
    // As force: a result ending with a point and two digits gets Italian separators.
    const auto n = end - p;
    if (n >= 3 && end[-3] == '.') {
        std::replace(p, end, ',', '.');
        end[-3] = ',';
    }
    out.assign(p, end);
}

std::string amountText(const Settings& settings, double value, std::string_view mask, bool cents)
{
    std::string out;
    amountTextInto(settings, value, mask, cents, out);
    return out;
}

} // namespace

void formimportoInto(const Settings& settings, double amount, std::string& out)
{
    if (amount == 0)
        out.clear();
    else if (euroByValue(settings))
        amountTextInto(settings, amount, maskTwo, true, out);
    else
        amountTextInto(settings, amount, maskWhole, false, out);
}

std::string formimporto(const Settings& settings, double amount)
{
    std::string out;
    formimportoInto(settings, amount, out);
    return out;
}

std::string formpeso(const Settings& settings, double weight)
{
    const bool fraction = weight != std::floor(weight);
    return vb::format(weight, fraction ? "###,###,##0.###" : "###,###,##0",
                      settings.numberSettings);
}

double arrotimporto(const Settings& settings, double amount)
{
    if (euroByText(settings))
        return std::floor(amount * 100 + 0.51) / 100;
    return std::floor(amount + 0.51);
}

bool sameAmount(const Settings& settings, double a, double b)
{
    return arrotimporto(settings, a) == arrotimporto(settings, b);
}

bool noAmount(const Settings& settings, double amount)
{
    return sameAmount(settings, amount, 0);
}

bool amountAbove(const Settings& settings, double a, double b)
{
    return arrotimporto(settings, a) > arrotimporto(settings, b);
}

std::string balanceText(const Settings& settings, double amount)
{
    return noAmount(settings, amount) ? std::string() : formimporto(settings, amount);
}

long long centesimi(double amount)
{
    constexpr double limite = 9e15;
    const double c = std::floor(amount * 100 + 0.51);
    if (std::isnan(c))
        return 0;
    return static_cast<long long>(std::clamp(c, -limite, limite));
}

double calcperc(const Settings& settings, double amount, double percentage)
{
    if (euroByText(settings))
        return std::floor(amount * percentage + 0.51) / 100;
    return std::floor(amount * percentage / 100 + 0.51);
}

double calcolaiva(const Settings& settings, double amount, double rate)
{
    if (!euroByText(settings))
        return std::floor(amount * rate / 100 + 0.99);
    const std::string& decimals = settings.config[5];
    if (decimals == "3")
        return std::floor(amount * rate * 10 + 0.51) / 1000;
    if (decimals == "4")
        return std::floor(amount * rate * 100 + 0.51) / 10000;
    if (decimals == "5")
        return std::floor(amount * rate * 1000 + 0.51) / 100000;
    return std::floor(amount * rate + 0.51) / 100;
}

std::string formquantita(const Settings& settings, double quantity)
{
    return quantity == 0 ? std::string() : formita(settings, quantity, "########0.#0");
}

double arrotondaprezzo(const Settings& settings, double price, double rate)
{
    const std::string& decimals = settings.config[5];
    const int d = decimals == "3" ? 3 : decimals == "4" ? 4 : decimals == "5" ? 5 : 2;
    return std::floor(price * rate * std::pow(10.0, d - 2) + 0.51) / std::pow(10.0, d);
}

double scontato(const Settings& settings, double amount, double sconto1, double sconto2)
{
    double net = amount - calcperc(settings, amount, sconto1);
    return net - calcperc(settings, net, sconto2);
}

double calcpercsup(const Settings& settings, double amount, double percentage)
{
    if (euroByText(settings))
        return std::floor(amount * percentage + 0.51) / 100;
    return std::floor(amount * percentage / 100 + 0.99);
}

double tronca2(double amount)
{
    return std::floor(amount * 100) / 100;
}

double valnum(std::string_view text)
{
    // One pass over the bytes: a point is dropped and the character after it is taken as it
    // stands but for a comma, which becomes the decimal point as every comma does. Points and
    // commas are single bytes never found inside a longer character, so bytes serve as
    // characters here.
    const std::string_view t = vb::trimView(text);
    std::string s;
    s.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == '.') {
            if (++i == t.size())
                break;
            c = t[i];
        }
        s.push_back(c == ',' ? '.' : c);
    }
    return vb::val(s);
}

double importoDi(std::string_view text)
{
    return archives::valvirgola(text);
}

std::string formita(const Settings& settings, double value, std::string_view mask)
{
    if (mask == maskTwo)
        return amountText(settings, value, maskTwo, true);
    if (mask == maskWhole)
        return amountText(settings, value, maskWhole, false);
    return force(vb::format(value, mask, settings.numberSettings), 2);
}

std::string formitadec(const Settings& settings, double value, std::string_view mask)
{
    return force(vb::format(value, mask, settings.numberSettings),
                 static_cast<long>(vb::val(settings.config[5])));
}

std::string formprezzo(const Settings& settings, double value)
{
    if (value == 0)
        return {};
    if (!euroByValue(settings))
        return formita(settings, value, maskWhole);
    std::string text = formitadec(settings, value, maskTwo);
    const std::string& decimals = settings.config[5];
    if (decimals == "3")
        text = formitadec(settings, value, maskThree);
    else if (decimals == "4")
        text = formitadec(settings, value, maskFour);
    else if (decimals == "5")
        text = formitadec(settings, value, maskFive);
    return text;
}

double arrotprezzo(const Settings& settings, double price)
{
    if (!euroByText(settings))
        return std::floor(price + 0.51);
    const std::string& decimals = settings.config[5];
    double scale = 100;
    if (decimals == "3")
        scale = 1000;
    else if (decimals == "4")
        scale = 10000;
    else if (decimals == "5")
        scale = 100000;
    return std::floor(price * scale + 0.51) / scale;
}

std::string formnum(const Settings& settings, std::string_view text)
{
    const double value = vb::val(text);
    const bool whole = value == std::floor(value);
    return vb::format(value, whole ? maskWhole : maskTwo, settings.numberSettings);
}

namespace detail {

std::string formitaGeneral(const Settings& settings, double value, std::string_view mask,
                           long digits)
{
    return forceGeneral(vb::detail::formatUncached(value, mask, settings.numberSettings), digits);
}

} // namespace detail

} // namespace amb::printing
