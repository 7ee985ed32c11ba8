#include "platform/vb/posix_io_private.h"

#include "platform/vb/change_points.h"
#include "platform/vb/read_count.h"
#include "platform/vb/save_gate.h"
#include "platform/vb/write_order_private.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

namespace {

constexpr int countedDescriptors = 4096;

std::array<std::atomic<long long>, countedDescriptors>& readCounts()
{
    static std::array<std::atomic<long long>, countedDescriptors> counts{};
    return counts;
}

void countRead(int fd, std::size_t bytes)
{
    if (fd >= 0 && fd < countedDescriptors)
        readCounts()[static_cast<std::size_t>(fd)].fetch_add(static_cast<long long>(bytes),
                                                             std::memory_order_relaxed);
}

} // namespace

namespace {

std::atomic<ChangePoint>& changePoint()
{
    static std::atomic<ChangePoint> point{nullptr};
    return point;
}

} // namespace

ChangePoint setChangePoint(ChangePoint point)
{
    return changePoint().exchange(point);
}

namespace {

std::atomic<ChangeFault>& changeFault()
{
    static std::atomic<ChangeFault> fault{nullptr};
    return fault;
}

std::atomic<ReadFault>& readFault()
{
    static std::atomic<ReadFault> fault{nullptr};
    return fault;
}

} // namespace

ChangeFault setChangeFault(ChangeFault fault)
{
    return changeFault().exchange(fault);
}

ReadFault setReadFault(ReadFault fault)
{
    return readFault().exchange(fault);
}

namespace {

std::atomic<WrittenPoint>& writtenPoint()
{
    static std::atomic<WrittenPoint> point{nullptr};
    return point;
}

} // namespace

WrittenPoint setWrittenPoint(WrittenPoint point)
{
    return writtenPoint().exchange(point);
}

long long bytesReadFrom(int descriptor)
{
    if (descriptor < 0 || descriptor >= countedDescriptors)
        return 0;
    return readCounts()[static_cast<std::size_t>(descriptor)].load(std::memory_order_relaxed);
}

} // namespace vb

