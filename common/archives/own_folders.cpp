#include "common/archives/own_folders.h"

#include "platform/vb/files.h"

#include <algorithm>
#include <functional>

namespace amb::archives {

vb::OpenFolder openOwnFolder(vb::Err& err, const vb::Installation& install,
                             const std::string& path, bool make)
{
    const vb::FolderMissing last = make ? vb::FolderMissing::Made : vb::FolderMissing::Fails;
    // The root is where the person put the installation, as they gave it; the program folder
    // and every folder in it are the installation's own.
    const std::string& base = install.root();
    if (path == base)
        return vb::OpenFolder(err, base);
    if (path.size() <= base.size() + 1 || path.compare(0, base.size(), base) != 0 ||
        path[base.size()] != '/')
        return vb::OpenFolder(err, path, vb::FolderLink::Refused, last);
    return openFolderBelow(err, base, path, make);
}

vb::OpenFolder openFolderBelow(vb::Err& err, const std::string& base, const std::string& path,
                               bool make)
{
    if (path.size() <= base.size() + 1 || path.compare(0, base.size(), base) != 0 ||
        path[base.size()] != '/') {
        err.raise(vb::ErrorCode::PathNotFound, path);
        vb::OpenFolder none;
        return none;
    }
    const vb::FolderMissing last = make ? vb::FolderMissing::Made : vb::FolderMissing::Fails;
    // A folder on the way that the program holds is the one it opened, whatever is in its place
    // now: the names after it are opened from it.
    std::string start = vb::heldFolderAbove(path);
    if (start.size() < base.size() || start.compare(0, base.size(), base) != 0)
        start = base;
    vb::OpenFolder folder(err, start);
    if (start == path)
        return folder;
    std::size_t from = start.size() + 1;
    while (folder.isOpen() && from < path.size()) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, slash - from);
        from = slash + 1;
        if (name.empty() || name == ".")
            continue;
        // A name that climbs is no folder below `base`.
        if (name == "..") {
            err.raise(vb::ErrorCode::PathNotFound, path);
            return vb::OpenFolder();
        }
        folder = vb::OpenFolder(err, folder, name,
                                from >= path.size() ? last : vb::FolderMissing::Fails);
    }
    return folder;
}

vb::OpenFolder openCompanyFolder(vb::Err& err, const vb::Installation& install, int code)
{
    return openOwnFolder(err, install, install.companyFolder(code));
}

ProgramFolders holdProgramFolder(const vb::Installation& install)
{
    ProgramFolders held;
    // Each folder is held before the next is looked for: the next is found, whatever its
    // letters, through the one before.
    const auto hold = [&held](vb::HeldFolder& into,
                              const std::function<vb::OpenFolder(vb::Err&)>& open) {
        if (!held.refused.empty())
            return;
        vb::Err err;
        vb::OpenFolder folder = open(err);
        const std::string path = folder.path();
        const bool linked = folder.linkRefused();
        if (folder.isOpen()) {
            into = vb::HeldFolder(std::move(folder));
            if (into.isOpen())
                return;
            err.raiseErrno(errno, path);
        } else if (err.pendingIs(vb::ErrorCode::PathNotFound)) {
            err.dismiss("not there: an installation not yet made, reached through the root");
            return;
        }
        held.refused = path;
        held.linked = linked;
        held.reason = err.description();
        err.dismiss("said by the program as it stops: refusedText");
    };
    hold(held.root, [&install](vb::Err& err) { return vb::OpenFolder(err, install.root()); });
    hold(held.ambwin,
         [&install](vb::Err& err) { return openOwnFolder(err, install, install.ambwinFolder()); });
    hold(held.program,
         [&install](vb::Err& err) { return openOwnFolder(err, install, install.programFolder()); });
    return held;
}

std::string refusedText(const ProgramFolders& folders)
{
    const std::string stop = ": il programma termina senza leggere né scrivere nulla.";
    if (folders.linked)
        return linkedFolderText(folders.refused) + stop;
    return "La cartella " + folders.refused + " non può essere aperta (" + folders.reason + ")" +
           stop;
}

std::string linkedFolderText(const std::string& path)
{
    return "La cartella " + path + " è un collegamento simbolico, non una cartella vera e propria";
}

bool linkedFolder(const std::string& path)
{
    return vb::entryKind(path) == vb::EntryKind::Link;
}

} // namespace amb::archives
