#pragma once
// Folder listings and copies of the company maintenance windows.
//
// On this system the Windows marks map to: hidden = a name that begins with "."; read-only =
// no write permission; system files do not exist. The rule of the copy loops that passed over
// entries "with no attribute at all" has no counterpart here: every listed file is taken.

#include <functional>
#include <string>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace amb::company {

struct Listing
{
    bool hidden = false;  // hidden files too
    bool folders = false; // sub-folders too
};

// The entries of `folder` in listing order (sorted by name), without "." and "..". A missing
// folder has none; one that is there and cannot be listed gives none with the failure in
// `err`, so that a copy of it is not taken for a copy of an empty folder.
std::vector<std::string> listEntries(vb::Err& err, const std::string& folder, Listing what);

// Copies each named entry of `from` into `to` under the same name, replacing a file there;
// `before` runs before each copy. Sub-folders and files that cannot be copied are passed
// over. Returns the number of files that could not be copied (sub-folders not counted);
// `firstFailure`, when given, receives the error and the path of the first of them.
struct CopyFailure
{
    vb::Err err;
    std::string file;
};
int copyEntries(const std::string& from, const std::string& to,
                const std::vector<std::string>& names,
                const std::function<void(const std::string&)>& before = {},
                CopyFailure* firstFailure = nullptr);

// Whether the entry is read-only (no write permission for its owner) and not hidden.
bool isPlainReadOnly(const std::string& folder, const std::string& name);
// Gives the entry back its owner's write permission.
bool clearReadOnly(const std::string& path);

// Copies the files of the company folder of `code` into a new folder beside it whose name
// says before what the copy was made and when
// ("ambaz0.000-prima-del-ripristino-20261218-153000"). Returns that folder, or an empty text
// when the folder could not be made or listed or any file could not be copied (the
// incomplete folder is removed then): the caller says that no copy was kept.
std::string copyAside(const vb::Installation& install, int code,
                      const std::string& before = "prima-del-ripristino");

} // namespace amb::company
