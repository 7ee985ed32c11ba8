#include "platform/vb/paths.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace vb {

namespace {

bool equalNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

bool exists(const std::string& path)
{
    struct stat st
    {
    };
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

bool isSafeName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

std::string findName(const std::string& folder, std::string_view name)
{
    const std::string given(name);
    if (exists(folder + "/" + given))
        return given;
    DIR* d = ::opendir(folder.c_str());
    if (!d)
        return given;
    std::vector<std::string> matches;
    while (const dirent* e = ::readdir(d)) {
        if (equalNoCase(e->d_name, name))
            matches.emplace_back(e->d_name);
    }
    ::closedir(d);
    if (matches.empty())
        return given;
    return *std::min_element(matches.begin(), matches.end());
}

std::string childPath(Err& err, const std::string& folder, std::string_view name)
{
    if (!isSafeName(name)) {
        err.raise(ErrorCode::BadFileName, folder + "/" + std::string(name));
        return {};
    }
    return folder + "/" + findName(folder, name);
}

std::string resolveUnder(const std::string& base, std::string_view relative)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = relative.size();
        const std::string_view part = relative.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        start = end + 1;
    }
    std::string path = base;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    for (const std::string& part : parts) {
        const std::string name = findName(path, part);
        path += '/';
        path += name;
    }
    return path;
}

} // namespace vb
