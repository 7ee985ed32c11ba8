#include "shell/company/company_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "common/archives/companies.h"
#include "common/archives/company_copy.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"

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

bool isPlainReadOnly(const std::string& folder, const std::string& name)
{
    if (!name.empty() && name[0] == '.')
        return false;
    struct stat st
    {
    };
    // The entry itself: a link is no read-only file, and what it points at is not touched.
    if (::lstat((folder + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return (st.st_mode & S_IWUSR) == 0;
}

bool clearReadOnly(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    const bool done = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                      ::fchmod(fd, (st.st_mode & 07777) | S_IWUSR) == 0;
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
    return {target, copied.leftOut};
}

} // namespace amb::company
