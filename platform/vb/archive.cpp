/*
 * Reads and writes fixed-length records by number over one file descriptor, turning each number
 * into a byte offset and each failure into an error in the caller's Err. The three record writers
 * (write, writeRun, zeroRun) share one path: check the number, run the barrier if this file's
 * writes are counts, tell the watches, change the bytes, flush a count, then tell the watches the
 * outcome. A descriptor of -1 means closed, and the operations test for it. Moving a file object
 * carries its descriptor and its watches along, so one object at a time owns them.
 */
#include "platform/vb/archive.h"

#include "platform/vb/posix_io_private.h"
#include "platform/vb/write_order.h"
#include "platform/vb/write_order_private.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace vb {

// The Err is kept by pointer and must outlive this object. recordLength must be above zero, since
// records() divides by it.
RandomFile::RandomFile(Err& err, int recordLength) : err_(&err), recordLength_(recordLength) {}

RandomFile::~RandomFile()
{
    endWatches();
    close();
}

// The source is left with -1 and no watches, so its destructor neither closes the descriptor now
// held here nor tells the watches that the file is gone.
RandomFile::RandomFile(RandomFile&& other) noexcept
    : err_(other.err_), recordLength_(other.recordLength_), fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)), watches_(std::exchange(other.watches_, {})),
      counts_(other.counts_)
{
    for (WriteWatch* w : watches_)
        w->moved(other, *this);
}

RandomFile& RandomFile::operator=(RandomFile&& other) noexcept
{
    if (this != &other) {
        // The old file's watches are told while its descriptor and path are still in place; after
        // close() they would be handed a closed file.
        endWatches();
        close();
        err_ = other.err_;
        recordLength_ = other.recordLength_;
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        watches_ = std::exchange(other.watches_, {});
        counts_ = other.counts_;
        for (WriteWatch* w : watches_)
            w->moved(other, *this);
    }
    return *this;
}

void RandomFile::watch(WriteWatch& watch)
{
    if (std::find(watches_.begin(), watches_.end(), &watch) == watches_.end())
        watches_.push_back(&watch);
}

void RandomFile::unwatch(WriteWatch& watch)
{
    std::erase(watches_, &watch);
}

void RandomFile::endWatches()
{
    // The list is emptied before the walk, so a watch that calls unwatch() from gone() does not
    // alter the vector being walked.
    for (WriteWatch* w : std::exchange(watches_, {}))
        w->gone(*this);
}

void RandomFile::telling(long first, long count, std::string_view bytes)
{
    // The list is walked in place: a watch must not add or remove watches of this file from
    // writing() or wrote().
    for (WriteWatch* w : watches_)
        w->writing(*this, first, count, bytes);
}

bool RandomFile::told(long first, long count, bool ok)
{
    for (WriteWatch* w : watches_)
        w->wrote(*this, first, count, ok);
    return ok;
}

bool RandomFile::flushOthers()
{
    std::string failed;
    int failure = 0;
    if (io::flushWritten(fd_, failed, failure))
        return true;
    // When the barrier fails without giving an error number, EIO stands in, so that the error
    // raised is never number zero.
    err_->raiseErrno(failure ? failure : EIO, failed);
    return false;
}

bool RandomFile::flush()
{
    if (io::flushOwn(fd_))
        return true;
    err_->raiseErrno(errno, path_);
    return false;
}

