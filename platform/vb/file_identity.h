#pragma once
// Whether an open archive is still the file its path names. A program that writes an archive
// anew (a reorder builds it whole and renames it over the old one) leaves every other program
// holding the old file open: their reads and writes go on in a file no one else sees any more.
// A writer that must not lose its change asks first:
//
//     if (!vb::stillAtPath(fte.file())) ...   // reopen the archive, read the record again

#include "platform/vb/archive.h"

#include <optional>

namespace vb {

// True when `file` is open and its path names that same file; false when the path now names
// another file or none, or either cannot be looked at.
bool stillAtPath(const RandomFile& file);

// What the file system tells of an open file's bytes: which file it is, its size and the times
// of its last write and change. A pass that keeps what it read for a later one compares the
// state taken before it read with the state then:
//
//     const auto before = vb::fileState(fte.file());       // then the pass reads the bytes
//     ...
//     if (before && vb::unchangedSince(*before, vb::fileState(fte.file()))) ...   // kept: valid
//
// A write stamps the file with the file system's clock, which moves in steps: a write in the
// same step as the one before leaves the times as they were. A state taken while the file's
// times were still within a step of the clock (`settled` false) therefore vouches for nothing.
struct FileState
{
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modifiedSeconds = 0;
    long long modifiedNanoseconds = 0;
    long long changedSeconds = 0;
    long long changedNanoseconds = 0;
    bool settled = false; // the clock had moved on from the file's times when it was taken

    bool sameAs(const FileState& other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modifiedSeconds == other.modifiedSeconds &&
               modifiedNanoseconds == other.modifiedNanoseconds &&
               changedSeconds == other.changedSeconds &&
               changedNanoseconds == other.changedNanoseconds;
    }
};

// The state of the open file; none when it is not open or cannot be looked at.
std::optional<FileState> fileState(const RandomFile& file);

// True when `now` is the state of the file `then` was taken of, with nothing written to it
// since: `then` settled and the two the same.
bool unchangedSince(const FileState& then, const std::optional<FileState>& now);

} // namespace vb
