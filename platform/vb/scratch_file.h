#pragma once
// A work file of the program's own: an anonymous file in the system's folder of temporary files
// (TMPDIR, else /tmp), which no other program can open and which goes when it is closed or the
// program ends, however it ends. Its bytes never need to reach the disk: nothing is flushed. For a
// copy of a company's files, taken into it as fast as the disk's cache takes them and written
// where they go once the copy lets the company go.
//
//     vb::ScratchFile work;
//     const long long at = work.append(err, bytes);   // -1: err says why, naming the folder
//     const std::string again = work.read(err, at, bytes.size());

#include "platform/vb/error.h"

#include <string>
#include <string_view>

namespace vb {

class ScratchFile
{
public:
    ScratchFile() = default;
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Writes `bytes` after those written before (the file is made at the first): the offset they
    // lie at, or -1, the error recorded in `err` naming the folder of temporary files.
    long long append(Err& err, std::string_view bytes);
    // The `length` bytes from `offset`; a read that fails or comes short is recorded in `err`.
    std::string read(Err& err, long long offset, long long length) const;

    // The folder it lies in.
    static std::string folder();

private:
    int fd_ = -1;
    long long size_ = 0;
};

// A folder of the program's own in the system's folder of temporary files, made under a name of
// its own, removed with all it holds when it goes: for files a program hands on by their names
// (an archive made of them, mail's attachments). Nothing in it needs to reach the disk.
class ScratchFolder
{
public:
    // Made now; when it cannot be, path() is empty and `err` says why, naming the folder of
    // temporary files.
    explicit ScratchFolder(Err& err);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace vb
