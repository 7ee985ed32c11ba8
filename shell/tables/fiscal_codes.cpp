#include "shell/tables/fiscal_codes.h"

#include "platform/vb/codepage.h"
#include "platform/vb/strings.h"

namespace amb::tables {

namespace {

// Pair n holds the characters of value n. A digit shares its pair with a letter.
constexpr std::string_view oddTable = "B1A0KKPPLLC2QQD3RRE4VVOOSSF5TTG6UUH7MMI8NNJ9WWZZYYXX";
constexpr std::string_view evenTable = "A0B1C2D3E4F5G6H7I8J9KKLLMMNNOOPPQQRRSSTTUUVVWWXXYYZZ";

// Values of characters not in their table: large enough that the sum names a wrong letter
// for almost every text, as the stored codes have always been judged.
constexpr int notFound = 16383;

int valueIn(std::string_view table, char c)
{
    for (size_t pair = 0; pair < 26; ++pair)
        if (table[pair * 2] == c || table[pair * 2 + 1] == c)
            return static_cast<int>(pair);
    return notFound;
}

// The check digit of a partita IVA, over the first eleven bytes. Every character counts as
// its code less the code of "0", digit or not.
int vatRule(const std::string& bytes)
{
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        int v = static_cast<unsigned char>(bytes[static_cast<size_t>(i)]) - '0';
        if (i % 2 == 1) {
            v *= 2;
            if (v > 9)
                v -= 9;
        }
        sum += v;
    }
    const int expected = (10 - sum % 10) % 10;
    return static_cast<unsigned char>(bytes[10]) - '0' == expected ? 1 : 0;
}

// The check letter of a codice fiscale, over sixteen bytes.
int fiscalCodeRule(const std::string& bytes)
{
    long sum = 0;
    for (int i = 0; i < 15; ++i)
        sum += valueIn(i % 2 == 0 ? oddTable : evenTable, bytes[static_cast<size_t>(i)]);
    const char expected = static_cast<char>('A' + sum % 26);
    return bytes[15] == expected ? 1 : 0;
}

} // namespace

int controllocf(const std::string& text, int kind)
{
    const std::string bytes = vb::toCp1252(text);
    if (kind == 1)
        return bytes.size() == 11 ? vatRule(bytes) : -1;
    const size_t trimmed = vb::toCp1252(vb::trim(text)).size();
    if (trimmed == 11)
        return vatRule(bytes.substr(0, 11) + std::string(bytes.size() < 11 ? 11 - bytes.size() : 0, ' '));
    if (trimmed == 16)
        return fiscalCodeRule(vb::toCp1252(vb::trim(text)));
    return -1;
}

} // namespace amb::tables
