#include "platform/vb/installation.h"

#include "platform/vb/paths.h"

#include <cstdlib>

namespace vb {

namespace {

char lowerLetter(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Whether a component of `relative` (separated by "/" or "\\") is "..".
bool climbs(std::string_view relative)
{
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = relative.size();
        if (relative.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

// `name` followed down from `folder`, itself followed down from `root`. A name without ".." is
// followed on in the folder's own walk, which finds what the two walks one after the other
// would; a ".." may not climb above the folder, so such a name takes its own walk from there.
std::string below(const std::string& root, const std::string& folder, std::string_view name)
{
    if (climbs(name))
        return resolveUnder(resolveUnder(root, folder), name);
    std::string path = folder;
    path += '/';
    path += name;
    return resolveUnder(root, path);
}

} // namespace

Installation::Installation(std::string driveRoot)
    : root_(withoutTrailingSlash(std::move(driveRoot)))
{
}

std::string Installation::defaultRoot()
{
    return defaultRoot(
        [](const char* name) { return static_cast<const char*>(std::getenv(name)); });
}

std::string Installation::defaultRoot(const std::function<const char*(const char*)>& lookup)
{
    if (const char* root = lookup("AMBWIN_ROOT"); root && *root)
        return root;
    if (const char* data = lookup("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/ambrelo";
    const char* home = lookup("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/ambrelo";
}

Installation Installation::fromEnvironment()
{
    return Installation(defaultRoot());
}

std::string Installation::ambwinFolder() const
{
    return resolveUnder(root_, "ambwin");
}

std::string Installation::programFolder() const
{
    return resolveUnder(root_, "ambwin/ambwin");
}

std::string Installation::companyCode(int company)
{
    const std::string text = "000" + std::to_string(company);
    return text.substr(text.size() - 3);
}

std::string Installation::companyFolder(int company) const
{
    return below(root_, "ambwin/ambwin", "ambaz0." + companyCode(company));
}

std::string Installation::pdfFolder() const
{
    return resolveUnder(root_, "ambwin/pdf");
}

std::string Installation::programFile(std::string_view name) const
{
    return below(root_, "ambwin/ambwin", name);
}

std::string Installation::companyFile(int company, std::string_view name) const
{
    return below(root_, "ambwin/ambwin/ambaz0." + companyCode(company), name);
}

void Installation::setDrive(char letter, std::string folder)
{
    drives_[lowerLetter(letter)] = withoutTrailingSlash(std::move(folder));
}

std::string Installation::driveFolder(char letter) const
{
    letter = lowerLetter(letter);
    if (letter == 'c')
        return root_;
    if (const auto it = drives_.find(letter); it != drives_.end())
        return it->second;
    return root_ + "/drives/" + std::string(1, letter);
}

std::string Installation::resolve(std::string_view path, const std::string& relativeTo) const
{
    // A path beginning with "/" is a path of this computer, used as given; a name the
    // programs joined to it with a backslash ("/home/anna/pdf\\bll1.pdf") joins with "/".
    if (!path.empty() && path.front() == '/') {
        std::string local(path);
        for (char& c : local)
            if (c == '\\')
                c = '/';
        return local;
    }
    if (path.size() >= 2 && isLetter(path[0]) && path[1] == ':')
        return resolveUnder(driveFolder(path[0]), path.substr(2));
    if (!path.empty() && path.front() == '\\')
        return resolveUnder(root_, path);
    return resolveUnder(relativeTo.empty() ? programFolder() : relativeTo, path);
}

} // namespace vb
