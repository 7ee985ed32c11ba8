#include "common/archives/document_numbers.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace amb::archives {

long documentNumber(std::string_view text)
{
    // A number as the archives hold it, spaces, up to nine digits and spaces to the end, is
    // added up in one pass: the value the reading below gives it, which fits 32 bits.
    {
        const char* at = text.data();
        const char* const end = at + text.size();
        while (at < end && *at == ' ')
            ++at;
        const char* const first = at;
        const char* const stop = end - first > 9 ? first + 9 : end;
        long whole = 0;
        for (; at < stop; ++at) {
            const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'};
            if (digit > 9)
                break;
            whole = whole * 10 + static_cast<long>(digit);
        }
        if (at > first) {
            // The blanks after it eight at a time, as a word of eight spaces.
            constexpr std::uint64_t spaces = 0x2020202020202020ull;
            std::uint64_t word = 0;
            while (end - at >= 8 && (std::memcpy(&word, at, 8), word == spaces))
                at += 8;
            while (at < end && *at == ' ')
                ++at;
            if (at == end)
                return whole >= 1 ? whole : 0;
        }
    }
    const auto value = vb::clng(vb::val(text));
    return value && *value >= 1 ? static_cast<long>(*value) : 0;
}

int16_t lastNumberAfter(int16_t last, long number)
{
    if (number < 1 || number > 32767)
        return last;
    return std::max(last, static_cast<int16_t>(number));
}

long nextFreeNumber(int16_t last, const std::function<bool(long number)>& inUse)
{
    long n = std::max<long>(last, 0) + 1;
    // An archive holds at most 32,767 documents, so one more try than that finds a free one.
    for (long tries = 0; inUse && inUse(n) && tries <= 32767; ++tries)
        ++n;
    return n;
}

std::string numberInUseMessage(const NumberInUse& refused)
{
    return "Il numero " + std::to_string(refused.number) +
           " è già stato usato da un altro documento: si propone il numero " +
           std::to_string(refused.proposed);
}

std::optional<NumberInUse> checkNumber(const NumberClaim& claim, int16_t last)
{
    if (claim.number < 1 || !claim.inUse || !claim.inUse(claim.number))
        return std::nullopt;
    return NumberInUse{claim.number, nextFreeNumber(last, claim.inUse)};
}

} // namespace amb::archives
