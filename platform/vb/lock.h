#pragma once
// Short advisory locks around a read-raise-write of shared counters, so that two programs
// never take the same record or document number.
//
//     vb::FileLock lock = vb::lockRecord(tot, 7);       // waits briefly for another holder
//     if (!lock.locked()) { ...error recorded in the archive's Err... }
//     RecTot slot = tot.get(7);
//     slot.count += 1;
//     if (!tot.put(7, slot)) ...
//     // the lock ends with `lock`
//
// The lock belongs to the open file, not to the process: two archives opened on the same
// file in one process exclude each other as two programs do. Only code that takes the lock
// is held back; plain readers and writers are not (the locks are advisory).
//
// In a save (a vb::SaveSpan), a lock of a file in a company's folder takes the company's copies'
// gate first, as a change there does (save_gate.h), so that no save holds a lock while it waits
// for a copy; a lock whose wait for the gate the person gave up is not held, its error the
// description of the wait given up.

#include "platform/vb/archive.h"
#include "platform/vb/error.h"

#include <string>

namespace vb {

// How long to wait for a lock that another holder has: `attempts` tries, `intervalMs` apart.
struct LockWait
{
    int attempts = 200;
    int intervalMs = 10;
};

// Whether a lock excludes every other holder of its range or only the exclusive ones: shared
// locks of one range stand side by side, and an exclusive lock stands with none of them.
enum class LockMode { Exclusive, Shared };

class FileLock
{
public:
    // A lock that holds nothing.
    FileLock() = default;
    // Locks `length` bytes from `offset` of an open file; length 0 locks the whole file,
    // whatever its size. On failure records PermissionDenied in the file's Err.
    FileLock(RandomFile& file, long long offset, long long length, LockWait wait = {});
    // Locks the whole file at `path` through a descriptor of its own (the file is created
    // when missing). A symbolic link in the file's place is refused, never followed, by both
    // constructors of a path: PathFileAccess ("Collegamento simbolico non ammesso").
    FileLock(Err& err, const std::string& path, LockWait wait = {});
    // Locks `length` bytes from `offset` of the existing file at `path` through a descriptor
    // of its own, as `mode` says; a missing file is FileNotFound and is not made. A shared lock
    // is asked `wait.attempts` times, not in turn.
    FileLock(Err& err, const std::string& path, long long offset, long long length, LockMode mode,
             LockWait wait = {});
    // Locks the first byte of the lock file at `path` as `mode` says, through a descriptor of
    // its own: the file is made when missing (its folder must be there) and is never opened
    // through a symbolic link, nor taken when it is anything but an ordinary file (the lock not
    // held, the error recorded). It is opened for writing where it can be, so that the lock may
    // become exclusive (changeMode); one that this user may only read still takes a shared lock.
    static FileLock onLockFile(Err& err, const std::string& path, LockMode mode,
                               LockWait wait = {});
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return fd_ >= 0; }
    // Whether the lock (or a changeMode) was not had because another holder kept it, rather
    // than because the file could not be opened, written or locked at all.
    bool heldByAnother() const { return heldByAnother_; }
    // Whether the locked file is still the one named `path`: a file rewritten through a
    // temporary renamed over its name is another file, and a lock taken on the old one guards
    // nothing. False when not locked or when `path` names no file.
    bool isFileAt(const std::string& path) const;
    // Turns the lock held into one of `mode` at one try, on the same open file, so that it is
    // never let go meanwhile: a shared lock becomes exclusive only while no other holder has the
    // range, an exclusive one becomes shared at once. False when not held or when the change
    // cannot be made: the lock then stays as it was, and `err` records PermissionDenied when
    // another holder keeps the range (the file named `path`), or the cause.
    bool changeMode(Err& err, const std::string& path, LockMode mode);
    // Ends the lock early.
    void release();
    // Ends the lock of a lock file and removes the file at `path` when it is still the locked
    // one and no other program waits for it in turn: while the lock is held no other program
    // holds it, and one that was about to wait on the removed file takes the lock again on the
    // file then at `path` (lockFileAt). A removal that fails leaves the file, as a lock file
    // left is harmless, and is recorded in `err`.
    void releaseRemoving(Err& err, const std::string& path);

private:
    // `opened`: the descriptor the file layer opened, when `fd` is a duplicate of it.
    bool acquire(int fd, Err& err, const std::string& path, LockWait wait,
                 LockMode mode = LockMode::Exclusive, int opened = -1);

    int fd_ = -1; // a descriptor of our own on the locked open file
    long long offset_ = 0;
    long long length_ = 0;
    bool heldByAnother_ = false;
};

// Locks the whole file that `path` names, for a file rewritten through a temporary renamed
// over its name: a file put under the name while the lock is awaited is the one whose lock is
// asked next, and the lock given is on the file the name holds once it is taken. Each file
// is waited for as `wait` says; on failure the error is in `err` and the lock is not held.
FileLock lockFileAt(Err& err, const std::string& path, LockWait wait = {});

// Whether another program waits in turn for the lock of `length` bytes from `offset` of an
// open file (length 0: the whole file), as a FileLock asks for it: the first program that waits
// for a held range keeps its gate until it holds the range. False when the file is not open.
bool lockAwaited(RandomFile& file, long long offset, long long length);

// Locks record n of an archive.
template <class R> FileLock lockRecord(Archive<R>& archive, long n, LockWait wait = {})
{
    return FileLock(archive.file(), static_cast<long long>(n - 1) * R::length, R::length, wait);
}

// Whether another program waits in turn for the lock of record n of an archive.
template <class R> bool recordAwaited(Archive<R>& archive, long n)
{
    return lockAwaited(archive.file(), static_cast<long long>(n - 1) * R::length, R::length);
}

} // namespace vb
