#include "common/archives/own_folders.h"

#include "platform/vb/files.h"

#include <algorithm>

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
    vb::OpenFolder folder(err, base);
    std::size_t from = base.size() + 1;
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
    vb::Err err;
    held.ambwin = vb::HeldFolder(openOwnFolder(err, install, install.ambwinFolder()));
    err.dismiss("nothing held: each file of the folder says what its open finds");
    held.program = vb::HeldFolder(openOwnFolder(err, install, install.programFolder()));
    err.dismiss("nothing held: each file of the folder says what its open finds");
    return held;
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
