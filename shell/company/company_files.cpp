#include "shell/company/company_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "common/archives/companies.h"
#include "common/archives/company_copy.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/write_order.h"

namespace amb::company {

namespace {

Taken takenAs(vb::EntryKind kind)
{
    switch (kind) {
    case vb::EntryKind::File:
    case vb::EntryKind::Missing: // gone since the listing: the copy says it failed
        return Taken::Copied;
    case vb::EntryKind::Folder:
        return Taken::PassedOver;
    case vb::EntryKind::Link:
    case vb::EntryKind::Other:
        break;
    }
    return Taken::LeftOut;
}

} // namespace

Taken howTaken(const std::string& folder, const std::string& name)
{
    return takenAs(vb::entryKind(folder + "/" + name));
}

std::vector<std::string> listEntries(vb::Err& err, const vb::OpenFolder& folder, Listing what)
{
    std::vector<std::string> out;
    // A folder that did not open has nothing listed: its failure is the one its opening left.
    const std::vector<std::string> names = folder.isOpen()
                                               ? vb::listFolder(err, folder, "*", vb::ListKind::All)
                                               : std::vector<std::string>{};
    for (const std::string& name : names) {
        if (!what.hidden && !name.empty() && name[0] == '.')
            continue;
        // A link is listed whatever it points at: the copy names it as left out.
        if (!what.folders && vb::entryKind(folder, name) == vb::EntryKind::Folder)
            continue;
        out.push_back(name);
    }
    vb::clearIfMissing(err); // no folder: nothing in it; any other failure is the caller's
    return out;
}

std::vector<std::string> listEntries(vb::Err& err, const std::string& folder, Listing what)
{
    return listEntries(err, vb::OpenFolder(err, folder), what);
}

CopyOutcome copyEntries(const vb::OpenFolder& from, const vb::OpenFolder& to,
                        const std::vector<std::string>& names,
                        const std::function<void(const std::string&)>& before,
                        CopyFailure* firstFailure)
{
    CopyOutcome out;
    // The counters file first: see company_copy.h.
    for (const std::string& name : archives::copyOrder(names)) {
        const Taken taken = takenAs(vb::entryKind(from, name));
        if (taken == Taken::LeftOut) {
            out.leftOut.push_back(name);
            continue;
        }
        if (before)
            before(name);
        if (taken == Taken::PassedOver) {
            out.passedOver.push_back(name);
            continue;
        }
        // Opened without following a link: one put in the file's place since the look above
        // is left out too.
        vb::Err err;
        switch (vb::copyOrdinaryFile(err, from, name, to)) {
        case vb::Copied::Done:
            break;
        case vb::Copied::NotOrdinary:
            out.leftOut.push_back(name);
            break;
        case vb::Copied::Failed:
            if (out.failed == 0 && firstFailure != nullptr)
                *firstFailure = {err, to.pathOf(name)};
            ++out.failed;
            err.dismiss("counted; the first failure goes to the caller");
            break;
        }
    }
    return out;
}

CopyOutcome copyCompany(const vb::OpenFolder& from, const vb::OpenFolder& to, Listing what,
                        const std::string& name, vb::Err& listErr, const std::function<bool(const std::string&)>& taken,
                        const std::function<void(const std::string&)>& before,
                        CopyFailure* firstFailure)
{
    CopyOutcome out;
    const auto list = [&]() -> std::optional<std::vector<std::string>> {
        std::vector<std::string> names;
        for (const std::string& name : listEntries(listErr, from, what))
            if (!taken || taken(name))
                names.push_back(name);
        if (listErr)
            return std::nullopt;
        return names;
    };
    const auto take = [&](const std::string& name) {
        CopyOutcome one =
            copyEntries(from, to, {name}, before, out.failed == 0 ? firstFailure : nullptr);
        out.failed += one.failed;
        out.leftOut.insert(out.leftOut.end(), one.leftOut.begin(), one.leftOut.end());
        out.passedOver.insert(out.passedOver.end(), one.passedOver.begin(), one.passedOver.end());
        return true;
    };
    static_cast<void>(archives::takeInCopyOrder(listErr, from.path(), name, list, take));
    return out;
}

void copyF24Files(const vb::OpenFolder& from, const vb::OpenFolder& to, CopyOutcome& copied,
                  const std::function<void(const std::string&)>& before,
                  CopyFailure* firstFailure)
{
    const auto f24 = std::find_if(copied.passedOver.begin(), copied.passedOver.end(),
                                  [](const std::string& name) { return vb::ucase(name) == "FF24"; });
    if (f24 == copied.passedOver.end())
        return;
    const std::string name = *f24;
    copied.passedOver.erase(f24);
    const auto failed = [&](const vb::Err& err, const std::string& path) {
        if (copied.failed == 0 && firstFailure != nullptr)
            *firstFailure = {err, path};
        ++copied.failed;
    };
    // Opened by name through the folders held open, a link in the place of either refused.
    vb::Err err;
    const vb::OpenFolder source(err, from, name);
    if (!source.isOpen()) {
        failed(err, from.pathOf(name));
        err.dismiss("counted; the first failure goes to the caller");
        return;
    }
    const vb::OpenFolder target(err, to, name, vb::FolderMissing::Made);
    if (!target.isOpen()) {
        failed(err, to.pathOf(name));
        err.dismiss("counted; the first failure goes to the caller");
        return;
    }
    const std::vector<std::string> names = listEntries(err, source, {true, true});
    if (err) {
        failed(err, source.path());
        err.dismiss("counted; the first failure goes to the caller");
        return;
    }
    CopyFailure first;
    const CopyOutcome inside = copyEntries(source, target, names, before, &first);
    if (inside.failed != 0) {
        if (copied.failed == 0 && firstFailure != nullptr)
            *firstFailure = first;
        copied.failed += inside.failed;
    }
    for (const std::string& n : inside.leftOut)
        copied.leftOut.push_back(name + "/" + n);
    for (const std::string& n : inside.passedOver)
        copied.passedOver.push_back(name + "/" + n);
}

std::string subfoldersNote(const std::vector<std::string>& passedOver, const std::string& from)
{
    std::vector<std::string> named;
    for (const std::string& name : passedOver) {
        // The automatic copy names them as "000/ff24": the name is what follows the code.
        const std::string own = vb::ucase(name.substr(name.find('/') + 1));
        if (own != "AMBAZ0.BAK" && own != "AMBAZ0.BKK")
            named.push_back(name);
    }
    return archives::passedOverNote(named, from);
}

namespace {

// The ordinary file at `path` opened for reading through the file layer (never through a link,
// below a held folder through it), or -1: nothing there, or of another kind.
int openedOrdinary(const std::string& path)
{
    vb::Err err;
    bool notOrdinary = false;
    const int fd = vb::openOrdinaryFile(err, path, notOrdinary);
    if (fd < 0)
        err.dismiss("no ordinary file there: the caller takes it as none");
    return fd;
}

} // namespace

bool isPlainReadOnly(const std::string& folder, const std::string& name)
{
    if (!name.empty() && name[0] == '.')
        return false;
    // The entry itself: a link is no read-only file, and what it points at is not touched.
    const int fd = openedOrdinary(folder + "/" + name);
    struct stat st
    {
    };
    const bool readOnly = fd >= 0 && ::fstat(fd, &st) == 0 && (st.st_mode & S_IWUSR) == 0;
    if (fd >= 0)
        ::close(fd);
    return readOnly;
}

bool clearReadOnly(const std::string& path)
{
    const int fd = openedOrdinary(path);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    const bool done = ::fstat(fd, &st) == 0 && ::fchmod(fd, (st.st_mode & 07777) | S_IWUSR) == 0;
    ::close(fd);
    return done;
}

Aside copyAside(const vb::Installation& install, int code, const std::string& before)
{
    const vb::Date day = vb::Date::systemToday();
    const vb::TimeOfDay now = vb::TimeOfDay::systemNow();
    std::string base = install.programFolder() + "/" + archives::companyFolderName(code) +
                       "-" + before + "-" + std::to_string(day.year()) +
                       vb::zeroPad(day.month(), 2) + vb::zeroPad(day.day(), 2) + "-" +
                       vb::zeroPad(now.hour, 2) + vb::zeroPad(now.minute, 2) +
                       vb::zeroPad(now.second, 2);
    std::string target = base;
    for (int n = 2; vb::entryKind(target) != vb::EntryKind::Missing; ++n)
        target = base + "-" + std::to_string(n);
    vb::Err err;
    const vb::OpenFolder aside = openOwnFolder(err, install, target, true);
    if (!aside.isOpen()) {
        err.dismiss("the caller says that no copy was kept");
        return {};
    }
    const vb::OpenFolder folder = openCompanyFolder(err, install, code);
    // The live files as a copy takes them: under the gate, no save half made.
    const archives::CopyHold gate(err, install.companyFolder(code), "copia prima del ripristino");
    const std::vector<std::string> names =
        gate.held() ? listEntries(err, folder, {true, false}) : std::vector<std::string>{};
    const CopyOutcome copied = err ? CopyOutcome{} : copyEntries(folder, aside, names);
    if (err || copied.failed != 0) {
        // An incomplete copy is no copy: it is not left where it could be taken for one. The
        // caller says that no copy was kept whether or not the removal succeeds.
        static_cast<void>(vb::removeFolderTree(err, target));
        err.dismiss("the caller says that no copy was kept");
        return {};
    }
    // The copy's files and names, its own name in the program folder among them, are on the disk
    // before the caller replaces any file it keeps: a cut after that finds the copy whole.
    if (!vb::flushChanges(err)) {
        static_cast<void>(vb::removeFolderTree(err, target));
        err.dismiss("the caller says that no copy was kept");
        return {};
    }
    return {target, copied.leftOut};
}

} // namespace amb::company
