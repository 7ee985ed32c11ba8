#pragma once
// Folder listings and copies of the company maintenance windows.
//
// On this system the Windows marks map to: hidden = a name that begins with "."; read-only =
// no write permission; system files do not exist. The rule of the copy loops that passed over
// entries "with no attribute at all" has no counterpart here: every listed file is taken.
//
// A copy takes ordinary files only, and never what a symbolic link points at: anyone who can
// write the shared folder could put there a link, named like an archive, to a file of the
// person who makes the next copy, and the copy would write that file's bytes where the link's
// maker reads them. A link (to a file or to a folder), or any entry that is neither an ordinary
// file nor a folder (a device, a pipe...), is left out and named at the copy's end. A
// sub-folder (the copies' own folders) is passed over as it always was: a copy is flat, and
// nothing of a sub-folder is read; but a copy into a folder takes the company's F24 files, its
// folder `ff24`, with its archives, and a restore puts them back. The copies of a company name
// the sub-folders they passed over (subfoldersNote).
//
// The folders a copy writes into and a restore reads from are held open (vb::OpenFolder), so
// that every file goes into, or comes from, the folder that was opened. The copies' own folders,
// which the suite alone makes (`ambaz0.bak`, `ambaz0.bkk`, a duplicate's `ambaz0.NNN`, the copy
// made aside before a restore), and the company's own folder, which every copy reads from or
// writes into, are opened refusing a link in their place: one put there, to a
// folder of the person who makes the copy, would have the copy write into that folder, or a
// restore bring its files into the shared company folder. Such a folder is refused, naming it
// (linkedFolderText), and nothing is written into it or read from it.

#include <functional>
#include <string>
#include <vector>

#include "common/archives/company_copy.h"
#include "common/archives/left_out.h"
#include "common/archives/own_folders.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "platform/vb/open_folder.h"

namespace amb::company {

struct Listing
{
    bool hidden = false;  // hidden files too
    bool folders = false; // sub-folders too
};

// The entries of `folder` in listing order (sorted by name), without "." and "..": files and
// symbolic links, and folders when asked. A missing folder has none; one that is there and
// cannot be listed gives none with the failure in `err`, so that a copy of it is not taken for
// a copy of an empty folder.
std::vector<std::string> listEntries(vb::Err& err, const std::string& folder, Listing what);
// The same of the open `folder`; of one that did not open, none, `err` holding what its opening
// recorded (a missing folder cleared).
std::vector<std::string> listEntries(vb::Err& err, const vb::OpenFolder& folder, Listing what);

// How a copy takes an entry, by what the entry itself is: an ordinary file is copied, a folder
// is passed over, anything else (a link, a device...) is left out and named.
enum class Taken { Copied, PassedOver, LeftOut };

// Copies each named ordinary file of `from` into `to` under the same name, replacing a file
// there (never writing through a link there), the counters file first (archives::copyOrder);
// `before` runs before each entry that is no
// link. Files that cannot be copied are passed over and counted; `firstFailure`, when given,
// receives the error and the path of the first of them. Links and every other entry that is
// no ordinary file are left out, sub-folders passed over (see above). A folder that is not open
// has nothing copied into it: each file fails.
using archives::CopyFailure;
struct CopyOutcome
{
    int failed = 0;                      // ordinary files that could not be copied
    std::vector<std::string> leftOut;    // entries left out: links, devices...
    std::vector<std::string> passedOver; // sub-folders
};
CopyOutcome copyEntries(const vb::OpenFolder& from, const vb::OpenFolder& to,
                        const std::vector<std::string>& names,
                        const std::function<void(const std::string&)>& before = {},
                        CopyFailure* firstFailure = nullptr);

// How a copy of a company takes it (copyCompany, takeCompany): the entries of the folder listed
// as `what` says, those `taken` keeps (all when not given), the F24 folder's files too when
// `f24`; `name` names the copy to the saves that wait for it; `meanwhile` runs between the files
// while the company's gate is held (the windows drawn: nothing that takes the person's input),
// `before` before each file written where the copy goes, once the gate went.
struct CompanyCopy
{
    Listing what;
    std::string name;
    std::function<bool(const std::string&)> taken;
    bool f24 = false;
    std::function<void()> meanwhile;
    std::function<void(const std::string&)> before;
};

// The files of the company folder `from` taken as a copy a crash could leave into `into`
// (archives::takeInCopyOrder under the company's gate held for the copy, archives::TakenCopy): its
// counters file first, then the entries listed as `how` says after it. A listing that fails, a
// gate that cannot be had or that the person gave up, sets `listErr` and ends the copy there,
// false; so does the work file that cannot be written (into.workError()).
bool takeCompany(const vb::OpenFolder& from, const CompanyCopy& how, vb::Err& listErr,
                 archives::TakenCopy& into);

// takeCompany, then, the gate gone, the files taken written into `to` (TakenCopy::writeInto,
// their file system flushed once after the last, `how.before` before each). A failure of the
// taking sets `listErr` as takeCompany says (the work file's named there too) and writes
// nothing; files that could not be read or written are counted, the first of them in
// `firstFailure` when given.
CopyOutcome copyCompany(const vb::OpenFolder& from, const vb::OpenFolder& to, const CompanyCopy& how,
                        vb::Err& listErr, CopyFailure* firstFailure = nullptr);

// The end messages name what was left out through archives::leftOutNote.
using archives::leftOutNote;

// The note of a copy of a company that names the company's sub-folders it passed over, through
// archives::passedOverNote; the copies' own folders (`ambaz0.bak`, `ambaz0.bkk`), which are no
// data of the company, are not named.
std::string subfoldersNote(const std::vector<std::string>& passedOver, const std::string& from);

// The folders of a copy the suite alone makes, the company's folder among them (see above), are
// opened through archives::openOwnFolder, refusing a link in the place of each, and refused with
// archives::linkedFolderText.
using archives::linkedFolderText;
using archives::openCompanyFolder;
using archives::openOwnFolder;

// Whether the entry is an ordinary file, read-only (no write permission for its owner) and not
// hidden.
bool isPlainReadOnly(const std::string& folder, const std::string& name);
// Gives the ordinary file at `path` back its owner's write permission. The file is opened
// without following a link and the permission of what was opened is changed: a link put in its
// place after it was looked at is left as it is, and so is what it points at (false then).
bool clearReadOnly(const std::string& path);

// Copies the files of the company folder of `code` into a new folder beside it whose name
// says before what the copy was made and when
// ("ambaz0.000-prima-del-ripristino-20261218-153000"), never through a link put in its place,
// as copyCompany copies (the F24 files too): the folder is made once the files are taken. Gives that folder once its files, their names and its own name are on the disk (a caller
// replaces the company's files only after), or an empty text when the folder could not be made
// or listed, any file could not be copied or the copy could not be put on the disk (the
// incomplete folder is removed then): the caller says that no copy was kept, and `why` when it
// is not empty (a copy of this program under way, a wait for the saves given up). The entries it
// left out are the caller's to name.
struct Aside
{
    std::string folder;
    std::vector<std::string> leftOut;
    std::string why;
};
// `meanwhile` runs between the files taken, as CompanyCopy's does.
Aside copyAside(const vb::Installation& install, int code,
                const std::string& before = "prima-del-ripristino",
                const std::function<void()>& meanwhile = {});

} // namespace amb::company
