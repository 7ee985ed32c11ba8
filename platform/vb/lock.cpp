#include "platform/vb/lock.h"

#include "platform/vb/posix_io_private.h"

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
    const int attempts = wait.attempts < 1 ? 1 : wait.attempts;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (setLock(fd, F_WRLCK, offset_, length_) == 0) {
            fd_ = fd;
            return true;
        }
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
            err.raiseErrno(errno, path);
            io::closeFile(fd);
            return false;
        }
        if (attempt + 1 < attempts)
            std::this_thread::sleep_for(std::chrono::milliseconds(wait.intervalMs));
    }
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
