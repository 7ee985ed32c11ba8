#include "platform/vb/lock.h"

#include "platform/vb/posix_io_private.h"
#include "platform/vb/save_gate.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vb {

namespace {

// The locks reach no further than this offset, far past any archive: a whole-file lock covers
// [offset, gateBase). Past it each range has its gate at gateBase + its offset, of its length.
constexpr long long gateBase = 1LL << 61;

constexpr int setCommand = io::setLockCommand;
constexpr int getCommand = io::getLockCommand;

struct flock lockRange(short type, long long offset, long long length)
{
    struct flock fl
    {
    };
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = static_cast<off_t>(length);
    return fl;
}

int setLock(int fd, short type, long long offset, long long length)
{
    struct flock fl = lockRange(type, offset, length);
    return ::fcntl(fd, setCommand, &fl);
}

bool busy(int error)
{
    return error == EAGAIN || error == EACCES || error == EINTR;
}

bool overlap(long long offset, long long length, long long otherOffset, long long otherLength)
{
    return offset < otherOffset + otherLength && otherOffset < offset + length;
}

// The locks this process holds, by the file (device and inode) they lie in.
struct Held
{
    int fd;
    dev_t device;
    ino_t inode;
    long long offset;
    long long length;
};
std::mutex heldMutex;
std::vector<Held> held;

struct FileId
{
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
};

FileId fileOf(int fd)
{
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino};
}

bool holdsIn(const FileId& file)
{
    const std::lock_guard<std::mutex> guard(heldMutex);
    for (const Held& h : held)
        if (h.device == file.device && h.inode == file.inode)
            return true;
    return false;
}

// Whether the gate of [offset, offset + length) is kept by a program waiting for a range that
// overlaps a lock this process holds in the file: that program may be waiting for us, and we
// must not wait for it. A gate lies at gateBase + the offset of the range its keeper waits
// for, of that range's length, so the gate's keeper tells what it waits for.
bool keptByOneWaitingForUs(int fd, const FileId& file, long long offset, long long length)
{
    struct flock fl = lockRange(F_WRLCK, gateBase + offset, length);
    if (::fcntl(fd, getCommand, &fl) != 0 || fl.l_type == F_UNLCK)
        return false;
    const long long waited = static_cast<long long>(fl.l_start) - gateBase;
    // A length of 0 reaches the end of every file: no gate is taken so, but it would cover
    // every range.
    const long long waitedLength = fl.l_len == 0 ? gateBase : static_cast<long long>(fl.l_len);
    const std::lock_guard<std::mutex> guard(heldMutex);
    for (const Held& h : held)
        if (h.device == file.device && h.inode == file.inode &&
            overlap(h.offset, h.length, waited, waitedLength))
            return true;
    return false;
}

// Whether another open file keeps the gate of [offset, offset + length): a program waits in
// turn for that range (length 0: to the end of the locks).
bool gateKept(int fd, long long offset, long long length)
{
    struct flock gate =
        lockRange(F_WRLCK, gateBase + offset, length == 0 ? gateBase - offset : length);
    return fd >= 0 && ::fcntl(fd, getCommand, &gate) == 0 && gate.l_type != F_UNLCK;
}

FileId fileAt(const std::string& path)
{
    struct stat st
    {
    };
    if (!io::PathAt(path).stat(st, true))
        return {};
    return {true, st.st_dev, st.st_ino};
}

bool sameFile(const FileId& a, const FileId& b)
{
    return a.known == b.known && a.device == b.device && a.inode == b.inode;
}

void remember(int fd, const FileId& file, long long offset, long long length)
{
    const std::lock_guard<std::mutex> guard(heldMutex);
    held.push_back({fd, file.device, file.inode, offset, length});
}

void forget(int fd)
{
    const std::lock_guard<std::mutex> guard(heldMutex);
    for (auto h = held.begin(); h != held.end(); ++h)
        if (h->fd == fd) {
            held.erase(h);
            return;
        }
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
    acquire(fd, file.err(), file.path(), wait, LockMode::Exclusive, file.descriptor());
}

