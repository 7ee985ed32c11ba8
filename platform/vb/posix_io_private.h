#pragma once
// Internal helpers of the file layer: whole reads and writes on descriptors, and the
// recording of a failed system call.

#include "platform/vb/error.h"

#include <fcntl.h>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace vb::io {

// Open-file-description locks where the system has them: they exclude two descriptors of
// one process as well as two processes.
#ifdef F_OFD_SETLK
inline constexpr int setLockCommand = F_OFD_SETLK;
inline constexpr int getLockCommand = F_OFD_GETLK;
#else
inline constexpr int setLockCommand = F_SETLK;
inline constexpr int getLockCommand = F_GETLK;
#endif

// Records errno of a failed open of `path`: a missing parent folder is PathNotFound; a link
// refused by O_NOFOLLOW (ELOOP) is PathFileAccess described as linkRefused.
void raiseOpenError(Err& err, int errnoValue, const std::string& path);

// The description of an entry refused for being a symbolic link.
inline constexpr const char* linkRefused = "Collegamento simbolico non ammesso";
// The description of an entry refused for being no ordinary file (a folder, a pipe, a device).
inline constexpr const char* notOrdinaryFile = "Non è un file ordinario";

// Opens with O_CLOEXEC added; retries on EINTR. Returns -1 with errno set on failure. A new
// file takes `mode` less the umask (or what the folder's default ACL gives). A path below a
// folder the program holds (held_folder.h) is opened down from the held folder, O_NOFOLLOW
// added, no link followed at any name of it (ELOOP), never above it (EXDEV for "..").
int openFile(const std::string& path, int flags, int mode = 0666);
// The same for `name` inside the open folder `folder` (AT_FDCWD: `name` is a path).
int openFileAt(int folder, const std::string& name, int flags, int mode = 0666);
// openFile() for a lock file: its name and bytes hold nothing a count stands on (a lock lives
// with the process that holds it), so one made by its open is no change of its folder and no
// barrier waits for it.
int openLockFile(const std::string& path, int flags, int mode = 0666);
// The lock file open at `fd` (at `path`), made by this user in a folder its group may write (the
// shared folder of several desks, set-group-ID so that its files take its group), is made
// writable by the group too: a new file takes 0666 less the umask, 0644 under the usual 022, and
// the other desks of the group could not lock it for writing. Nothing otherwise.
void letGroupWriteLockFile(int fd, const std::string& path);

// The descriptor of a folder the program holds, shared by those using it at the moment.
struct HeldDescriptor
{
    int fd = -1;
    explicit HeldDescriptor(int descriptor) : fd(descriptor) {}
    ~HeldDescriptor();
    HeldDescriptor(const HeldDescriptor&) = delete;
    HeldDescriptor& operator=(const HeldDescriptor&) = delete;
};
// The held folder `path` lies in (the longest held path it starts with, or equals; with
// `strictly`, one it names something below), `rest` set to the names below it ("" for the folder
// itself) and `heldPath`, when given, to the folder's path as held; null when it lies in none.
std::shared_ptr<const HeldDescriptor> heldAbove(const std::string& path, std::string& rest,
                                                std::string* heldPath = nullptr,
                                                bool strictly = false);
// The held folder that the open folder `folder` is, known by its device and inode whatever path
// reached it, `heldPath` set to its path as held; null when it is none.
std::shared_ptr<const HeldDescriptor> heldAs(int folder, std::string& heldPath);
// Opens `rest` (names separated by "/"; "" is the folder itself) down from the open folder
// `folder`, as openFile does below a held folder.
int openBeneath(int folder, const std::string& rest, int flags, int mode);
// Whether openBeneath asks the kernel to go down (openat2) where it can, or goes one name at a
// time as on a kernel without it (for the tests of that way); the setting before is returned.
bool setBeneathByKernel(bool on);

// A path as the layer gives it to the system's calls that take a folder and a name (fstatat,
// unlinkat, renameat, mkdirat): below a held folder, the folder of its last name reached down
// from the held one through no link, and that name (a held folder itself is an entry of the held
// folder above it); elsewhere AT_FDCWD and the path itself.
class PathAt
{
public:
    explicit PathAt(const std::string& path);
    // The path is kept by reference: a temporary one would be gone before the calls it names.
    explicit PathAt(std::string&&) = delete;
    ~PathAt();
    PathAt(const PathAt&) = delete;
    PathAt& operator=(const PathAt&) = delete;
    // False when the way down failed, errno then set (ELOOP for a link on the way).
    bool reached() const { return folder_ != -1; }
    int folder() const { return folder_; }
    const char* name() const { return keep_ ? name_.c_str() : path_.c_str(); }
    // Whether the path lies below a held folder: its last name is then never followed either.
    bool held() const { return keep_ != nullptr; }
    // fstatat of the path; a link at the last name followed (`follow`) only outside a held
    // folder. False with errno set.
    bool stat(struct stat& st, bool follow) const;

private:
    const std::string& path_;
    std::shared_ptr<const HeldDescriptor> keep_;
    int folder_ = AT_FDCWD;
    int own_ = -1;
    std::string name_; // the last name, below a held folder
};
void closeFile(int fd);
// The system's name of the open descriptor `fd` (its path now, for a message or a comparison:
// nothing is opened by it); empty when the system gives none.
std::string pathOfDescriptor(int fd);
// The file layer opened `descriptor`: what the copies' gate found of the number before no longer
// holds.
void descriptorOpened(int descriptor);

