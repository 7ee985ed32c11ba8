#include "common/archives/movement_cutoff.h"

#include "platform/vb/date.h"

#include <cmath>

namespace amb::archives {

std::string movimentiAzzeratiPrima(const records::RecContatore& slot11)
{
    // A day serial: a whole number, which the 32-bit float holds exactly for every date.
    const float serial = slot11.serial;
    if (!(serial > 0) || std::floor(serial) != serial)
        return {};
    const vb::Date d = vb::Date::fromSerial(static_cast<long>(serial));
    return d.isValid() ? d.ymd() : std::string();
}

void segnaMovimentiAzzeratiPrima(records::RecContatore& slot11, const std::string& cutoff)
{
    const vb::Date d = vb::Date::parseYmd(cutoff);
    if (!d.isValid() || movimentiAzzeratiPrima(slot11) >= d.ymd())
        return;
    slot11.serial = static_cast<float>(d.serial());
}

} // namespace amb::archives
