#pragma once
// Packing files into a zip archive (libzip).
//
//     ziparchive::Result r = ziparchive::creazip("/root/ambwin/ambrelo.zip", "/root/ambwin/ambwin/ambaz0.001",
//                                  "/root");
//     if (r.code != 0) say(r.cause);
//
// The archive holds every ordinary file lying directly in the folder (no subfolders, no hidden
// files, no links), each stored under its path from the root folder with "/" separators,
// deflated. The archive is made in memory, written into a work copy made new beside it (a link
// at any name there is never written through) and renamed into place: a failed packing leaves
// no half archive, and a link at the archive's own name is replaced, not followed.

#include <string>
#include <vector>

namespace ziparchive {

struct Result
{
    int code = 0; // 0 when the archive was written
    std::string cause;
    int files = 0; // the files stored
    // The entries left out because they are no ordinary file (a symbolic link, a device...):
    // what a link points at is never packed.
    std::vector<std::string> leftOut;
};

// `readFirst`, when given, names a file of the folder (a company's counters file) read whole
// before the folder is listed and stored first, as it was then; the others are read at the
// archive's close. A missing one is no failure; one that cannot be read fails the archive.
Result creazip(const std::string& archive, const std::string& folder, const std::string& root,
               const std::string& readFirst = {});

} // namespace ziparchive
