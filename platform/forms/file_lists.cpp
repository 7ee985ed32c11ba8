#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>
#include <system_error>

#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/drives.h"
#include "platform/vb/files.h"
#include "platform/forms/form.h"
#include "platform/forms/text_util_private.h"

namespace forms {

namespace fs = std::filesystem;

namespace {

// Matches a name against one pattern with '*' and '?', without regard to case.
bool matchOne(std::string_view name, std::string_view pattern)
{
    std::string n = detail::upperCase(name);
    std::string p = detail::upperCase(pattern);
    size_t ni = 0, pi = 0, star = std::string::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
            ++ni;
            ++pi;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (star != std::string::npos) {
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

bool matches(const std::string& name, const std::string& patterns)
{
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos)
            end = patterns.size();
        std::string one = patterns.substr(start, end - start);
        // "*.*" takes names without a dot too, as the file lists always did.
        if (one == "*.*" || one == "*" || matchOne(name, one))
            return true;
        start = end + 1;
    }
    return false;
}

std::vector<std::string> entries(const std::string& path, bool folders)
{
    std::vector<std::string> out;
    std::error_code ec;
    fs::directory_iterator it(path.empty() ? "." : path, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        bool isDir = it->is_directory(e2);
        if (isDir == folders)
            out.push_back(it->path().filename().string());
    }
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        return detail::compareNoCase(a, b) < 0;
    });
    return out;
}

bool isFolder(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// A mount point as /proc/mounts writes it, with its octal escapes ("\040" for a space) read.
std::string mountPoint(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                out += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

// The folders that lead to `p`, from the root (or its first part) to `p` itself.
std::vector<std::string> leadTo(const std::string& p)
{
    std::vector<std::string> out;
    fs::path lead;
    for (const fs::path& part : fs::path(p).lexically_normal()) {
        if (part.empty())
            continue;
        lead /= part;
        out.push_back(lead.string());
    }
    return out;
}

// Each step into the folders is shown two blanks further in.
std::string indentOf(size_t depth)
{
    return std::string(2 * depth, ' ');
}

} // namespace

std::vector<std::string> drivesOf(std::istream& mounts, const std::string& home)
{
    // The system's own trees hold no place for a person's files.
    const auto systemTree = [](const std::string& p) {
        for (const char* tree : {"/proc", "/sys", "/dev", "/run", "/boot", "/snap", "/etc"})
            if (p == tree || p.rfind(std::string(tree) + "/", 0) == 0)
                return !(p.rfind("/run/media/", 0) == 0);
        return false;
    };
    std::vector<std::string> out{"/"};
    if (!home.empty() && home != "/" && isFolder(home))
        out.push_back(home);
    std::vector<std::string> mounted;
    std::string device, point, line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        if (!(fields >> device >> point))
            continue;
        // File systems on a device: disks, partitions, memory sticks, network shares.
        const bool onDevice = device.rfind("/dev/", 0) == 0 ||
                              device.find(':') != std::string::npos || device.rfind("//", 0) == 0;
        const std::string where = mountPoint(point);
        if (onDevice && where != "/" && where != home && !systemTree(where) && isFolder(where) &&
            std::find(mounted.begin(), mounted.end(), where) == mounted.end())
            mounted.push_back(where);
    }
    std::sort(mounted.begin(), mounted.end());
    out.insert(out.end(), mounted.begin(), mounted.end());
    return out;
}

// ---------------------------------------------------------------- DriveListBox

DriveListBox::DriveListBox(Form& form, std::string name, Rect rect, Control* container)
    : ListControl(form, std::move(name), rect, container)
{
    drive_ = fs::path("/").root_path().string();
    // The root, the person's home folder and the file systems mounted on the computer, read
    // when the list is first used: a program makes the windows that hold one at its start.
    setLaterItems([] {
        std::ifstream mounts("/proc/mounts");
        const char* home = std::getenv("HOME");
        return drivesOf(mounts, home ? home : "");
    });
}

void DriveListBox::setDrive(const std::string& d)
{
    touch();
    if (d == drive_)
        return;
    drive_ = d;
    int i = findItem(d);
    if (i >= 0)
        setListIndexSilently(i);
    notify(Prop::Value);
    raise(Change, &ArrayEvents::Change);
}

void DriveListBox::positionChanged()
{
    std::string d = list(listIndex());
    if (d.empty() || d == drive_)
        return;
    drive_ = d;
    raise(Change, &ArrayEvents::Change);
}

void DriveListBox::userSelect(int i)
{
    if (i < 0 || i >= listCount() || !effectivelyEnabled())
        return;
    userFocus();
    setListIndex(i);
}

// ---------------------------------------------------------------- DirListBox

DirListBox::DirListBox(Form& form, std::string name, Rect rect, Control* container)
    : ListControl(form, std::move(name), rect, container)
{
}

void DirListBox::setPath(const std::string& p)
{
    touch();
    if (p == path_)
        return;
    path_ = p;
    clear();
    if (isFolder(p.empty() ? "." : p)) {
        // The folders that lead to this one, each a step further in, then its sub-folders one
        // step further still: a person leaves the folder by one of the first.
        const std::vector<std::string> lead = leadTo(p);
        for (size_t i = 0; i < lead.size(); ++i) {
            const fs::path folder(lead[i]);
            addItem(indentOf(i) + (folder.has_filename() ? folder.filename() : folder).string());
        }
        for (const std::string& d : entries(p, true))
            addItem(indentOf(lead.size()) + d);
        if (!lead.empty())
            setListIndexSilently(static_cast<int>(lead.size()) - 1);
    }
    raise(Change, &ArrayEvents::Change);
}

// The entries are the folders that lead to the path (from the root), then its sub-folders.
std::string DirListBox::folderPath(int i) const
{
    if (i < 0 || i >= listCount())
        return {};
    const std::vector<std::string> lead = leadTo(path_);
    if (static_cast<size_t>(i) < lead.size())
        return lead[static_cast<size_t>(i)];
    return (fs::path(path_) / list(i).substr(indentOf(lead.size()).size())).string();
}

void DirListBox::userOpen(int i)
{
    std::string p = folderPath(i);
    if (p.empty() || !effectivelyEnabled())
        return;
    userFocus();
    setPath(p);
}

// ---------------------------------------------------------------- FileListBox

FileListBox::FileListBox(Form& form, std::string name, Rect rect, Control* container)
    : ListControl(form, std::move(name), rect, container)
{
}

void FileListBox::setPath(const std::string& p)
{
    touch();
    if (p == path_)
        return;
    path_ = p;
    refresh();
    auto h = PathChange;
    if (h && form().loaded())
        app().dispatch(h);
}

void FileListBox::setPattern(const std::string& p)
{
    touch();
    if (p == pattern_)
        return;
    pattern_ = p;
    refresh();
    auto h = PatternChange;
    if (h && form().loaded())
        app().dispatch(h);
}

void FileListBox::refresh()
{
    clear();
    for (const std::string& f : entries(path_, false))
        if (matches(f, pattern_))
            addItem(f);
}

void FileListBox::userSelect(int i)
{
    if (i < 0 || i >= listCount() || !effectivelyEnabled())
        return;
    userFocus();
    if (i != listIndex())
        setListIndex(i);
}

void followDrive(Application& app, DriveListBox& drive, DirListBox& dir,
                 const std::string& fallback)
{
    const std::string root = drive.drive();
    if (vb::folderExists(root)) {
        dir.setPath(root);
        return;
    }
    app.msgBox("Periferica non pronta", MsgStyle::OkOnly | MsgIcon::Critical, titleAttenzione);
    dir.setPath(fallback);
}

} // namespace forms
