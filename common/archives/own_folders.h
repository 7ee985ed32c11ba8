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

// The folders every program of the suite holds for its life, the installation's root first of
// all: the root as the person gave it, then `\ambwin` (the news banner, the downloads, the
// default PDF folder, the assistance archive) and the program folder, each opened from the one
// before refusing a link. While the root is held no path below it is opened through a link,
// whatever letters name it; the two below it are then the folders opened, whatever is put in their
// place. A folder that is not there (an installation not yet made) is not held and stops nothing:
// its files are reached through the root, each open saying what it finds. One that is there and
// cannot be held (a link, a folder that cannot be opened) is `refused`: the program says
// refusedText() and stops, reading and writing nothing.
struct ProgramFolders
{
    vb::HeldFolder root;
    vb::HeldFolder ambwin;
    vb::HeldFolder program;
    // The folder that could not be held, empty when none; `linked` when a link stands there,
    // else `reason` says why it could not be opened.
    std::string refused;
    bool linked = false;
    std::string reason;
};
ProgramFolders holdProgramFolder(const vb::Installation& install);

// What a program says before it stops when one of its folders could not be held: "La cartella
// <path> è un collegamento simbolico, non una cartella vera e propria: il programma termina senza
// leggere né scrivere nulla.", or "La cartella <path> non può essere aperta (<reason>): ...".
std::string refusedText(const ProgramFolders& folders);

// The message of a folder refused because a link stands in its place, without a final stop:
// "La cartella <path> è un collegamento simbolico, non una cartella vera e propria".
std::string linkedFolderText(const std::string& path);

// Whether the folder at `path` is a symbolic link, whatever it points at.
bool linkedFolder(const std::string& path);

} // namespace amb::archives
