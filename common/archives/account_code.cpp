#include "common/archives/account_code.h"

#include "platform/vb/ascii.h"
#include "platform/vb/strings.h"

#include <algorithm>

namespace amb::archives {

std::string contomostrato(std::string_view code)
{
    if (code.size() >= 8 && vb::isAscii(code)) {
        std::string out(10, '.');
        out.replace(0, 2, code.substr(0, 2));
        out.replace(3, 2, code.substr(2, 2));
        out.replace(6, 4, code.substr(4, 4));
        return out;
    }
    return vb::mid(code, 1, 2) + "." + vb::mid(code, 3, 2) + "." + vb::mid(code, 5, 4);
}

} // namespace amb::archives
