#pragma once
// Packing files into a zip archive (libzip).
//
//     ziparchive::Result r = ziparchive::creazip("/root/ambwin/ambrelo.zip", "/root/ambwin/ambwin/ambaz0.001",
//                                  "/root");
//     if (r.code != 0) say(r.cause);
//
// The archive holds every file lying directly in the folder (no subfolders, no hidden files),
// each stored under its path from the root folder with "/" separators, deflated. The archive
// is written beside and renamed into place: a failed packing leaves no half archive.

#include <string>

namespace ziparchive {

struct Result
{
    int code = 0; // 0 when the archive was written
    std::string cause;
    int files = 0; // the files stored
};

Result creazip(const std::string& archive, const std::string& folder, const std::string& root);

} // namespace ziparchive
