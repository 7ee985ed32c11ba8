#include "common/archives/document_numbers.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>

namespace amb::archives {

long documentNumber(std::string_view text)
{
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
