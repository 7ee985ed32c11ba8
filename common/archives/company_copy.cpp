#include "common/archives/company_copy.h"

#include "common/archives/company_use.h"

#include <algorithm>
#include <cctype>

namespace amb::archives {

bool isCountersFile(std::string_view name)
{
    constexpr std::string_view counters = countersFileName;
    return name.size() == counters.size() &&
           std::equal(name.begin(), name.end(), counters.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

std::vector<std::string> copyOrder(std::vector<std::string> names)
{
    std::stable_partition(names.begin(), names.end(), [](const std::string& name) {
        const std::string::size_type slash = name.find_last_of('/');
        return isCountersFile(slash == std::string::npos
                                  ? std::string_view(name)
                                  : std::string_view(name).substr(slash + 1));
    });
    return names;
}

namespace {

// The company's code of its folder "ambaz0.NNN": what follows the folder name's last dot.
std::string codeOfFolder(const std::string& folder)
{
    std::string name = folder;
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    const std::string::size_type slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    const std::string::size_type dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

} // namespace

std::string copyUnderWayText(const std::string& folder)
{
    return "Attendere: è in corso una copia degli archivi della ditta " + codeOfFolder(folder);
}

std::string savesUnderWayText(const std::string& folder)
{
    return "Attendere: è in corso un salvataggio sugli archivi della ditta " +
           codeOfFolder(folder);
}

CopyHold::CopyHold(vb::Err& err, const std::string& folder, const std::string& name)
    : vb::CopyGate(err, folder, companyHoldPath(folder + "/" + countersFileName), name,
                   copyUnderWayText(folder), savesUnderWayText(folder))
{
}

bool takeInCopyOrder(vb::Err& err, const std::string& folder, const std::string& name,
                     const std::function<std::optional<std::vector<std::string>>()>& list,
                     const std::function<bool(const std::string&)>& take)
{
    const CopyHold gate(err, folder, name);
    if (!gate.held())
        return false;
    const std::optional<std::vector<std::string>> first = list();
    if (!first)
        return false;
    bool counters = false;
    for (const std::string& name : *first) {
        if (isCountersFile(name)) {
            if (!take(name))
                return false;
            counters = true;
            break;
        }
    }
    const std::optional<std::vector<std::string>> names = counters ? list() : first;
    if (!names)
        return false;
    for (const std::string& name : *names)
        if (!(counters && isCountersFile(name)) && !take(name))
            return false;
    return true;
}

} // namespace amb::archives
