#include "platform/vb/write_order.h"

#include "platform/vb/change_points.h"
#include "platform/vb/posix_io_private.h"
#include "platform/vb/write_order_private.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

// The files changed since the last barrier are kept by identity (device and inode), each with
// a descriptor of its own: a file closed since (writeFileRange, appendFile) is flushed all the
// same, and one descriptor number reused for another file is another file. changing() adds a
// file at its first change, flushWritten() flushes and drops all but the file it is called for,
// flushOwn() and forget() drop one. A descriptor found among them is remembered for the epoch
// it was found in, so that the next write through it looks up nothing: every open of a file
// begins a new epoch (every descriptor written through comes from one, and its number may have
// named another file before), and so does a file leaving the set (under the lock, before its
// descriptor is closed). A close need not: the lock's duplicates come and go between writes.

namespace vb {

namespace {

std::atomic<bool>& flushing()
{
    static std::atomic<bool> on{true};
    return on;
}

std::atomic<OrderPoint>& orderPoint()
{
    static std::atomic<OrderPoint> point{nullptr};
    return point;
}

std::atomic<FlushFault>& flushFault()
{
    static std::atomic<FlushFault> fault{nullptr};
    return fault;
}

struct Changed
{
    dev_t device;
    ino_t inode;
    int descriptor; // our own
    bool folder;
};

// More files than this changed with no barrier between (work that counts nothing) are flushed
// all at once, a barrier made early, so that the descriptors kept stay few.
constexpr std::size_t mostKept = 64;

std::atomic<unsigned long>& descriptorEpoch()
{
    static std::atomic<unsigned long> epoch{0};
    return epoch;
}

struct ChangedFiles
{
    std::mutex lock;
    std::vector<Changed> files;
    // Descriptors of files in `files`, as found in epoch `knownIn`.
    std::vector<int> known;
    unsigned long knownIn = 0;
    std::string failed; // a flush made early that failed, for the next barrier to say
    int failure = 0;
    // FlushWithNextCount: the file whose next count leaves its flush to the one after it, and
    // the file whose count's flush is owed so (kept among `files` until it is flushed).
    bool armed = false;
    dev_t armedDevice = 0;
    ino_t armedInode = 0;
    bool owes = false;
    dev_t owedDevice = 0;
    ino_t owedInode = 0;
};

// Whether a count's flush is owed: read at every change, so without the lock.
std::atomic<bool>& owing()
{
    static std::atomic<bool> owes{false};
    return owes;
}

// Under the lock: whether the count owed is the file's of `device` and `inode`.
bool owedBy(const ChangedFiles& changed, dev_t device, ino_t inode)
{
    return changed.owes && changed.owedDevice == device && changed.owedInode == inode;
}

// Under the lock: the count owed is no longer.
void paid(ChangedFiles& changed)
{
    changed.owes = false;
    owing().store(false, std::memory_order_relaxed);
}

ChangedFiles& changedFiles()
{
    // Never destroyed, as the held folders' table: a file closed at the process's exit still
    // finds it.
    static ChangedFiles& changed = *new ChangedFiles;
    return changed;
}

// Under the lock.
void remember(ChangedFiles& changed, int descriptor)
{
    const unsigned long now = descriptorEpoch().load(std::memory_order_relaxed);
    if (changed.knownIn != now) {
        changed.known.clear();
        changed.knownIn = now;
    }
    changed.known.push_back(descriptor);
}

bool remembered(const ChangedFiles& changed, int descriptor)
{
    return changed.knownIn == descriptorEpoch().load(std::memory_order_relaxed) &&
           std::find(changed.known.begin(), changed.known.end(), descriptor) !=
               changed.known.end();
}

void tell(int descriptor, OrderEvent event)
{
    if (const OrderPoint point = orderPoint().load(std::memory_order_relaxed))
        point(descriptor, event);
}

bool sameFile(const Changed& c, const struct stat& st)
{
    return c.device == st.st_dev && c.inode == st.st_ino;
}

// The file a message names: its path, or the descriptor's own name when the system gives none.
std::string pathOf(int descriptor)
{
    const std::string path = io::pathOfDescriptor(descriptor);
    return path.empty() ? "/proc/self/fd/" + std::to_string(descriptor) : path;
}

// After a failed flush of a file: the system takes the pages the flush did not write for written
// (no longer waiting for the disk, so no later flush writes them) while every read still finds
// them. They are written again as they read, through the same descriptor, and the file joins
// those the next barrier flushes, so that nothing counts on them before they are on the disk.
// No change point: the bytes are those the file holds already. What cannot be written again
// stays as it is, the flush's failure said all the same.
void writeAgain(int descriptor)
{
    struct stat st
    {
    };
    if (::fstat(descriptor, &st) != 0 || !S_ISREG(st.st_mode))
        return;
    constexpr std::size_t chunk = std::size_t{1} << 20;
    std::string bytes(std::min(chunk, static_cast<std::size_t>(st.st_size)), '\0');
    for (off_t at = 0; at < st.st_size;) {
        const auto want =
            static_cast<std::size_t>(std::min(static_cast<off_t>(bytes.size()), st.st_size - at));
        const ssize_t got = ::pread(descriptor, bytes.data(), want, at);
        if (got <= 0)
            return;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::pwrite(descriptor, bytes.data() + done,
                                         static_cast<std::size_t>(got - done), at + done);
            if (put <= 0)
                return;
            done += put;
        }
        io::written(descriptor, at, got);
        at += got;
    }
    io::keepForBarrier(descriptor, false);
}

// fsync or fdatasync; a file that cannot be flushed (EINVAL: a special file) has nothing to
// wait for. A failed one has its file written again (writeAgain), errno kept.
bool flushDescriptor(int descriptor, bool whole)
{
    if (const FlushFault fault = flushFault().load(std::memory_order_relaxed);
        fault && fault(descriptor)) {
        writeAgain(descriptor);
        errno = EIO;
        return false;
    }
    int done;
    do {
        done = whole ? ::fsync(descriptor) : ::fdatasync(descriptor);
    } while (done != 0 && errno == EINTR);
    if (done == 0 || errno == EINVAL)
        return true;
    const int failure = errno;
    writeAgain(descriptor);
    errno = failure;
    return false;
}

void dropFile(int descriptor)
{
    struct stat st
    {
    };
    if (::fstat(descriptor, &st) != 0)
        return;
    ChangedFiles& changed = changedFiles();
    const std::lock_guard<std::mutex> hold(changed.lock);
    for (auto it = changed.files.begin(); it != changed.files.end(); ++it)
        if (sameFile(*it, st)) {
            if (owedBy(changed, st.st_dev, st.st_ino))
                paid(changed);
            io::closeFile(it->descriptor);
            changed.files.erase(it);
            io::descriptorsMoved();
            return;
        }
}

// A count written through `descriptor` under FlushWithNextCount: its flush is left to the next
// count of the file, which takes the arming. False (the count flushed as any other) when the
// file is not the one armed, or is not among those changed.
bool leftToNext(int descriptor)
{
    ChangedFiles& changed = changedFiles();
    {
        const std::lock_guard<std::mutex> hold(changed.lock);
        if (!changed.armed)
            return false;
    }
    struct stat st
    {
    };
    if (::fstat(descriptor, &st) != 0)
        return false;
    const std::lock_guard<std::mutex> hold(changed.lock);
    if (!changed.armed || changed.armedDevice != st.st_dev || changed.armedInode != st.st_ino)
        return false;
    if (std::none_of(changed.files.begin(), changed.files.end(),
                     [&](const Changed& c) { return sameFile(c, st); }))
        return false;
    changed.armed = false;
    changed.owes = true;
    changed.owedDevice = st.st_dev;
    changed.owedInode = st.st_ino;
    owing().store(true, std::memory_order_relaxed);
    return true;
}

// Puts the count owed on the disk unless `descriptor` (-1: none) is its own file; `failed`
// names the file when that flush failed (errno set).
bool settle(int descriptor, std::string* failed)
{
    if (!owing().load(std::memory_order_relaxed))
        return true;
    struct stat st
    {
    };
    const bool known = descriptor >= 0 && ::fstat(descriptor, &st) == 0;
    ChangedFiles& changed = changedFiles();
    int own = -1;
    {
        const std::lock_guard<std::mutex> hold(changed.lock);
        if (!changed.owes)
            return true;
        if (known && owedBy(changed, st.st_dev, st.st_ino))
            return true;
        for (const Changed& c : changed.files)
            if (owedBy(changed, c.device, c.inode))
                own = c.descriptor;
        if (own < 0) {
            paid(changed);
            return true;
        }
    }
    if (!flushDescriptor(own, false)) {
        // Owed no longer, so that the change it fails is the only one (what the save then puts
        // back is written); left among the changed files, for the next barrier to flush again.
        const int failure = errno;
        if (failed)
            *failed = pathOf(own);
        {
            const std::lock_guard<std::mutex> hold(changed.lock);
            paid(changed);
        }
        errno = failure;
        return false;
    }
    tell(own, OrderEvent::Flushed);
    dropFile(own);
    return true;
}

} // namespace

