#pragma once
// What every demo writer answers when a file cannot be written or a record cannot be read: the
// failure in Italian naming the file, with the reason the file layer recorded.
//
//     if (!writer.write(err, path)) return cannotWrite(err, path);
//     if (auto failure = readDemoRecord(archive, 1, record)) return failure;
//
// and how they open the archives they write.

#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>
#include <utility>

namespace ambdemo {

// The failure a demo writer answers when `path` could not be written.
inline std::string cannotWrite(const std::string& path)
{
    return "Non è stato possibile scrivere il file " + path;
}

// The same with the reason the file layer recorded in `err`, when it recorded one.
inline std::string cannotWrite(const vb::Err& err, const std::string& path)
{
    const std::string why = err ? err.description() : std::string();
    return cannotWrite(path) + (why.empty() ? "" : " (" + why + ")");
}

// The failure a demo writer answers when a record of `path` could not be read, with the reason
// the file layer recorded in `err`.
inline std::string cannotRead(const vb::Err& err, const std::string& path)
{
    const std::string why = err ? err.description() : std::string();
    return "Non è stato possibile leggere il file " + path + (why.empty() ? "" : " (" + why + ")");
}

// Record n of `archive` into `record` (an empty record past the end of the file): the failure
// naming the file when it cannot be read, for the demo to stop on instead of writing from an
// empty record.
template <class R>
std::optional<std::string> readDemoRecord(vb::Archive<R>& archive, long n, R& record)
{
    if (archive.read(n, record) != vb::ReadStatus::Failed)
        return std::nullopt;
    std::string failure = cannotRead(archive.file().err(), archive.path());
    archive.file().err().clear();
    return failure;
}

// Opens each archive on its file of the company, in order; the message of the first that
// cannot be opened.
//
//     if (auto failed = openAll(install, 0, std::pair{&tot, "ambrelo.tot"},
//                               std::pair{&gio, "ambrelo.gio"}))
//         return failed;
template <class... Archives>
std::optional<std::string> openAll(const vb::Installation& install, int company,
                                   std::pair<Archives*, const char*>... files)
{
    std::optional<std::string> failed;
    auto one = [&](auto& file) {
        const std::string path = install.companyFile(company, file.second);
        if (!failed && !file.first->open(path))
            failed = cannotWrite(path);
    };
    (one(files), ...);
    return failed;
}

} // namespace ambdemo
