#include "platform/vb/held_folder.h"

#include "platform/vb/change_points.h"
#include "platform/vb/posix_io_private.h"

#include <atomic>
#include <cerrno>
#include <linux/openat2.h>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vb {

namespace {

struct Held
{
    long key;
    std::string path;
    std::shared_ptr<const io::HeldDescriptor> descriptor;
    // What the folder is, whatever a path names it by.
    dev_t device;
    ino_t inode;
};

// The folders the process holds. The process's own table, as its descriptors are: the layer
// opens every path through it, whichever object of the program gave it.
struct HeldTable
{
    std::mutex lock;
    std::vector<Held> folders;
    long lastKey = 0;
    std::atomic<bool> any{false};
};

HeldTable& heldTable()
{
    // Never destroyed: a folder held by an object that outlives main (a static of the program)
    // lets it go at the process's exit, after the statics made before it are gone.
    static HeldTable& table = *new HeldTable;
    return table;
}

std::atomic<PathPoint>& pathPoint()
{
    static std::atomic<PathPoint> point{nullptr};
    return point;
}

// Whether the kernel has been found without openat2: the names are then opened one at a time.
std::atomic<bool>& withoutOpenat2()
{
    static std::atomic<bool> without{false};
    return without;
}

// Opens `name` of `folder` with `flags`, retrying on EINTR; a link there is ELOOP whatever the
// flags made of it.
int openOne(int folder, const std::string& name, int flags, int mode)
{
    int fd;
    do {
        fd = ::openat(folder, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == ENOTDIR) {
        struct stat st
        {
        };
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            errno = ELOOP;
        else
            errno = ENOTDIR;
    }
    return fd;
}

// Whether `path` names something below its first `from` characters: a name there other than an
// empty one or ".".
bool namesBelow(std::string_view path, std::size_t from)
{
    while (from < path.size()) {
        const std::size_t slash = std::min(path.find('/', from + 1), path.size());
        const std::string_view name = path.substr(from + 1, slash - from - 1);
        if (!name.empty() && name != ".")
            return true;
        from = slash;
    }
    return false;
}

} // namespace

HeldFolder::HeldFolder(OpenFolder folder) : folder_(std::move(folder))
{
    if (!folder_.isOpen())
        return;
    struct stat st
    {
    };
    if (::fstat(folder_.descriptor(), &st) != 0) {
        folder_ = OpenFolder();
        return;
    }
    const int copy = ::fcntl(folder_.descriptor(), F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
        // Held by no descriptor of its own: not held at all, as the caller is told.
        folder_ = OpenFolder();
        return;
    }
    HeldTable& table = heldTable();
    const std::lock_guard guard(table.lock);
    key_ = ++table.lastKey;
    table.folders.push_back(
        {key_, folder_.path(), std::make_shared<io::HeldDescriptor>(copy), st.st_dev, st.st_ino});
    table.any.store(true, std::memory_order_release);
}

HeldFolder::~HeldFolder()
{
    release();
}

HeldFolder::HeldFolder(HeldFolder&& other) noexcept
    : folder_(std::move(other.folder_)), key_(std::exchange(other.key_, 0))
{
}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept
{
    if (this != &other) {
        release();
        folder_ = std::move(other.folder_);
        key_ = std::exchange(other.key_, 0);
    }
    return *this;
}

void HeldFolder::release()
{
    if (key_ != 0) {
        HeldTable& table = heldTable();
        const std::lock_guard guard(table.lock);
        std::erase_if(table.folders, [this](const Held& h) { return h.key == key_; });
        table.any.store(!table.folders.empty(), std::memory_order_release);
        key_ = 0;
    }
    folder_ = OpenFolder();
}

PathPoint setPathPoint(PathPoint point)
{
    return pathPoint().exchange(point);
}

std::string heldFolderAbove(const std::string& path)
{
    std::string rest;
    std::string held;
    return io::heldAbove(path, rest, &held) ? held : std::string();
}

} // namespace vb