void RandomFile::startFlush()
{
    // Offset 0 with length 0 covers the file up to its end. The result is dropped because a later
    // flush() does the real work and reports its own failure.
    if (fd_ >= 0 && flushesOn())
        (void)::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void RandomFile::flushAtNextBarrier()
{
    if (fd_ >= 0)
        io::keepForBarrier(fd_, false);
}

bool RandomFile::beforeCount()
{
    return !counts_ || flushOthers();
}

bool RandomFile::afterCount(bool written)
{
    if (!counts_ || !written)
        return written;
    if (io::flushOwn(fd_))
        return true;
    err_->raiseErrno(errno, path_);
    return false;
}

bool RandomFile::open(const std::string& path, Access access)
{
    close();
    // Set before the attempt, so that after a failed open the later "not open" errors still name
    // the file that was asked for.
    path_ = path;
    // Never through a symbolic link in the archive's place: one put there by anyone who can
    // write the shared folder, to a file of the person whose program opens the archive, would
    // have that file read and written as an archive.
    fd_ = io::openFile(path, access == Access::Read ? O_RDONLY | O_NOFOLLOW
                                                    : O_RDWR | O_CREAT | O_NOFOLLOW);
    if (fd_ < 0 && access == Access::ReadWrite && (errno == EACCES || errno == EROFS))
        fd_ = io::openFile(path, O_RDONLY | O_NOFOLLOW);
    if (fd_ < 0) {
        io::raiseOpenError(*err_, errno, path);
        return false;
    }
    return true;
}

void RandomFile::close()
{
    io::closeFile(fd_);
    // Without this reset a second close(), such as the destructor's, could close a descriptor
    // number since given to another file.
    fd_ = -1;
}

long long RandomFile::size() const
{
    // A size that cannot be read, like a closed file, counts as 0 bytes.
    return fd_ < 0 ? 0 : std::max(0LL, io::fileSize(fd_));
}

long RandomFile::records() const
{
    // The division drops a partial record: 250 bytes with records of 100 give 2.
    return static_cast<long>(size() / recordLength_);
}

bool RandomFile::checkNumber(long n)
{
    if (fd_ < 0) {
        err_->raise(ErrorCode::BadFileName, path_, n); // the file is not open
        return false;
    }
    if (n < 1) {
        err_->raise(ErrorCode::BadRecordNumber, path_, n);
        return false;
    }
    return true;
}

std::string RandomFile::read(long n, bool* exists)
{
    std::string bytes;
    const ReadStatus status = read(n, bytes);
    if (exists)
        *exists = status == ReadStatus::Found;
    return bytes;
}

ReadStatus RandomFile::read(long n, std::string& bytes)
{
    ReadStatus status = ReadStatus::Failed;
    if (checkNumber(n)) {
        // Widened before multiplying, so the offset does not overflow where long has 32 bits. With
        // records of 128 bytes, record 3 starts at byte 256.
        const long long offset = static_cast<long long>(n - 1) * recordLength_;
        if (!io::readAt(fd_, offset, static_cast<std::size_t>(recordLength_), bytes))
            err_->raiseErrno(errno, path_, n);
        else
            status = bytes.empty() ? ReadStatus::PastEnd : ReadStatus::Found;
    } else {
        bytes.clear();
    }
    // Done for every status, so callers get a full record length to decode: 40 bytes found of a
    // 100-byte record are followed by 60 zeros.
    bytes.resize(static_cast<std::size_t>(recordLength_), '\0');
    return status;
}

bool RandomFile::write(long n, std::string_view bytes)
{
    if (!checkNumber(n))
        return false;
    const auto length = static_cast<std::size_t>(recordLength_);
    const long long offset = static_cast<long long>(n - 1) * recordLength_;
    // Comes before telling(), so a failed barrier leaves the watches untold; once writing() has
    // been sent, every path out goes through told().
    if (!beforeCount())
        return false;
    bool written;
    if (bytes.size() == length) {
        telling(n, 1, bytes);
        written = io::writeAt(fd_, offset, bytes);
    } else {
        std::string record(bytes.substr(0, length));
        record.resize(length, '\0');
        telling(n, 1, record);
        written = io::writeAt(fd_, offset, record);
    }
    // afterCount() has already recorded its own error, so this returns before the errno report
    // below, which is for a failed write only.
    if (written && !afterCount(true))
        return told(n, 1, false);
    if (!written) {
        err_->raiseErrno(errno, path_, n);
        return told(n, 1, false);
    }
    return told(n, 1, true);
}

std::string RandomFile::readRun(long first, long count)
{
    std::string bytes;
    readRun(first, count, bytes);
    return bytes;
}

bool RandomFile::readRun(long first, long count, std::string& bytes)
{
    // Tested before the number, so an empty run succeeds even on a closed file.
    if (count < 1) {
        bytes.clear();
        return true;
    }
    if (!checkNumber(first)) {
        bytes.clear();
        return false;
    }
    const long long offset = static_cast<long long>(first - 1) * recordLength_;
    if (!io::readAt(fd_, offset, static_cast<std::size_t>(count) * static_cast<std::size_t>(recordLength_),
                    bytes)) {
        err_->raiseErrno(errno, path_, first);
        return false;
    }
    return true;
}

bool RandomFile::readRun(long first, long count, char* out, std::size_t& got)
{
    got = 0;
    if (count < 1)
        return true;
    if (!checkNumber(first))
        return false;
    const long long offset = static_cast<long long>(first - 1) * recordLength_;
    if (!io::readInto(fd_, offset,
                      static_cast<std::size_t>(count) * static_cast<std::size_t>(recordLength_), out,
                      got)) {
        err_->raiseErrno(errno, path_, first);
        return false;
    }
    return true;
}

void RandomFile::readsInRuns()
{
    // A hint: the reads give the same bytes whether the system takes it or not.
    if (fd_ >= 0)
        ::posix_fadvise(fd_, 0, 0, POSIX_FADV_RANDOM);
}

bool RandomFile::tryReadRun(long first, long count, std::string& bytes)
{
    // checkNumber() is not used here because it would record an error. Unlike readRun(), an empty
    // run gives false.
    if (count < 1 || fd_ < 0 || first < 1) {
        bytes.clear();
        return false;
    }
    const long long offset = static_cast<long long>(first - 1) * recordLength_;
    return io::readAt(fd_, offset,
                      static_cast<std::size_t>(count) * static_cast<std::size_t>(recordLength_), bytes);
}

// The bytes go out as given, with no padding of a short last record. The count told to the watches
// is rounded up: 250 bytes with records of 100 make (250 + 99) / 100 = 3.
bool RandomFile::writeRun(long first, std::string_view bytes)
{
    if (bytes.empty())
        return true;
    if (!checkNumber(first))
        return false;
    const long long offset = static_cast<long long>(first - 1) * recordLength_;
    // A last record given in part is a record written too.
    const long count =
        static_cast<long>((bytes.size() + static_cast<std::size_t>(recordLength_) - 1) /
                          static_cast<std::size_t>(recordLength_));
    if (!beforeCount())
        return false;
    telling(first, count, bytes);
    if (!io::writeAt(fd_, offset, bytes)) {
        err_->raiseErrno(errno, path_, first);
        return told(first, count, false);
    }
    // The count's flush runs first, so the watches hear of success only once the flush has
    // succeeded too.
    return told(first, count, afterCount(true));
}

bool RandomFile::truncate(long count)
{
    if (fd_ < 0) {
        err_->raise(ErrorCode::BadFileName, path_); // the file is not open
        return false;
    }
    if (count < 0) {
        err_->raise(ErrorCode::BadRecordNumber, path_, count);
        return false;
    }
    if (!io::beforeChange(fd_)) {
        err_->raiseErrno(errno, path_);
        return false;
    }
    // The old size must be taken before the cut, and only when changes are being followed. With
    // records of 100, cutting 500 bytes to 3 records reports 200 bytes from 300; growing them to 8
    // records reports 300 bytes from 500.
    const long long size = io::writtenWatched() ? io::fileSize(fd_) : -1;
    const long long length = static_cast<long long>(count) * recordLength_;
    int done;
    // A signal can interrupt the call before it changes anything, so EINTR means try again.
    do {
        done = ::ftruncate(fd_, static_cast<off_t>(length));
    } while (done != 0 && errno == EINTR);
    if (done != 0) {
        err_->raiseErrno(errno, path_);
        return false;
    }
    // A file made longer reads as zeros in its new bytes; one made shorter loses its last ones.
    if (size >= 0)
        io::written(fd_, size < length ? size : length,
                    size < length ? length - size : size - length);
    return true;
}

bool RandomFile::zeroRun(long first, long count)
{
    if (count < 1)
        return true;
    if (!checkNumber(first))
        return false;
    const long long offset = static_cast<long long>(first - 1) * recordLength_;
    if (!beforeCount())
        return false;
    telling(first, count, {});
    if (!io::zeroAt(fd_, offset, static_cast<long long>(count) * recordLength_)) {
        err_->raiseErrno(errno, path_, first);
        return told(first, count, false);
    }
    return told(first, count, afterCount(true));
}

// The length is in bytes, not records, so a file that ended inside a record can be brought back to
// exactly that size.
bool RandomFile::shorten(long long bytes)
{
    if (!isOpen()) {
        err_->raise(ErrorCode::BadFileName, path_); // the file is not open
        return false;
    }
    if (!io::cutAt(fd_, bytes)) {
        err_->raiseErrno(errno, path_);
        return false;
    }
    return true;
}

} // namespace vb
