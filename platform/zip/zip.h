#pragma once
// Packing files into a zip archive (libzip).
//
//     ziparchive::Result r = ziparchive::creazip("/root/ambwin/ambrelo.zip", "/root/ambwin/ambwin/ambaz0.001",
//                                  "/root");
//     if (r.code != 0) say(r.cause);
//
// The archive holds every ordinary file lying directly in the folder (no subfolders, no hidden
// files, no links), each stored under its path from the root folder with "/" separators,
// deflated. The archive is written beside and renamed into place: a failed packing leaves no
// half archive.

#include <functional>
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

// `order`, when given, puts the names of the files in the order they are read (a company's
// counters file before the archives it counts); else they go in name order.
Result creazip(const std::string& archive, const std::string& folder, const std::string& root,
               const std::function<std::vector<std::string>(std::vector<std::string>)>& order = {});

} // namespace ziparchive
