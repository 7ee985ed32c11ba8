/*
 * Builds and checks EAN codes and hands out serials for articles without a typed number.
 * internalBarcode reads the box, takes a serial under the counter's lock when the value is 0, and
 * passes the number to eanCode, which fixes its length and appends the digit from eanCheckDigit.
 */
#include "common/articles/barcode.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace amb::articles {

char eanCheckDigit(std::string_view data)
{
    // Weights from the right: 3 for the digit next to the check digit, then 1, alternating.
    int sum = 0;
    const int n = static_cast<int>(data.size());
    for (int i = 0; i < n; ++i) {
        const int d = data[static_cast<size_t>(i)] - '0';
        // For "0000123" the sum is 3*3 + 2 + 3*1 = 14, so the check digit is 6. The outer % 10
        // below turns a 10 into 0 when the sum ends in 0.
        sum += ((n - i) % 2 == 1) ? 3 * d : d;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

bool eanValid(std::string_view code)
{
    // The length test comes first, so substr() and back() never meet an empty code.
    if (code.size() != 13 && code.size() != 8)
        return false;
    for (char c : code)
        if (c < '0' || c > '9')
            return false;
    return eanCheckDigit(code.substr(0, code.size() - 1)) == code.back();
}

std::string eanCode(double value, Ean kind, bool ottanta)
{
    const long n = static_cast<long>(kind);
    std::string s = vb::trim(vb::str(value));
    // A value below 1 is written without its leading zero (".5"): the point is no digit.
    std::string digits;
    // Copying stops at the first character that is no digit: 12.7 gives "12", and a leading minus
    // sign gives nothing, hence all zeros.
    for (char c : s)
        if (c >= '0' && c <= '9')
            digits += c;
        else
            break;
    s = vb::left(digits, n);
    s = vb::padLeft(s, n);
    for (char& c : s)
        if (c == ' ')
            c = '0';
    // The prefix replaces the first two data digits, so the length stays: "1234567" becomes
    // "8034567".
    if (ottanta)
        s = "80" + s.substr(2);
    return s + eanCheckDigit(s);
}

std::optional<long> nextInternalSerial(archives::CountersFile& counters)
{
    long taken = 0;
    const bool ok =
        counters.update(records::CounterSlot::Articoli, [&](records::RecContatore& slot) {
            long serial = static_cast<long>(slot.serial) + 1;
            if (serial > maxInternalSerial || serial < 1)
                serial = 1;
            // A float holds whole numbers exactly up to 16,777,216, so no serial up to
            // maxInternalSerial is rounded here.
            slot.serial = static_cast<float>(serial);
            taken = serial;
            return true;
        });
    if (!ok)
        return std::nullopt;
    return taken;
}

std::optional<std::string> internalBarcode(archives::CountersFile& counters, const std::string& box,
                                           Ean kind, bool ottanta)
{
    double value = vb::val(box);
    // A typed 0 counts as no number and uses up a serial as well.
    if (value == 0) {
        const std::optional<long> serial = nextInternalSerial(counters);
        if (!serial)
            return std::nullopt;
        value = static_cast<double>(*serial);
    }
    return eanCode(value, kind, ottanta);
}

} // namespace amb::articles
