#include "platform/vb/lock.h"

#include "platform/vb/posix_io_private.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace vb {

namespace {

// Open-file-description locks where the system has them: they exclude two descriptors of
// one process as well as two processes.
int setLock(int fd, short type, long long offset, long long length)
{
    struct flock fl
    {
    };
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = static_cast<off_t>(length);
#ifdef F_OFD_SETLK
    return ::fcntl(fd, F_OFD_SETLK, &fl);
#else
    return ::fcntl(fd, F_SETLK, &fl);
#endif
}

// Whether another descriptor holds a lock over the range (our own descriptor's do not count).
bool heldByAnother(int fd, long long offset, long long length)
{
    struct flock fl
    {
    };
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = static_cast<off_t>(length);
#ifdef F_OFD_GETLK
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0)
#else
    if (::fcntl(fd, F_GETLK, &fl) != 0)
#endif
        return false;
    return fl.l_type != F_UNLCK;
}

// The locks reach no further than this offset, far past any archive: a whole-file lock covers
// [offset, waitingBase). Past it each range has its waiting range at waitingBase + its offset,
// where every program waiting for the range holds a shared lock, so that a program coming for
// the range sees that others wait for it.
constexpr long long waitingBase = 1LL << 61;

bool busy(int error)
{
    return error == EAGAIN || error == EACCES || error == EINTR;
}

} // namespace

FileLock::FileLock(RandomFile& file, long long offset, long long length, LockWait wait)
    : offset_(offset), length_(length)
{
    if (!file.isOpen()) {
        file.err().raise(ErrorCode::BadFileName, file.path());
        return;
    }
    // A duplicate shares the open file (and so the lock) but lets us unlock safely even
    // when the archive is closed first.
    const int fd = ::fcntl(file.descriptor(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        file.err().raiseErrno(errno, file.path());
        return;
    }
    acquire(fd, file.err(), file.path(), wait);
}

FileLock::FileLock(Err& err, const std::string& path, LockWait wait)
{
    const int fd = io::openFile(path, O_RDWR | O_CREAT);
    if (fd < 0) {
        io::raiseOpenError(err, errno, path);
        return;
    }
    acquire(fd, err, path, wait);
}

bool FileLock::acquire(int fd, Err& err, const std::string& path, LockWait wait)
{
    if (length_ == 0)
        length_ = waitingBase - offset_;
    const long long waitingOffset = waitingBase + offset_;
    const int attempts = wait.attempts < 1 ? 1 : wait.attempts;
    // A program that comes while others wait for the range gives way: it joins them and tries
    // only after two intervals, in which each of them tries once. So a holder that releases and
    // takes the range again at once (a program saving in a loop) cannot keep it from a program
    // that waits; a single try (no wait) takes the range whenever it is free.
    bool waiting = false;
    int giveWay = 0;
    if (attempts > 1 && heldByAnother(fd, waitingOffset, length_))
        giveWay = std::min(2, attempts - 1);
    auto stopWaiting = [&] {
        if (waiting)
            setLock(fd, F_UNLCK, waitingOffset, length_);
        waiting = false;
    };
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (giveWay > 0) {
            --giveWay;
        } else if (setLock(fd, F_WRLCK, offset_, length_) == 0) {
            stopWaiting();
            fd_ = fd;
            return true;
        } else if (!busy(errno)) {
            err.raiseErrno(errno, path);
            stopWaiting();
            io::closeFile(fd);
            return false;
        }
        if (attempt + 1 >= attempts)
            break;
        // Said to the others; a failure to say it leaves the plain retries.
        if (!waiting)
            waiting = setLock(fd, F_RDLCK, waitingOffset, length_) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(wait.intervalMs));
    }
    stopWaiting();
    err.raise(ErrorCode::PermissionDenied, path, 0, "File bloccato da un altro programma");
    io::closeFile(fd);
    return false;
}

void FileLock::release()
{
    if (fd_ >= 0) {
        setLock(fd_, F_UNLCK, offset_, length_);
        io::closeFile(fd_);
        fd_ = -1;
    }
}

FileLock::~FileLock()
{
    release();
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), offset_(other.offset_), length_(other.length_)
{
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        offset_ = other.offset_;
        length_ = other.length_;
    }
    return *this;
}

} // namespace vb