bool flushChanges(Err& err)
{
    std::string failed;
    int failure = 0;
    if (io::flushWritten(-1, failed, failure))
        return true;
    err.raiseErrno(failure ? failure : EIO, failed);
    return false;
}

FlushWithNextCount::FlushWithNextCount(int descriptor, bool on) : armed_(false)
{
    struct stat st
    {
    };
    if (!on || !flushesOn() || descriptor < 0 || ::fstat(descriptor, &st) != 0)
        return;
    ChangedFiles& changed = changedFiles();
    const std::lock_guard<std::mutex> hold(changed.lock);
    changed.armed = true;
    changed.armedDevice = st.st_dev;
    changed.armedInode = st.st_ino;
    armed_ = true;
}

FlushWithNextCount::~FlushWithNextCount()
{
    if (!armed_)
        return;
    ChangedFiles& changed = changedFiles();
    const std::lock_guard<std::mutex> hold(changed.lock);
    changed.armed = false;
}

bool flushOwedCount(Err& err)
{
    std::string failed;
    if (settle(-1, &failed))
        return true;
    err.raiseErrno(errno, failed);
    return false;
}

bool setFlushes(bool on)
{
    return flushing().exchange(on);
}

bool flushesOn()
{
    return flushing().load(std::memory_order_relaxed);
}

