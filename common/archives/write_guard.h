#pragma once
// The guard of a save that writes several records or files: what the save wrote is put back
// unless the save reached its end.
//
//     amb::archives::WriteGuard guard;
//     if (!guard.keep(art, n) || !art.put(n, changed)) return guard.undo(message);
//     if (!guard.keepFile(rowsPath) || !writeRows(...)) return guard.undo(message);
//     guard.commit();                        // the save reached its end: all stays
//
// Before a record or a file is written the save names it to the guard, which keeps its bytes
// as they are then (once: the first keep wins). Without commit(), rollback() or the
// destructor writes the kept bytes back, the last kept first, each record under its lock, so
// an early return or a failure leaves the files as they were. A record that lay past the end
// of its file had no bytes to keep and is left where it is: such records are added past the
// count of a counters slot, which the failed save never raised, so no reader sees them. A
// file that did not exist is removed again.

#include "platform/vb/archive.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace amb::archives {

// The words a failure message gets when putting back what the save wrote failed too.
std::string restoreFailedNote(const std::string& file);

class WriteGuard
{
public:
    WriteGuard() = default;
    // Puts everything back unless committed or already rolled back.
    ~WriteGuard();
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

    // Keeps record n of `file` as it is now. False, with failed() the file, when it cannot be
    // read: the save must not write it then.
    bool keep(vb::RandomFile& file, long n);
    template <class R> bool keep(vb::Archive<R>& archive, long n)
    {
        return keep(archive.file(), n);
    }
    // Keeps record n of `file` as the caller read it just now under the record's lock
    // (`bytes`, and whether it lay in the file), without reading it again.
    void keepRead(vb::RandomFile& file, long n, std::string bytes, bool existed);
    // Keeps the whole file at `path`: its bytes, or that it does not exist. False, with
    // failed() the file, when it exists and cannot be read.
    bool keepFile(const std::string& path);

    // The save reached its end: nothing is put back.
    void commit() { done_ = true; }

    // Puts back what was kept, the last first, and ends the guard. Returns "" when all was put
    // back, else the first file that could not be (the others are still tried). Must not be
    // called while this program holds the lock of a kept record: the lock taken to put it
    // back would end that one.
    std::string rollback();

    // rollback(), then `message` as it is, or with restoreFailedNote() of the file that could
    // not be put back.
    std::string undo(const std::string& message);

    // The file a keep could not read.
    const std::string& failed() const { return failed_; }

private:
    struct Kept
    {
        vb::RandomFile* file = nullptr; // a record of an open archive; nullptr: a whole file
        long record = 0;
        std::string path;
        bool existed = false;
        std::string bytes;
    };
    std::vector<Kept> kept_;
    // What is kept, found without a walk over kept_: a save of many records keeps each once.
    std::set<std::pair<const vb::RandomFile*, long>> records_;
    std::set<std::string> files_;
    std::string failed_;
    bool done_ = false;
};

} // namespace amb::archives
