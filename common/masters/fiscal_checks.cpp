/*
 * Computes the check characters of Italian tax codes and VAT numbers and turns the outcome into a
 * verdict and a message. Typed text is trimmed and its length decides the check; it is then
 * converted to CP1252, so that one byte stands for one character, before the sums index into it.
 * Both kinds of code share the eleven-digit sum, while sixteen-character codes use the two tables.
 * controllapartitaiva adds a digits-only test before the same sum.
 */
#include "common/masters/fiscal_checks.h"

#include "platform/forms/application.h"
#include "platform/vb/codepage.h"
#include "platform/vb/strings.h"

namespace amb::masters {

namespace {

// Conversion tables of the tax code: the pair at place k holds the characters worth k.
const std::string evenValues = "A0B1C2D3E4F5G6H7I8J9KKLLMMNNOOPPQQRRSSTTUUVVWWXXYYZZ";
// K is first found at index 4, so it is worth 4 / 2 = 2. Letters that share their value with no
// digit are doubled to keep the pairs aligned.
const std::string oddValues = "B1A0KKPPLLC2QQD3RRE4VVOOSSF5TTG6UUH7MMI8NNJ9WWZZYYXX";

int digitValue(char c)
{
    return static_cast<unsigned char>(c) - '0';
}

int tableValue(const std::string& table, char c)
{
    auto p = table.find(c);
    if (p == std::string::npos)
        return 16383;
    return static_cast<int>(p / 2);
}

} // namespace

// For 12345678903 the places 1, 3, 5, 7, 9 add 25 and the doubled others add 4 + 8 + 3 + 7 + 0 =
// 22; 47 needs 3 to reach 50, the last digit.
bool elevenDigitsRight(const std::string& t)
{
    if (t.size() != 11)
        return false;
    int s = 0;
    for (int i = 0; i < 10; ++i) {
        int d = digitValue(t[static_cast<size_t>(i)]);
        if (i % 2 == 0) {
            s += d;
        } else {
            int two = 2 * d;
            s += two > 9 ? two - 9 : two;
        }
    }
    // Characters below "0" can make the sum negative, and % keeps the sign: -3 becomes 7, giving
    // 3. The outer % 10 turns 10 into 0.
    int expected = (10 - ((s % 10 + 10) % 10)) % 10;
    return digitValue(t[10]) == expected;
}

Verdict checkTaxCode(const std::string& typed)
{
    std::string t = vb::ucase(vb::trim(typed));
    if (vb::len(t) == 11)
        return elevenDigitsRight(vb::toCp1252(t)) ? Verdict::Right : Verdict::Wrong;
    if (vb::len(t) != 16)
        return Verdict::NotVerifiable;
    std::string b = vb::toCp1252(t);
    long s = 0;
    for (int i = 0; i < 15; ++i) {
        char c = b[static_cast<size_t>(i)];
        // Places 1, 3, ..., 15 (counted from 1) take the odd-position values.
        s += i % 2 == 0 ? tableValue(oddValues, c) : tableValue(evenValues, c);
    }
    // The remainder picks the letter: a sum of 27 leaves 1, which is B.
    char expected = static_cast<char>('A' + s % 26);
    return b[15] == expected ? Verdict::Right : Verdict::Wrong;
}

Verdict checkVatNumber(const std::string& letters, const std::string& number)
{
    std::string v = vb::trim(number);
    bool italian = letters.empty() || vb::ucase(letters) == "IT";
    if (!italian || vb::len(v) != 11)
        return Verdict::NotVerifiable;
    return elevenDigitsRight(vb::toCp1252(v)) ? Verdict::Right : Verdict::Wrong;
}

// The text stays trimmed even when refused. Empty text passes the loop and fails on its length.
bool controllapartitaiva(std::string& text)
{
    text = vb::trim(text);
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return elevenDigitsRight(text);
}

CheckMessage taxCodeMessage(Verdict verdict)
{
    // Indexed by the verdict, so the order must follow the enumerators of Verdict.
    static const char* const texts[] = {"Il codice fiscale non è verificabile",
                                        "Il codice fiscale non è corretto",
                                        "Il codice fiscale è corretto"};
    return {texts[static_cast<int>(verdict)], "Verifica codice fiscale", verdict == Verdict::Right};
}

CheckMessage vatNumberMessage(Verdict verdict)
{
    // Same order as Verdict here too.
    static const char* const texts[] = {"La partita iva non è verificabile",
                                        "La partita iva non è corretta",
                                        "La partita iva è corretta"};
    return {texts[static_cast<int>(verdict)], "Verifica partita iva", verdict == Verdict::Right};
}

void showCheck(forms::Application& app, const CheckMessage& message)
{
    app.msgBox(message.text,
               forms::MsgStyle::OkOnly |
                   (message.right ? forms::MsgIcon::Information : forms::MsgIcon::Exclamation),
               message.title);
}

} // namespace amb::masters
