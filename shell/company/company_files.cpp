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

bool takeCompany(const vb::OpenFolder& from, const CompanyCopy& how, vb::Err& listErr,
                 archives::TakenCopy& into)
{
    const auto list = [&]() -> std::optional<std::vector<std::string>> {
        std::vector<std::string> names;
        for (const std::string& name : listEntries(listErr, from, how.what))
            if (!how.taken || how.taken(name))
                names.push_back(name);
        if (listErr)
            return std::nullopt;
        return names;
    };
    const auto take = [&](const std::string& name) {
        const bool kept = into.take(from, name, how.f24);
        if (how.meanwhile)
            how.meanwhile();
        return kept;
    };
    if (archives::takeInCopyOrder(listErr, from.path(), how.name, list, take))
        return true;
    if (!listErr && into.workError()) {
        vb::Err work = into.workError();
        listErr = work;
    }
    return false;
}

CopyOutcome copyCompany(const vb::OpenFolder& from, const vb::OpenFolder& to, const CompanyCopy& how,
                        vb::Err& listErr, CopyFailure* firstFailure)
{
    CopyOutcome out;
    archives::TakenCopy taken;
    if (!takeCompany(from, how, listErr, taken))
        return out;
    const archives::TakenCopy::Written written = taken.writeInto(to, vb::Flush::Later, how.before);
    out.failed = taken.failed() + written.failed;
    out.leftOut = taken.leftOut();
    out.passedOver = taken.passedOver();
    if (firstFailure != nullptr && out.failed != 0)
        *firstFailure = taken.failed() != 0 ? taken.firstFailure() : written.first;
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

Aside copyAside(const vb::Installation& install, int code, const std::string& before,
                const std::function<void()>& meanwhile)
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
    const vb::OpenFolder folder = openCompanyFolder(err, install, code);
    if (!folder.isOpen()) {
        err.dismiss("the caller says that no copy was kept");
        return {};
    }
    // The live files as a copy takes them: under the gate, no save half made; written into the
    // copy's folder once the gate went.
    archives::TakenCopy taken;
    CompanyCopy how;
    how.what = {true, true};
    how.name = "copia prima del ripristino";
    how.f24 = true;
    how.meanwhile = meanwhile;
    if (!takeCompany(folder, how, err, taken)) {
        Aside refused;
        if (err.pendingIs(vb::ErrorCode::PermissionDenied) && err.file() == folder.path())
            refused.why = err.description();
        err.dismiss("the caller says that no copy was kept, and why when the gate refused it");
        return refused;
    }
    const vb::OpenFolder aside = openOwnFolder(err, install, target, true);
    if (!aside.isOpen()) {
        err.dismiss("the caller says that no copy was kept");
        return {};
    }
    const archives::TakenCopy::Written written = taken.writeInto(aside, vb::Flush::Later);
    if (taken.failed() != 0 || written.failed != 0) {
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
    return {target, taken.leftOut(), {}};
}

} // namespace amb::company