FileLock::FileLock(Err& err, const std::string& path, LockWait wait)
{
    // A lock file is never opened through a link in its place, as an archive is not.
    const int fd = io::openLockFile(path, O_RDWR | O_CREAT | O_NOFOLLOW);
    if (fd < 0) {
        io::raiseOpenError(err, errno, path);
        return;
    }
    acquire(fd, err, path, wait);
}

FileLock::FileLock(Err& err, const std::string& path, long long offset, long long length,
                   LockMode mode, LockWait wait)
    : offset_(offset), length_(length)
{
    // A shared lock needs the file readable only, an exclusive one writable.
    const int fd = io::openFile(path, (mode == LockMode::Shared ? O_RDONLY : O_RDWR) | O_NOFOLLOW);
    if (fd < 0) {
        io::raiseOpenError(err, errno, path);
        return;
    }
    acquire(fd, err, path, wait, mode);
}

FileLock FileLock::onLockFile(Err& err, const std::string& path, LockMode mode, LockWait wait)
{
    FileLock lock;
    lock.offset_ = 0;
    lock.length_ = 1;
    int fd = io::openLockFile(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0666);
    if (fd < 0 && mode == LockMode::Shared && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd = io::openFile(path, O_RDONLY | O_NOFOLLOW);
    constexpr const char* notOrdinary = "Il file di blocco non è un file ordinario";
    if (fd < 0) {
        // A symbolic link in its place is not followed, and a folder is no lock file.
        if (errno == ELOOP || errno == EISDIR)
            err.raise(ErrorCode::PathFileAccess, path, 0, notOrdinary);
        else
            io::raiseOpenError(err, errno, path);
        return lock;
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        err.raise(ErrorCode::PathFileAccess, path, 0, notOrdinary);
        io::closeFile(fd);
        return lock;
    }
    lock.acquire(fd, err, path, wait, mode);
    return lock;
}

bool FileLock::changeMode(Err& err, const std::string& path, LockMode mode)
{
    if (fd_ < 0) {
        err.raise(ErrorCode::BadFileMode, path, 0, "Blocco non acquisito");
        return false;
    }
    heldByAnother_ = false;
    // A lock file this user may only read (onLockFile) holds a shared lock and never an
    // exclusive one: the system refuses it the writing.
    const int access = ::fcntl(fd_, F_GETFL);
    if (mode == LockMode::Exclusive && access >= 0 && (access & O_ACCMODE) == O_RDONLY) {
        err.raiseErrno(EACCES, path);
        return false;
    }
    // A lock of the open file put over the one it holds replaces it in one step: when the new
    // one cannot be had, the old one stays.
    if (setLock(fd_, mode == LockMode::Shared ? F_RDLCK : F_WRLCK, offset_, length_) == 0)
        return true;
    if (busy(errno)) {
        heldByAnother_ = true;
        err.raise(ErrorCode::PermissionDenied, path, 0, "File bloccato da un altro programma");
    } else {
        err.raiseErrno(errno, path);
    }
    return false;
}

// Waiting is in turn. A caller passes the range's gate: it takes the gate, then the range, and
// leaves the gate as soon as it holds the range; while the range is held, the first that waits
// for it keeps the gate, and one that comes later waits for the gate. So a holder that
// releases the range and asks for it again at once (a program saving in a loop) finds the gate
// taken and lets the waiter in, instead of taking the range back before the waiter's next try.
// That holds too for a caller that holds other locks, with one exception: a caller that holds
// a lock in the file does not wait for a gate kept by a program that waits for a range
// overlapping that lock (a nested change of its own record, or a chart insert waiting for a
// range over it), for that program waits for it: it takes the range as soon as it is free.
// The whole wait, gate and range, keeps to `wait`; a single try takes the range whenever it is
// free.
bool FileLock::acquire(int fd, Err& err, const std::string& path, LockWait wait, LockMode mode,
                       int opened)
{
    // A save waits for a copy of the company before it holds any lock another desk's save may
    // wait for (save_gate.h): the copies' gate first. The open of the file the layer made is
    // what the gate knows it by (a duplicate of it is not).
    if (!beforeGatedChange(opened >= 0 ? opened : fd, -1, {})) {
        err.raiseErrno(errno, path);
        io::closeFile(fd);
        return false;
    }
    if (length_ == 0)
        length_ = gateBase - offset_;
    const int attempts = wait.attempts < 1 ? 1 : wait.attempts;
    const FileId file = fileOf(fd);
    const short type = mode == LockMode::Shared ? F_RDLCK : F_WRLCK;
    // Shared holders do not wait for one another: only exclusive waits go in turn.
    bool inTurn = attempts > 1 && file.known && mode == LockMode::Exclusive;
    const bool holdsInFile = inTurn && holdsIn(file);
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
            else if (holdsInFile && keptByOneWaitingForUs(fd, file, offset_, length_))
                inTurn = false;
        }
        if (!inTurn || gate) {
            if (setLock(fd, type, offset_, length_) == 0) {
                leaveGate();
                fd_ = fd;
                if (file.known)
                    remember(fd, file, offset_, length_);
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
    heldByAnother_ = true;
    err.raise(ErrorCode::PermissionDenied, path, 0, "File bloccato da un altro programma");
    io::closeFile(fd);
    return false;
}

bool FileLock::isFileAt(const std::string& path) const
{
    if (fd_ < 0)
        return false;
    const FileId locked = fileOf(fd_);
    return locked.known && sameFile(locked, fileAt(path));
}

void FileLock::release()
{
    if (fd_ >= 0) {
        forget(fd_);
        setLock(fd_, F_UNLCK, offset_, length_);
        io::closeFile(fd_);
        fd_ = -1;
    }
}

FileLock lockFileAt(Err& err, const std::string& path, LockWait wait)
{
    // The wait goes in turns of a few tries: between two, a file renamed over the name ends
    // the wait for the old one. A name replaced again and again gives up in the end.
    constexpr int triesPerTurn = 10;
    constexpr int replacements = 50;
    const int attempts = wait.attempts < 1 ? 1 : wait.attempts;
    int left = attempts;
    for (int replaced = 0;;) {
        const FileId waited = fileAt(path);
        const int tries = left < triesPerTurn ? left : triesPerTurn;
        Err turn;
        FileLock lock(turn, path, LockWait{tries, wait.intervalMs});
        if (lock.locked() && lock.isFileAt(path))
            return lock;
        if (!lock.locked() && !turn.pendingIs(ErrorCode::PermissionDenied)) {
            err = std::move(turn);
            return lock;
        }
        // Locked on a file the name no longer holds, or waited for one replaced meanwhile.
        const bool moved = lock.locked() || !sameFile(waited, fileAt(path));
        left = moved ? attempts : left - tries;
        if (moved)
            ++replaced;
        if (left <= 0 || replaced > replacements) {
            if (turn)
                err = std::move(turn);
            else
                err.raise(ErrorCode::PermissionDenied, path, 0,
                          "File bloccato da un altro programma");
            lock.release();
            return lock;
        }
        turn.dismiss("the lock is asked again, of the file the name holds now");
    }
}

void FileLock::releaseRemoving(Err& err, const std::string& path)
{
    // A program waiting in turn keeps the range's gate: the file stays for it, so that it takes
    // the lock it waited for instead of starting over on a new file. One that waits without the
    // gate finds the file gone and takes the new one (lockFileAt).
    const bool waited = gateKept(fd_, offset_, length_);
    if (!waited && isFileAt(path)) {
        const io::PathAt at(path);
        if (!at.reached() || ::unlinkat(at.folder(), at.name(), 0) != 0)
            err.raiseErrno(errno, path);
    }
    release();
}

bool lockAwaited(RandomFile& file, long long offset, long long length)
{
    return gateKept(file.descriptor(), offset, length);
}

FileLock::~FileLock()
{
    release();
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), offset_(other.offset_), length_(other.length_),
      heldByAnother_(other.heldByAnother_)
{
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        offset_ = other.offset_;
        length_ = other.length_;
        heldByAnother_ = other.heldByAnother_;
    }
    return *this;
}

} // namespace vb
