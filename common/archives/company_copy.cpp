#include "common/archives/company_copy.h"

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

bool takeInCopyOrder(const std::function<std::optional<std::vector<std::string>>()>& list,
                     const std::function<bool(const std::string&)>& take)
{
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
