#include "platform/vb/paths.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <optional>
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

// Whether trying each spelling of a name with `letters` letters costs less than listing the
// folder: a few spellings always do; more do in a folder whose entries take more room than
// about a hundred bytes a spelling (a folder of one file per document), never past 16 letters.
bool spellingsCheaper(const std::string& folder, std::size_t letters)
{
    if (letters <= 3)
        return true;
    if (letters > 16)
        return false;
    struct stat st
    {
    };
    return ::stat(folder.c_str(), &st) == 0 &&
           (100LL << letters) <= static_cast<long long>(st.st_size);
}

// The entries of `folder` whose names match `name` without regard to case, found by trying
// every spelling of its letters where that costs less than a listing. None when listing is
// cheaper, or when one lookup failed other than for a missing entry (a folder that cannot be
// searched but perhaps listed): the folder is listed then.
std::optional<std::vector<std::string>> spellingsFound(const std::string& folder,
                                                       std::string_view name)
{
    if (name.empty() || name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
        return std::nullopt;
    std::vector<std::size_t> letters;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            letters.push_back(i);
    }
    if (!spellingsCheaper(folder, letters.size()))
        return std::nullopt;
    std::vector<std::string> found;
    std::string path = folder + "/" + std::string(name);
    const std::size_t at = folder.size() + 1;
    for (unsigned mask = 0; mask < (1u << letters.size()); ++mask) {
        for (std::size_t k = 0; k < letters.size(); ++k) {
            const char c = name[letters[k]];
            const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            path[at + letters[k]] = mask & (1u << k) ? static_cast<char>(lower - 'a' + 'A') : lower;
        }
        struct stat st
        {
        };
        if (::lstat(path.c_str(), &st) == 0)
            found.push_back(path.substr(at));
        else if (errno != ENOENT)
            return std::nullopt;
    }
    return found;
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
    // A file about to be created is looked for without listing a folder of many entries.
    if (auto found = spellingsFound(folder, name))
        return found->empty() ? given : *std::min_element(found->begin(), found->end());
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