// Opens `name` of `folder` for reading only when it is an ordinary file: never through a link
// in its place, never waiting on a pipe put there, its kind looked at on the descriptor opened.
// The descriptor (blocking again), or -1: `refusal` tells linkRefused or notOrdinaryFile for an
// entry of another kind, nullptr with errno set for a failed open.
int openOrdinaryAt(int folder, const std::string& name, const char*& refusal);
// The same for `path`, a failure recorded in `err` naming it: an entry of another kind is
// PathFileAccess with the refusal as its description.
int openForReading(Err& err, const std::string& path);

// The whole open file `fd` into `out`, when it is no longer than `limit` bytes; a longer one
// is not read at all (its length, not its room on the disk, is what a whole read would hold):
// false, `out` empty, PathFileAccess naming `path` with a description that says the file is too
// large. A read that fails is recorded naming `path`.
bool readWhole(Err& err, int fd, const std::string& path, long long limit, std::string& out);

// Reads up to `length` bytes at `offset`; returns the bytes read (fewer at the end of the
// file), or false with errno set.
bool readAt(int fd, long long offset, std::size_t length, std::string& out);
// The same into `out`, room for `length` bytes; `done` tells the bytes read (before a failure
// too).
bool readInto(int fd, long long offset, std::size_t length, char* out, std::size_t& done);
// Writes all of `bytes` at `offset`; false with errno set.
bool writeAt(int fd, long long offset, std::string_view bytes);
// Makes bytes [offset, offset + length) zero, extending the file to hold them; where the file
// system can, without writing them (the blocks released). False with errno set.
bool zeroAt(int fd, long long offset, long long length);
// Cuts the file to `length` bytes when it is longer (a change, as a write is).
bool cutAt(int fd, long long length);
// Tells the written point (change_points.h), when one is set, of the `length` bytes from
// `offset` a change of the open file `fd` wrote: what every writer of the layer calls once its
// bytes reached the system.
void written(int fd, long long offset, long long length);
// Whether a written point is set: for a writer that must ask the system where its bytes went.
bool writtenWatched();
// Size of the open file, -1 on failure.
long long fileSize(int fd);

// Takes the gate of the company folder the change is in (save_gate.h), then calls the change
// point (change_points.h), when one is set: every change of a file, a link,
// a name or a folder entry the layer makes comes after it. Given the open file the change
// concerns (its bytes or its length), the order point is told and the file joins those the
// next barrier flushes (write_order.h). False, errno set, when the change fault fails the
// change (change_points.h): the caller then makes no change and reports the failure.
[[nodiscard]] bool beforeChange(int descriptor = -1);
// The same before the making or the removal of the entry `name` of the open folder `folder`
// (-1: `name` is a path) that needs no flush of the folder (a work copy made or removed, a
// file removed). A removal whose failure nobody is told of (a work copy discarded) is not
// `failable`: the change fault is not asked.
[[nodiscard]] bool beforeEntryChange(int folder, const std::string& name, bool failable = true);
// The same before a link, a rename or a removal of `name` in the open folder `folder` (-1:
// `name` is a path, its folder the one it names): the folder joins those the next barrier
// flushes.
[[nodiscard]] bool beforeFolderChange(int folder, const std::string& name, bool failable = true);

// The barrier: puts on the disk each file (and folder) changed since the last one, but for the
// open file `except` (-1: none), each once. False at a flush that failed, with `failed` naming
// its file and `failure` its errno; the others are flushed all the same. Nothing when the
// flushes are off.
bool flushWritten(int except, std::string& failed, int& failure);
// Puts the bytes of the open file on the disk (`whole`: its metadata too, and whether the
// flushes are on or not), which then leaves those the next barrier flushes. False with errno
// set.
bool flushOwn(int descriptor, bool whole = false);
// The open file, about to be closed unflushed (a work copy discarded), leaves those the next
// barrier flushes.
void forget(int descriptor);

} // namespace vb::io
