#include "platform/vb/lock.h"

#include "platform/vb/posix_io_private.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace vb {

namespace {

// The locks reach no further than this offset, far past any archive: a whole-file lock covers
// [offset, gateBase). Past it each range has its gate at gateBase + its offset, of its length.
constexpr long long gateBase = 1LL << 61;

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

bool busy(int error)
{
    return error == EAGAIN || error == EACCES || error == EINTR;
}

// The locks this process holds. A caller that holds one takes the next without the gate: it
// is inside its locked work, and making it queue behind a program that waits for a range it
// already holds (a nested change, or a range that overlaps its own) would make the two wait
// for each other.
std::atomic<int> heldInProcess{0};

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

// Waiting is in turn. A caller passes the range's gate: it takes the gate, then the range, and
// leaves the gate as soon as it holds the range; while the range is held, the first that waits
// for it keeps the gate, and one that comes later waits for the gate. So a holder that
// releases the range and asks for it again at once (a program saving in a loop) finds the gate
// taken and lets the waiter in, instead of taking the range back before the waiter's next try.
// The gate is held only by a caller that holds no other lock, and only while it waits, so no
// two programs ever wait for each other through it. The whole wait, gate and range, keeps to
// `wait`; a single try takes the range whenever it is free.
bool FileLock::acquire(int fd, Err& err, const std::string& path, LockWait wait)
{
    if (length_ == 0)
        length_ = gateBase - offset_;
    const int attempts = wait.attempts < 1 ? 1 : wait.attempts;
    bool inTurn = attempts > 1 && heldInProcess.load() == 0;
    bool gate = false;
    auto leaveGate = [&] {
        if (gate)
            setLock(fd, F_UNLCK, gateBase + offset_, length_);
        gate = false;
    };
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // A system that refuses the gate's offset leaves the plain tries.
        if (inTurn && !gate) {
            if (setLock(fd, F_WRLCK, gateBase + offset_, length_) == 0)
                gate = true;
            else if (!busy(errno))
                inTurn = false;
        }
        if (!inTurn || gate) {
            if (setLock(fd, F_WRLCK, offset_, length_) == 0) {
                leaveGate();
                fd_ = fd;
                ++heldInProcess;
                return true;
            }
            if (!busy(errno)) {
                const int error = errno;
                leaveGate();
                err.raiseErrno(error, path);
                io::closeFile(fd);
                return false;
            }
        }
        if (attempt + 1 < attempts)
            std::this_thread::sleep_for(std::chrono::milliseconds(wait.intervalMs));
    }
    leaveGate();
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
        --heldInProcess;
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
