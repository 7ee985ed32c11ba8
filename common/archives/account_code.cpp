/*
 * Puts the points into an account code, by position when it is long enough and ASCII, through
 * vb::mid otherwise.
 */
#include "common/archives/account_code.h"

#include "platform/vb/ascii.h"
#include "platform/vb/strings.h"

#include <algorithm>

namespace amb::archives {

std::string contomostrato(std::string_view code)
{
    // Bytes can be taken as characters only in ASCII, and the array below reads eight of them.
    if (code.size() >= 8 && vb::isAscii(code)) {
        const char shown[10] = {code[0], code[1], '.',     code[2], code[3],
                                '.',     code[4], code[5], code[6], code[7]};
        return std::string(shown, sizeof shown);
    }
    return vb::mid(code, 1, 2) + "." + vb::mid(code, 3, 2) + "." + vb::mid(code, 5, 4);
}

} // namespace amb::archives
