#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/forms/application.h"
#include "platform/forms/controls.h"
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
    std::sort(out.begin(), out.end(),
              [](const std::string& a, const std::string& b) { return detail::compareNoCase(a, b) < 0; });
    return out;
}

}  // namespace

// ---------------------------------------------------------------- DriveListBox

DriveListBox::DriveListBox(Form& form, std::string name, Rect rect, Control* container)
    : ListControl(form, std::move(name), rect, container)
{
    drive_ = fs::path("/").root_path().string();
    setInitialItems({drive_});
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
    for (const std::string& d : entries(p, true))
        addItem(d);
    raise(Change, &ArrayEvents::Change);
}

std::string DirListBox::folderPath(int i) const
{
    std::string n = list(i);
    if (n.empty())
        return {};
    return (fs::path(path_) / n).string();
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

}  // namespace forms