namespace vb::io {

void raiseOpenError(Err& err, int errnoValue, const std::string& path)
{
    if (errnoValue == ELOOP) {
        err.raise(ErrorCode::PathFileAccess, path, 0, linkRefused);
        return;
    }
    if (errnoValue == ENOENT) {
        const auto slash = path.find_last_of('/');
        if (slash != std::string::npos && slash > 0) {
            struct stat st
            {
            };
            const std::string parent = path.substr(0, slash);
            if (!PathAt(parent).stat(st, true) || !S_ISDIR(st.st_mode)) {
                err.raise(ErrorCode::PathNotFound, path);
                return;
            }
        }
    }
    err.raiseErrno(errnoValue, path);
}

int openFile(const std::string& path, int flags, int mode)
{
    return openFileAt(AT_FDCWD, path, flags, mode);
}

namespace {

void folderChanging(int folder, const std::string& name);

int openRetried(int folder, const std::string& name, int flags, int mode)
{
    int fd;
    std::string rest;
    if (folder == AT_FDCWD) {
        if (const auto held = heldAbove(name, rest)) {
            fd = openBeneath(held->fd, rest, flags, mode);
            if (fd >= 0)
                descriptorsMoved();
            return fd;
        }
    }
    do {
        fd = ::openat(folder, name.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

namespace {

int openMaking(int folder, const std::string& name, int flags, int mode, bool nameCounts)
{
    // A file made in place by its open (an archive, a mark) is a new name of its folder, which
    // then joins the files the next barrier flushes: a count after it never stands on a name
    // the disk does not hold. A work copy (O_EXCL) is named by its link or rename instead. No
    // change point: the file is empty until its first write, which is one.
    const bool inPlace = nameCounts && (flags & O_CREAT) != 0 && (flags & O_EXCL) == 0;
    int fd = openRetried(folder, name, inPlace ? flags & ~O_CREAT : flags, mode);
    if (fd < 0 && inPlace && errno == ENOENT) {
        folderChanging(folder == AT_FDCWD ? -1 : folder, name);
        fd = openRetried(folder, name, flags, mode);
    }
    if (fd >= 0) {
        descriptorsMoved(); // the number may have named another file before
        descriptorOpened(fd);
    }
    return fd;
}

} // namespace

int openFileAt(int folder, const std::string& name, int flags, int mode)
{
    return openMaking(folder, name, flags, mode, true);
}

int openLockFile(const std::string& path, int flags, int mode)
{
    return openMaking(AT_FDCWD, path, flags, mode, false);
}

void letGroupWriteLockFile(int fd, const std::string& path)
{
    struct stat file
    {
    };
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || (file.st_mode & S_IWGRP) != 0 ||
        file.st_uid != ::geteuid())
        return;
    struct stat folder
    {
    };
    const auto slash = path.find_last_of('/');
    const std::string parent =
        slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    if (!PathAt(parent).stat(folder, true) || !S_ISDIR(folder.st_mode))
        return;
    if ((folder.st_mode & S_IWGRP) != 0 && folder.st_gid == file.st_gid)
        (void)::fchmod(fd, (file.st_mode & 07777) | S_IWGRP);
}

std::string pathOfDescriptor(int fd)
{
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string path(4096, '\0');
    const ssize_t n = ::readlink(link.c_str(), path.data(), path.size());
    path.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return path;
}

void closeFile(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

int openOrdinaryAt(int folder, const std::string& name, const char*& refusal)
{
    refusal = nullptr;
    // Not blocking: a pipe put there would otherwise hold the open until something writes it.
    const int fd = openFileAt(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ELOOP)
            refusal = linkRefused;
        return -1;
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0) {
        const int failure = errno;
        closeFile(fd);
        errno = failure;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        refusal = notOrdinaryFile;
        closeFile(fd);
        return -1;
    }
    // Blocking again: of the flags F_SETFL sets, O_NONBLOCK is the only one opened with.
    (void)::fcntl(fd, F_SETFL, 0);
    return fd;
}

int openForReading(Err& err, const std::string& path)
{
    const char* refusal = nullptr;
    const int fd = openOrdinaryAt(AT_FDCWD, path, refusal);
    if (fd >= 0)
        return fd;
    if (refusal != nullptr)
        err.raise(ErrorCode::PathFileAccess, path, 0, refusal);
    else
        raiseOpenError(err, errno, path);
    return -1;
}

bool readWhole(Err& err, int fd, const std::string& path, long long limit, std::string& out)
{
    out.clear();
    const long long size = fileSize(fd);
    if (size < 0) {
        err.raiseErrno(errno, path);
        return false;
    }
    if (size > limit) {
        err.raise(ErrorCode::PathFileAccess, path, 0,
                  "File troppo grande: " + std::to_string(size) + " byte, al massimo " +
                      std::to_string(limit));
        return false;
    }
    if (!readAt(fd, 0, static_cast<std::size_t>(size), out)) {
        const int failure = errno;
        out.clear();
        err.raiseErrno(failure ? failure : EIO, path);
        return false;
    }
    return true;
}

bool readAt(int fd, long long offset, std::size_t length, std::string& out)
{
    // Only the bytes read are kept, so a buffer of the right size is not cleared first: a run
    // read again and again into one buffer costs no fill of its length.
    if (out.size() != length)
        out.resize(length);
    std::size_t done = 0;
    const bool read = readInto(fd, offset, length, out.data(), done);
    out.resize(done);
    return read;
}

bool readInto(int fd, long long offset, std::size_t length, char* out, std::size_t& done)
{
    done = 0;
    if (const ReadFault fault = readFault().load(std::memory_order_relaxed); fault && fault(fd)) {
        errno = EIO;
        return false;
    }
    while (done < length) {
        const ssize_t n = ::pread(fd, out + done, length - done,
                                  static_cast<off_t>(offset + static_cast<long long>(done)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    countRead(fd, done);
    return true;
}

namespace {

// Calls the change point, then asks the change fault: false with errno set for a change it
// fails.
bool atChangePoint(int descriptor, const char* name, bool failable)
{
    // Nothing is changed while a count stands unflushed but the next count of its own file.
    if (!settleOwedCount(descriptor) && failable)
        return false;
    if (const ChangePoint point = changePoint().load(std::memory_order_relaxed))
        point();
    if (!failable)
        return true;
    if (const ChangeFault fault = changeFault().load(std::memory_order_relaxed)) {
        if (const int failure = fault(descriptor, name)) {
            errno = failure;
            return false;
        }
    }
    return true;
}

} // namespace

bool beforeChange(int descriptor)
{
    if (descriptor >= 0 && !beforeGatedChange(descriptor, -1, {}))
        return false;
    if (!atChangePoint(descriptor, nullptr, true))
        return false;
    if (descriptor >= 0)
        changing(descriptor, false);
    return true;
}

namespace {

// The folder of `name` (in `folder`, or the one its path names) joins the files the next
// barrier flushes.
void folderChanging(int folder, const std::string& name)
{
    if (folder >= 0) {
        changing(folder, true);
        return;
    }
    if (!watched())
        return;
    const auto slash = name.find_last_of('/');
    const std::string parent =
        slash == std::string::npos ? std::string(".") : name.substr(0, slash == 0 ? 1 : slash);
    const int fd = openFile(parent, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return; // the change itself then says what is wrong with the folder
    changing(fd, true);
    closeFile(fd);
}

} // namespace

bool beforeEntryChange(int folder, const std::string& name, bool failable)
{
    // A removal nobody is told of (a work copy discarded) is made whatever the gate says.
    if (!beforeGatedChange(-1, folder, name) && failable)
        return false;
    return atChangePoint(-1, name.c_str(), failable);
}

bool beforeFolderChange(int folder, const std::string& name, bool failable)
{
    if (!beforeGatedChange(-1, folder, name) && failable)
        return false;
    if (!atChangePoint(-1, name.c_str(), failable))
        return false;
    folderChanging(folder, name);
    return true;
}

bool writtenWatched()
{
    return writtenPoint().load(std::memory_order_relaxed) != nullptr;
}

void written(int fd, long long offset, long long length)
{
    if (length <= 0)
        return;
    if (const WrittenPoint point = writtenPoint().load(std::memory_order_relaxed)) {
        const int failure = errno;
        point(fd, offset, length);
        errno = failure;
    }
}

bool writeAt(int fd, long long offset, std::string_view bytes)
{
    if (!beforeChange(fd))
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(offset + static_cast<long long>(done)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            written(fd, offset, static_cast<long long>(done));
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    written(fd, offset, static_cast<long long>(done));
    return true;
}

bool zeroAt(int fd, long long offset, long long length)
{
    if (length <= 0)
        return true;
    if (!beforeChange(fd))
        return false;
    const long long end = offset + length;
    const long long size = fileSize(fd);
    if (size < 0)
        return false;
    if (size < end) {
        // The bytes the file grows by read as zeros.
        int done;
        do {
            done = ::ftruncate(fd, static_cast<off_t>(end));
        } while (done != 0 && errno == EINTR);
        if (done != 0)
            return false;
        written(fd, size, end - size);
    }
    const long long inside = (size < end ? size : end) - offset;
    if (inside <= 0)
        return true;
    // Releasing the range's blocks also drops its cached pages: one large write of zeros would
    // leave pages of many blocks, and each later write of one record into them costs the more
    // the larger they are.
    if (::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset),
                    static_cast<off_t>(inside)) == 0) {
        written(fd, offset, inside);
        return true;
    }
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return false;
    // A file system that cannot release blocks gets the zeros written.
    constexpr long long chunk = 65536;
    const std::string zeros(static_cast<std::size_t>(inside < chunk ? inside : chunk), '\0');
    for (long long at = 0; at < inside; at += chunk) {
        const long long left = inside - at;
        if (!writeAt(fd, offset + at,
                     std::string_view(zeros).substr(
                         0, static_cast<std::size_t>(left < chunk ? left : chunk))))
            return false;
    }
    return true;
}

bool cutAt(int fd, long long length)
{
    const long long size = fileSize(fd);
    if (size < 0)
        return false;
    if (size <= length)
        return true;
    if (!beforeChange(fd))
        return false;
    int done;
    do {
        done = ::ftruncate(fd, static_cast<off_t>(length));
    } while (done != 0 && errno == EINTR);
    if (done == 0)
        written(fd, length, size - length);
    return done == 0;
}

long long fileSize(int fd)
{
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return -1;
    return static_cast<long long>(st.st_size);
}

} // namespace vb::io
