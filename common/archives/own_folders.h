#pragma once
// The folders of the installation that the suite alone makes: a company's folder (`ambaz0.NNN`)
// and the copies' own folders (`ambaz0.bak` and `ambaz0.bkk` inside it, a duplicate's folder,
// the copy made aside before a restore). Anyone who can write the shared folder could put a link
// in the place of any of them, to a folder of the person who makes the next copy or opens the
// company: a copy would write there, a restore bring its files into the company, a program open
// archives there. Such a folder is opened from the installation's root one name at a time (the
// program folder too), a link refused at each, so that what is read and written through it is in
// the real folder of the installation, whatever is put in the place of any of them afterwards.
//
//     vb::Err err;
//     const vb::OpenFolder copies =
//         archives::openOwnFolder(err, install, company + "/ambaz0.bkk", true);
//     if (copies.linkRefused())
//         say(archives::linkedFolderText(copies.path()) + ": non è stata usata.");

#include "platform/vb/error.h"
#include "platform/vb/held_folder.h"
#include "platform/vb/installation.h"
#include "platform/vb/open_folder.h"

#include <string>

namespace amb::archives {

// Opens the folder at `path`, one of the installation's own: below the installation's root each
// name is opened through the one before, refusing a link; a path elsewhere has its last name
// refused when a link. The folder named last is made when missing when `make`. On failure the
// folder is not open and its path() names the folder refused (linkRefused()) or missing, as `err`
// does.
vb::OpenFolder openOwnFolder(vb::Err& err, const vb::Installation& install,
                             const std::string& path, bool make = false);

// Opens the folder at `path`, which lies below the folder `base` (opened as given): each name
// after `base` is opened through the one before, refusing a link, the last made when missing
// when `make`. A path that does not lie below `base` is not opened (PathNotFound naming it).
// On failure the folder is not open and its path() names the folder refused or missing.
vb::OpenFolder openFolderBelow(vb::Err& err, const std::string& base, const std::string& path,
                               bool make = false);

// The folder of the company `code` opened so.
vb::OpenFolder openCompanyFolder(vb::Err& err, const vb::Installation& install, int code);

// The program folder opened so and held, as a program holds it for its life: every file of it
// is then opened through it. Nothing is held when it cannot be opened (missing, a link in the
// way): its files are then opened by their paths, each open saying what it finds.
// The same for `\ambwin`, the folder above it that holds the news banner, the downloads, the
// default PDF folder and the assistance archive: both are held, so that no file below `\ambwin`
// is named by its path again.
struct ProgramFolders
{
    vb::HeldFolder ambwin;
    vb::HeldFolder program;
};
ProgramFolders holdProgramFolder(const vb::Installation& install);

// The message of a folder refused because a link stands in its place, without a final stop:
// "La cartella <path> è un collegamento simbolico, non una cartella vera e propria".
std::string linkedFolderText(const std::string& path);

// Whether the folder at `path` is a symbolic link, whatever it points at.
bool linkedFolder(const std::string& path);

} // namespace amb::archives
