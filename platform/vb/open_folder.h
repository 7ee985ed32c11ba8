#pragma once
// A folder held open by its descriptor, so that what is listed, read and written in it through
// the functions of files.h that take it (listFolder, entryKind, readOrdinaryFile,
// copyOrdinaryFile, writeFile, WorkCopy) stays in the folder that was opened, whatever is put
// in its place afterwards.
//
//     vb::Err err;
//     vb::OpenFolder copies(err, company + "/ambaz0.bak", vb::FolderLink::Refused,
//                           vb::FolderMissing::Made);
//     if (!copies.isOpen())
//         ...                                  // copies.linkRefused(): a link stands there
//     if (!vb::writeFile(err, copies, "ambrelo.cli", bytes)) ...
//
// The folder of a copy that the suite alone makes (the internal and automatic copies, a
// duplicate's folder) is opened with FolderLink::Refused: anyone who can write the shared folder
// could put a link in its place, to a folder of the person who makes the next copy, and the
// copy would write there, or a restore read from there.

#include "platform/vb/error.h"

#include <string>
#include <string_view>

namespace vb {

enum class FolderLink {
    Followed, // a link at the folder's own path is followed (a folder the person chose)
    Refused,  // a link there is refused, whatever it points at
};

enum class FolderMissing {
    Fails, // a missing folder is PathNotFound
    Made,  // a missing folder is made first (its parent must be there)
};

class OpenFolder
{
public:
    OpenFolder() = default;
    // Opens the folder at `path`. On failure the folder is not open and `err` says why, naming
    // `path`: PathNotFound when nothing or no folder is there, PathFileAccess ("Collegamento
    // simbolico non ammesso") for a link refused, with linkRefused() true.
    OpenFolder(Err& err, std::string path, FolderLink link = FolderLink::Followed,
               FolderMissing missing = FolderMissing::Fails);
    // Opens the folder `name` of the open folder `parent`, by its descriptor, refusing a link in
    // its place (linkRefused(), PathFileAccess naming parent/name) and made there when missing
    // and asked: a folder opened so down from a folder held open is the real one, whatever is
    // put in the place of any of them meanwhile.
    OpenFolder(Err& err, const OpenFolder& parent, const std::string& name,
               FolderMissing missing = FolderMissing::Fails);
    ~OpenFolder();
    OpenFolder(OpenFolder&& other) noexcept;
    OpenFolder& operator=(OpenFolder&& other) noexcept;
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // Whether the folder was refused for being a symbolic link.
    bool linkRefused() const { return linkRefused_; }
    int descriptor() const { return fd_; }
    const std::string& path() const { return path_; }
    // The path of the entry `name` of the folder, for messages.
    std::string pathOf(std::string_view name) const;

private:
    int fd_ = -1;
    std::string path_;
    bool linkRefused_ = false;
};

} // namespace vb
