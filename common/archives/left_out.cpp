#include "common/archives/left_out.h"

namespace amb::archives {

std::string leftOutNote(const std::vector<std::string>& leftOut, const std::string& from)
{
    if (leftOut.empty())
        return {};
    std::string names;
    for (const std::string& name : leftOut)
        names += (names.empty() ? "" : ", ") + name;
    return "\r\nEsclusi " + from + " perché non sono file ordinari: " + names;
}

} // namespace amb::archives