OrderPoint setOrderPoint(OrderPoint point)
{
    return orderPoint().exchange(point);
}

FlushFault setFlushFault(FlushFault fault)
{
    return flushFault().exchange(fault);
}

} // namespace vb

namespace vb::io {

void toldFileSystemFlushed(int folder)
{
    tell(folder, OrderEvent::FileSystemFlushed);
}

void descriptorsMoved()
{
    descriptorEpoch().fetch_add(1, std::memory_order_relaxed);
}

bool watched()
{
    return flushesOn() || orderPoint().load(std::memory_order_relaxed) != nullptr;
}

void changing(int descriptor, bool folder)
{
    tell(descriptor, OrderEvent::Writing);
    keepForBarrier(descriptor, folder);
}

namespace {

thread_local int unkeptDepth = 0;

} // namespace

UnkeptChanges::UnkeptChanges(bool on) : on_(on)
{
    if (on_)
        ++unkeptDepth;
}

UnkeptChanges::~UnkeptChanges()
{
    if (on_)
        --unkeptDepth;
}

void keepForBarrier(int descriptor, bool folder)
{
    if (!flushesOn() || unkeptDepth > 0)
        return;
    ChangedFiles& changed = changedFiles();
    if (!folder) {
        const std::lock_guard<std::mutex> hold(changed.lock);
        if (remembered(changed, descriptor))
            return;
    }
    struct stat st
    {
    };
    if (::fstat(descriptor, &st) != 0)
        return; // the change itself fails on a descriptor that names nothing
    std::vector<Changed> early;
    {
        const std::lock_guard<std::mutex> hold(changed.lock);
        for (const Changed& c : changed.files)
            if (sameFile(c, st)) {
                if (!folder)
                    remember(changed, descriptor);
                return;
            }
        if (changed.files.size() >= mostKept) {
            early = std::exchange(changed.files, {});
            if (changed.owes)
                paid(changed);
            descriptorsMoved();
        }
    }
    // A barrier made early is later still than the count it comes before; a failure is said by
    // the next one.
    std::string failed;
    int failure = 0;
    for (const Changed& c : early) {
        if (flushDescriptor(c.descriptor, c.folder))
            tell(c.descriptor, OrderEvent::Flushed);
        else if (failed.empty()) {
            failure = errno;
            failed = pathOf(c.descriptor);
        }
        closeFile(c.descriptor);
    }
    const int own = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    const std::lock_guard<std::mutex> hold(changed.lock);
    if (!failed.empty() && changed.failed.empty()) {
        changed.failed = failed;
        changed.failure = failure;
    }
    if (own >= 0) {
        changed.files.push_back({st.st_dev, st.st_ino, own, folder});
        if (!folder)
            remember(changed, descriptor);
        return;
    }
    // No descriptor to keep the file by: the next barrier cannot flush it, so it says so.
    if (changed.failed.empty()) {
        changed.failed = pathOf(descriptor);
        changed.failure = errno;
    }
}

bool flushWritten(int except, std::string& failed, int& failure)
{
    failed.clear();
    failure = 0;
    if (!flushesOn())
        return true;
    struct stat kept
    {
    };
    const bool keeps = except >= 0 && ::fstat(except, &kept) == 0;
    std::vector<Changed> due;
    ChangedFiles& changed = changedFiles();
    {
        const std::lock_guard<std::mutex> hold(changed.lock);
        std::vector<Changed> left;
        for (const Changed& c : changed.files)
            (keeps && sameFile(c, kept) ? left : due).push_back(c);
        if (changed.owes && std::none_of(left.begin(), left.end(), [&](const Changed& c) {
                return owedBy(changed, c.device, c.inode);
            }))
            paid(changed);
        if (left.size() != changed.files.size())
            io::descriptorsMoved();
        changed.files = std::move(left);
        failed = std::exchange(changed.failed, {});
        failure = std::exchange(changed.failure, 0);
    }
    bool ok = failed.empty();
    for (const Changed& c : due) {
        if (flushDescriptor(c.descriptor, c.folder)) {
            tell(c.descriptor, OrderEvent::Flushed);
        } else if (ok) {
            failure = errno;
            failed = pathOf(c.descriptor);
            ok = false;
        }
        closeFile(c.descriptor);
    }
    return ok;
}

bool flushOwn(int descriptor, bool whole)
{
    if (!whole && !flushesOn())
        return true;
    if (!whole && leftToNext(descriptor))
        return true;
    if (!flushDescriptor(descriptor, whole))
        return false;
    tell(descriptor, OrderEvent::Flushed);
    if (flushesOn())
        dropFile(descriptor);
    return true;
}

bool settleOwedCount(int descriptor)
{
    return settle(descriptor, nullptr);
}

void forgetAll()
{
    ChangedFiles& changed = changedFiles();
    const std::lock_guard<std::mutex> hold(changed.lock);
    for (const Changed& c : changed.files)
        closeFile(c.descriptor);
    changed.files.clear();
    if (changed.owes)
        paid(changed);
    descriptorsMoved();
}

void forget(int descriptor)
{
    if (descriptor >= 0 && flushesOn())
        dropFile(descriptor);
}

} // namespace vb::io
