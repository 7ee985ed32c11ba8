#pragma once
// A folder of the installation held by the program for its life, as it holds its company: while
// a HeldFolder stands, the file layer names nothing below the folder's path by that path again.
// Every open, look, removal or rename of a path below it (archives, settings, work files, lock
// files, listings) goes down from the held descriptor one name at a time, no link followed, so
// that what is read and written is in the folder that was opened and checked, whatever is put in
// its place or in the place of any folder above it afterwards. Callers keep their paths.
//
//     vb::Err err;
//     vb::HeldFolder company(archives::openCompanyFolder(err, install, code));
//     if (!company.isOpen()) ...                 // company.folder().linkRefused(): a link
//     vb::Archive<Rec> cli(err);
//     cli.open(install.companyFile(code, "ambrelo.cli"));   // opened through the held folder
//
// A folder held twice (two windows on one company) is held until the last lets it go.
//
// A held folder is known by what it is (its device and inode), not by the letters of its path:
// resolveUnder (paths.h), which matches the programs' names without regard to case, goes down
// from the held folder above a path one name at a time through descriptors, and a folder it
// reaches that is held goes on as that folder, named as it was held; every later open of the path
// then goes through its descriptor. The installation's root is held first of all by every
// program (archives::holdProgramFolder): no path below it is opened through a link.

#include "platform/vb/open_folder.h"

#include <string>

namespace vb {

class HeldFolder
{
public:
    HeldFolder() = default;
    // Holds `folder` when it is open; a folder not open holds nothing.
    explicit HeldFolder(OpenFolder folder);
    ~HeldFolder();
    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    bool isOpen() const { return folder_.isOpen(); }
    const OpenFolder& folder() const { return folder_; }
    // Lets the folder go: paths below it are opened by their path again.
    void release();

private:
    OpenFolder folder_;
    long key_ = 0;
};

// The path, as it was held, of the deepest folder the process holds that `path` lies in or is;
// empty when it lies in none.
std::string heldFolderAbove(const std::string& path);

} // namespace vb