namespace vb::io {

HeldDescriptor::~HeldDescriptor()
{
    if (fd >= 0)
        ::close(fd);
}

std::shared_ptr<const HeldDescriptor> heldAbove(const std::string& path, std::string& rest,
                                                std::string* heldPath, bool strictly)
{
    HeldTable& table = heldTable();
    if (!table.any.load(std::memory_order_acquire) || path.empty() || path[0] != '/')
        return nullptr;
    if (const PathPoint point = pathPoint().load(std::memory_order_relaxed))
        point();
    const std::lock_guard guard(table.lock);
    const Held* found = nullptr;
    for (const Held& h : table.folders) {
        const std::size_t n = h.path.size();
        if (path.compare(0, n, h.path) == 0 && (path.size() == n || path[n] == '/') &&
            (!strictly || namesBelow(path, n)) && (!found || n > found->path.size()))
            found = &h;
    }
    if (!found)
        return nullptr;
    rest.clear();
    // The names below the folder, without empty ones or ".".
    std::size_t from = found->path.size();
    while (from < path.size()) {
        const std::size_t slash = std::min(path.find('/', from + 1), path.size());
        const std::string_view name = std::string_view(path).substr(from + 1, slash - from - 1);
        from = slash;
        if (name.empty() || name == ".")
            continue;
        if (!rest.empty())
            rest += '/';
        rest += name;
    }
    if (heldPath)
        *heldPath = found->path;
    return found->descriptor;
}

std::shared_ptr<const HeldDescriptor> heldAs(int folder, std::string& heldPath)
{
    HeldTable& table = heldTable();
    if (!table.any.load(std::memory_order_acquire))
        return nullptr;
    struct stat st
    {
    };
    if (::fstat(folder, &st) != 0 || !S_ISDIR(st.st_mode))
        return nullptr;
    const std::lock_guard guard(table.lock);
    for (const Held& h : table.folders)
        if (h.device == st.st_dev && h.inode == st.st_ino) {
            heldPath = h.path;
            return h.descriptor;
        }
    return nullptr;
}

bool setBeneathByKernel(bool on)
{
    return !withoutOpenat2().exchange(!on);
}

int openBeneath(int folder, const std::string& rest, int flags, int mode)
{
    // Never above the held folder: ".." is refused as openat2's RESOLVE_BENEATH refuses it.
    for (std::size_t from = 0; from <= rest.size();) {
        const std::size_t slash = std::min(rest.find('/', from), rest.size());
        if (rest.compare(from, slash - from, "..") == 0 && slash - from == 2) {
            errno = EXDEV;
            return -1;
        }
        from = slash + 1;
    }
    const std::string whole = rest.empty() ? std::string(".") : rest;
    if (!withoutOpenat2().load(std::memory_order_relaxed)) {
        open_how how{};
        how.flags = static_cast<std::uint64_t>(flags | O_NOFOLLOW | O_CLOEXEC);
        how.mode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE
                       ? static_cast<std::uint64_t>(mode)
                       : 0;
        how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
        long fd;
        do {
            fd = ::syscall(SYS_openat2, folder, whole.c_str(), &how, sizeof how);
        } while (fd < 0 && (errno == EINTR || errno == EAGAIN));
        if (fd >= 0 || errno != ENOSYS)
            return static_cast<int>(fd);
        withoutOpenat2().store(true, std::memory_order_relaxed);
    }
    // One name at a time, each folder on the way opened refusing a link.
    int at = folder;
    int own = -1;
    std::size_t from = 0;
    while (true) {
        const std::size_t slash = whole.find('/', from);
        if (slash == std::string::npos)
            break;
        const int next =
            openOne(at, whole.substr(from, slash - from), O_RDONLY | O_DIRECTORY | O_NONBLOCK, 0);
        const int failure = errno;
        if (own >= 0)
            ::close(own);
        if (next < 0) {
            errno = failure;
            return -1;
        }
        at = own = next;
        from = slash + 1;
    }
    const int fd = openOne(at, whole.substr(from), flags, mode);
    const int failure = errno;
    if (own >= 0)
        ::close(own);
    errno = failure;
    return fd;
}

PathAt::PathAt(const std::string& path) : path_(path)
{
    std::string rest;
    // A held folder itself is renamed, removed or looked at in the held folder above it (the
    // installation's root too is held), as any other entry of that one.
    keep_ = heldAbove(path, rest, nullptr, true);
    if (!keep_)
        return;
    const auto slash = rest.find_last_of('/');
    name_ = slash == std::string::npos ? rest : rest.substr(slash + 1);
    if (name_ == "..") {
        folder_ = -1;
        errno = EXDEV;
        return;
    }
    if (slash == std::string::npos) {
        folder_ = keep_->fd;
        return;
    }
    own_ = openBeneath(keep_->fd, rest.substr(0, slash), O_RDONLY | O_DIRECTORY | O_NONBLOCK, 0);
    folder_ = own_;
}

PathAt::~PathAt()
{
    if (own_ >= 0)
        ::close(own_);
}

bool PathAt::stat(struct stat& st, bool follow) const
{
    if (!reached())
        return false;
    return ::fstatat(folder_, name(), &st, follow && !held() ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace vb::io
