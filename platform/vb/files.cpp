#include "platform/vb/files.h"

#include "platform/vb/byte_order.h"
#include "platform/vb/posix_io_private.h"
#include "platform/vb/write_order.h"
#include "platform/vb/write_order_private.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

namespace {

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool matchFrom(std::string_view name, std::string_view pattern)
{
    // Iterative match with one backtrack point for the last "*".
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || lowerAscii(pattern[p]) == lowerAscii(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// `names` in the order of std::string's operator< (their bytes, unsigned), put there by the
// radix sort of their bytes over their places and then moved into that order once: the time
// per name does not grow with the count of names.
void sortNames(std::vector<std::string>& names)
{
    std::vector<std::uint32_t> places(names.size());
    for (std::size_t i = 0; i < places.size(); ++i)
        places[i] = static_cast<std::uint32_t>(i);
    orderByBytes(places.begin(), places.end(),
                 [&](std::uint32_t i) { return std::string_view(names[i]); });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const std::uint32_t i : places)
        sorted.push_back(std::move(names[i]));
    names = std::move(sorted);
}

} // namespace

bool matchesPattern(std::string_view name, std::string_view pattern)
{
    if (pattern == "*.*")
        return true;
    return matchFrom(name, pattern);
}

bool fileExists(const std::string& path)
{
    struct stat st
    {
    };
    return io::PathAt(path).stat(st, true) && S_ISREG(st.st_mode);
}

bool folderExists(const std::string& path)
{
    struct stat st
    {
    };
    return io::PathAt(path).stat(st, true) && S_ISDIR(st.st_mode);
}

long long fileLength(Err& err, const std::string& path)
{
    struct stat st
    {
    };
    if (!io::PathAt(path).stat(st, true)) {
        io::raiseOpenError(err, errno, path);
        return 0;
    }
    return static_cast<long long>(st.st_size);
}

std::string readFileRange(Err& err, const std::string& path, long long offset, std::size_t length)
{
    std::string bytes;
    const int fd = io::openForReading(err, path);
    if (fd < 0)
        return bytes;
    if (offset < 0) {
        err.raise(ErrorCode::BadRecordNumber, path);
    } else if (!io::readAt(fd, offset, length, bytes)) {
        err.raiseErrno(errno, path);
        bytes.clear();
    }
    io::closeFile(fd);
    return bytes;
}

std::string readFile(Err& err, const std::string& path, long long limit)
{
    std::string bytes;
    const int fd = io::openForReading(err, path);
    if (fd < 0)
        return bytes;
    (void)io::readWhole(err, fd, path, limit, bytes);
    io::closeFile(fd);
    return bytes;
}

std::string ownWorkCopy(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return dir + "." + name + "~";
}

namespace {

// Six letters or digits, for a work copy's name of its own.
std::string randomPart()
{
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 draw{std::random_device{}() ^
                                      (static_cast<std::uint64_t>(::getpid()) << 32)};
    std::string part(6, ' ');
    for (char& c : part)
        c = letters[draw() % (sizeof letters - 1)];
    return part;
}

} // namespace

WorkCopy::WorkCopy(Err& err, const std::string& path, WorkName naming)
    : err_(&err), path_(path), target_(path)
{
    // Below a held folder the copy is made, and put in place, in the folder reached from it.
    const io::PathAt at(path);
    if (at.held()) {
        dir_ = at.reached() ? ::fcntl(at.folder(), F_DUPFD_CLOEXEC, 0) : -1;
        if (dir_ < 0) {
            failed_ = true;
            io::raiseOpenError(err, errno, path_);
            return;
        }
        target_ = at.name();
    }
    start(naming);
}

WorkCopy::WorkCopy(Err& err, const OpenFolder& folder, const std::string& name, WorkName naming,
                   Flush flush)
    : err_(&err), path_(folder.pathOf(name)), target_(name), flush_(flush)
{
    // A descriptor of its own: the work copy may outlive the folder object.
    dir_ = folder.isOpen() ? ::fcntl(folder.descriptor(), F_DUPFD_CLOEXEC, 0) : -1;
    if (dir_ < 0) {
        failed_ = true;
        err.raise(folder.isOpen() ? errorFromErrno(errno) : ErrorCode::PathNotFound, path_);
        return;
    }
    start(naming);
}

void WorkCopy::start(WorkName naming)
{
    const int dir = dir_ >= 0 ? dir_ : AT_FDCWD;
    // The mode of the ordinary file it replaces (a link there is replaced, not looked through):
    // the work copy is made readable by its owner alone, and given that mode. A new file's
    // work copy is made with the mode every new file of the folder gets.
    struct stat replaced
    {
    };
    const bool replacing = ::fstatat(dir, target_.c_str(), &replaced, AT_SYMLINK_NOFOLLOW) == 0 &&
                           S_ISREG(replaced.st_mode);
    const int mode = replacing ? 0600 : 0666;
    if (naming == WorkName::Own) {
        // The copy a killed save of the file left goes first; the new one is made afresh, never
        // opened through a name another program put there.
        temp_ = ownWorkCopy(target_);
        struct stat left
        {
        };
        if (::fstatat(dir, temp_.c_str(), &left, AT_SYMLINK_NOFOLLOW) == 0) {
            (void)io::beforeEntryChange(dir_, temp_, false);
            ::unlinkat(dir, temp_.c_str(), 0);
        }
        fd_ = io::beforeEntryChange(dir_, temp_)
                  ? io::openFileAt(dir, temp_, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, mode)
                  : -1;
    } else {
        // A name of its own, made only where no entry of that name is.
        const auto slash = target_.find_last_of('/');
        const std::size_t cut = slash == std::string::npos ? 0 : slash + 1;
        const std::string base = target_.substr(0, cut) + "." + target_.substr(cut) + "." +
                                 std::to_string(::getpid()) + ".";
        for (int attempt = 0; attempt < 100; ++attempt) {
            temp_ = base + randomPart();
            fd_ = io::beforeEntryChange(dir_, temp_)
                      ? io::openFileAt(dir, temp_, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, mode)
                      : -1;
            if (fd_ >= 0 || errno != EEXIST)
                break;
        }
    }
    if (fd_ < 0) {
        const int failure = errno;
        failed_ = true;
        temp_.clear();
        io::raiseOpenError(*err_, failure, path_);
        return;
    }
    if (replacing)
        ::fchmod(fd_, replaced.st_mode & 0777);
}

WorkCopy::~WorkCopy()
{
    discard();
    io::closeFile(dir_);
}

void WorkCopy::fail(int errnoValue)
{
    failed_ = true;
    if (fd_ >= 0) {
        io::forget(fd_);
        ::close(fd_);
    }
    fd_ = -1;
    // A work copy cut short is removed at once: on a full disk it gives its space back.
    if (!temp_.empty()) {
        (void)io::beforeEntryChange(dir_, temp_, false);
        ::unlinkat(dir_ >= 0 ? dir_ : AT_FDCWD, temp_.c_str(), 0);
    }
    temp_.clear();
    err_->raiseErrno(errnoValue ? errnoValue : EIO, path_);
}

bool WorkCopy::keepPrivate()
{
    if (failed_)
        return false;
    if (fd_ < 0) {
        err_->raise(ErrorCode::BadFileName, path_);
        return false;
    }
    if (::fchmod(fd_, 0600) != 0) {
        fail(errno);
        return false;
    }
    return true;
}

bool WorkCopy::setMode(unsigned mode)
{
    if (failed_)
        return false;
    if (fd_ < 0) {
        err_->raise(ErrorCode::BadFileName, path_);
        return false;
    }
    if (::fchmod(fd_, static_cast<mode_t>(mode & 0777)) != 0) {
        fail(errno);
        return false;
    }
    return true;
}

bool WorkCopy::write(std::string_view bytes)
{
    if (failed_)
        return false;
    if (fd_ < 0) {
        // Written after it was put in place or discarded.
        err_->raise(ErrorCode::BadFileName, path_);
        return false;
    }
    const io::UnkeptChanges unkept(flush_ != Flush::Now);
    if (!io::writeAt(fd_, size_, bytes)) {
        fail(errno);
        return false;
    }
    size_ += static_cast<long long>(bytes.size());
    return true;
}

bool WorkCopy::finish()
{
    if (failed_)
        return false;
    if (finished_)
        return true;
    // Bytes written go to the disk before the link or rename shows them; an empty file has
    // none to wait for. A copy's file waits for the flush of its whole file system instead.
    if (flush_ == Flush::Now && size_ > 0 && !io::flushOwn(fd_, true)) {
        fail(errno);
        return false;
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
        fail(errno);
        return false;
    }
    finished_ = true;
    return true;
}

bool WorkCopy::create()
{
    if (!finish())
        return false;
    if (temp_.empty()) {
        err_->raise(ErrorCode::BadFileName, path_);
        return false;
    }
    // link() refuses an existing name, so of two programs making the same file one wins and
    // the other leaves what the first made.
    const int dir = dir_ >= 0 ? dir_ : AT_FDCWD;
    if (!io::beforeFolderChange(dir_, target_) ||
        ::linkat(dir, temp_.c_str(), dir, target_.c_str(), 0) != 0) {
        if (errno == EEXIST) {
            err_->raise(ErrorCode::FileExists, path_);
            return false;
        }
        fail(errno);
        return false;
    }
    (void)io::beforeEntryChange(dir_, temp_, false);
    ::unlinkat(dir, temp_.c_str(), 0);
    temp_.clear();
    return true;
}

bool WorkCopy::replace()
{
    if (!finish())
        return false;
    if (temp_.empty()) {
        err_->raise(ErrorCode::BadFileName, path_);
        return false;
    }
    const int dir = dir_ >= 0 ? dir_ : AT_FDCWD;
    const io::UnkeptChanges unkept(flush_ != Flush::Now);
    if (!io::beforeFolderChange(dir_, target_) ||
        ::renameat(dir, temp_.c_str(), dir, target_.c_str()) != 0) {
        fail(errno);
        return false;
    }
    temp_.clear();
    return true;
}

void WorkCopy::discard()
{
    if (fd_ >= 0) {
        io::forget(fd_);
        ::close(fd_);
    }
    fd_ = -1;
    finished_ = true;
    if (!temp_.empty()) {
        (void)io::beforeEntryChange(dir_, temp_, false);
        ::unlinkat(dir_ >= 0 ? dir_ : AT_FDCWD, temp_.c_str(), 0);
    }
    temp_.clear();
}

bool writeFile(Err& err, const std::string& path, std::string_view bytes)
{
    return writeFileInParts(err, path, std::span<const std::string_view>(&bytes, 1));
}

bool writeFile(Err& err, const OpenFolder& folder, const std::string& name, std::string_view bytes,
               Flush flush)
{
    WorkCopy copy(err, folder, name, WorkName::Unique, flush);
    return copy.write(bytes) && copy.replace();
}

bool flushFileSystem(Err& err, const OpenFolder& folder)
{
    if (!flushesOn())
        return true;
    if (!folder.isOpen()) {
        err.raise(ErrorCode::PathNotFound, folder.path());
        return false;
    }
#ifdef __linux__
    if (::syncfs(folder.descriptor()) != 0) {
        err.raiseErrno(errno, folder.path());
        return false;
    }
#else
    ::sync();
#endif
    io::toldFileSystemFlushed(folder.descriptor());
    return true;
}

bool createFile(Err& err, const std::string& path, std::string_view bytes)
{
    return createFileInParts(err, path, std::span<const std::string_view>(&bytes, 1));
}

namespace {

// Writes `parts` into `copy` one after the other; false at the first failure.
bool writeParts(WorkCopy& copy, std::span<const std::string_view> parts)
{
    for (std::string_view part : parts)
        if (!copy.write(part))
            return false;
    return true;
}

} // namespace

bool writeFileInParts(Err& err, const std::string& path, std::span<const std::string_view> parts)
{
    WorkCopy copy(err, path);
    return writeParts(copy, parts) && copy.replace();
}

bool createFileInParts(Err& err, const std::string& path, std::span<const std::string_view> parts)
{
    WorkCopy copy(err, path);
    return writeParts(copy, parts) && copy.create();
}

bool writeFileRange(Err& err, const std::string& path, long long offset, std::string_view bytes)
{
    if (offset < 0) {
        err.raise(ErrorCode::BadRecordNumber, path);
        return false;
    }
    const int fd = io::openFile(path, O_WRONLY | O_CREAT | O_NOFOLLOW);
    if (fd < 0) {
        io::raiseOpenError(err, errno, path);
        return false;
    }
    const bool ok = io::writeAt(fd, offset, bytes);
    if (!ok)
        err.raiseErrno(errno, path);
    io::closeFile(fd);
    return ok;
}

bool appendFile(Err& err, const std::string& path, std::string_view bytes)
{
    const int fd = io::openFile(path, O_WRONLY | O_CREAT | O_APPEND);
    if (fd < 0) {
        io::raiseOpenError(err, errno, path);
        return false;
    }
    std::size_t done = 0;
    bool ok = io::beforeChange(fd);
    if (!ok)
        err.raiseErrno(errno, path);
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err.raiseErrno(errno, path);
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (done > 0 && io::writtenWatched())
        io::written(fd, io::fileSize(fd) - static_cast<long long>(done),
                    static_cast<long long>(done));
    io::closeFile(fd);
    return ok;
}

namespace {

// The names of the listing `d` of `folder` (closed here); `at` the folder's descriptor, to tell
// folders from files.
std::vector<std::string> namesListed(DIR* d, int at, std::string_view pattern, ListKind kind)
{
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name == "." || name == ".." || !matchesPattern(name, pattern))
            continue;
        if (kind != ListKind::All) {
            // An entry the folder tells is a plain file is no folder: only the others (folders,
            // links, entries of a kind the file system does not tell) are looked up by name.
            struct stat st
            {
            };
            const bool isDir =
                e->d_type != DT_REG && ::fstatat(at, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
            if (isDir != (kind == ListKind::Folders))
                continue;
        }
        names.emplace_back(name);
    }
    ::closedir(d);
    sortNames(names);
    return names;
}

void raiseListError(Err& err, int errnoValue, const std::string& folder)
{
    err.raise(errnoValue == ENOENT || errnoValue == ENOTDIR ? ErrorCode::PathNotFound
                                                            : errorFromErrno(errnoValue),
              folder);
}

// A listing of its own of the open folder `dir` (`path` names it), from its start; none, the
// failure recorded, when it cannot be read.
std::optional<std::vector<std::string>> listedAt(Err& err, int dir, const std::string& path,
                                                 std::string_view pattern, ListKind kind)
{
    const int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!d) {
        const int failure = errno;
        io::closeFile(fd);
        raiseListError(err, failure, path);
        return std::nullopt;
    }
    return namesListed(d, ::dirfd(d), pattern, kind);
}

} // namespace

std::vector<std::string> listFolder(Err& err, const std::string& folder, std::string_view pattern,
                                    ListKind kind)
{
    const int fd = io::openFile(folder, O_RDONLY | O_DIRECTORY | O_NONBLOCK);
    DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!d) {
        const int failure = errno;
        io::closeFile(fd);
        raiseListError(err, failure, folder);
        return {};
    }
    return namesListed(d, ::dirfd(d), pattern, kind);
}

std::vector<std::string> listFolder(Err& err, const OpenFolder& folder, std::string_view pattern,
                                    ListKind kind)
{
    if (!folder.isOpen()) {
        err.raise(ErrorCode::BadFileName, folder.path()); // the folder is not open
        return {};
    }
    return listedAt(err, folder.descriptor(), folder.path(), pattern, kind)
        .value_or(std::vector<std::string>{});
}

namespace {

EntryKind entryKindAt(int dir, const std::string& name)
{
    struct stat st
    {
    };
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return EntryKind::Missing;
    if (S_ISREG(st.st_mode))
        return EntryKind::File;
    if (S_ISDIR(st.st_mode))
        return EntryKind::Folder;
    return S_ISLNK(st.st_mode) ? EntryKind::Link : EntryKind::Other;
}

// openOrdinaryFile() of `name` in `dir`; `path` names it in `err`.
int openOrdinaryAt(Err& err, int dir, const std::string& name, const std::string& path,
                   bool& notOrdinary)
{
    const char* refusal = nullptr;
    const int fd = io::openOrdinaryAt(dir, name, refusal);
    notOrdinary = refusal != nullptr;
    if (fd < 0 && !notOrdinary)
        io::raiseOpenError(err, errno, path);
    return fd;
}

bool readOrdinaryAt(Err& err, int dir, const std::string& name, const std::string& path,
                    std::string& bytes, bool& notOrdinary, FileOwner* owner = nullptr)
{
    bytes.clear();
    const int fd = openOrdinaryAt(err, dir, name, path, notOrdinary);
    if (fd < 0)
        return false;
    if (owner != nullptr) {
        struct stat st
        {
        };
        if (::fstat(fd, &st) != 0) {
            err.raiseErrno(errno, path);
            io::closeFile(fd);
            return false;
        }
        owner->mode = st.st_mode & 07777;
        owner->user = st.st_uid;
    }
    const bool ok = io::readWhole(err, fd, path, archiveLimit, bytes);
    io::closeFile(fd);
    return ok;
}

// The folder's descriptor, or one that names nothing when it is not open: what is looked for
// in it is then missing.
int descriptorOf(const OpenFolder& folder)
{
    return folder.isOpen() ? folder.descriptor() : -1;
}

} // namespace

EntryKind entryKind(const std::string& path)
{
    const io::PathAt at(path);
    return at.reached() ? entryKindAt(at.folder(), at.name()) : EntryKind::Missing;
}

EntryKind entryKind(const OpenFolder& folder, const std::string& name)
{
    return entryKindAt(descriptorOf(folder), name);
}

int openOrdinaryFile(Err& err, const std::string& path, bool& notOrdinary)
{
    return openOrdinaryAt(err, AT_FDCWD, path, path, notOrdinary);
}

bool readOrdinaryFile(Err& err, const std::string& path, std::string& bytes, bool& notOrdinary)
{
    return readOrdinaryAt(err, AT_FDCWD, path, path, bytes, notOrdinary);
}

bool readOrdinaryFile(Err& err, const std::string& path, std::string& bytes, bool& notOrdinary,
                      FileOwner& owner)
{
    return readOrdinaryAt(err, AT_FDCWD, path, path, bytes, notOrdinary, &owner);
}

bool readOrdinaryFile(Err& err, const OpenFolder& folder, const std::string& name,
                      std::string& bytes, bool& notOrdinary)
{
    return readOrdinaryAt(err, descriptorOf(folder), name, folder.pathOf(name), bytes, notOrdinary);
}

namespace {

// Reads the ordinary file `name` of `dir` (`path` names it) and writes its bytes with `write`:
// NotOrdinary, nothing written, for any other entry.
template <class Write>
Copied copyRead(Err& err, int dir, const std::string& name, const std::string& path, Write write)
{
    Err local;
    std::string bytes;
    bool notOrdinary = false;
    if (!readOrdinaryAt(local, dir, name, path, bytes, notOrdinary)) {
        if (notOrdinary)
            return Copied::NotOrdinary;
        err = local;
        return Copied::Failed;
    }
    return write(bytes) ? Copied::Done : Copied::Failed;
}

} // namespace

Copied copyOrdinaryFile(Err& err, const std::string& from, const std::string& to)
{
    // Through a work file beside the target renamed over it: a copy that fails or is cut
    // short leaves the target as it was.
    return copyRead(err, AT_FDCWD, from, from,
                    [&](const std::string& bytes) { return writeFile(err, to, bytes); });
}

Copied copyOrdinaryFile(Err& err, const OpenFolder& from, const std::string& name,
                        const OpenFolder& to)
{
    return copyRead(err, descriptorOf(from), name, from.pathOf(name),
                    [&](const std::string& bytes) { return writeFile(err, to, name, bytes); });
}

Copied moveOrdinaryFile(Err& err, const OpenFolder& from, const std::string& name,
                        const OpenFolder& to)
{
    const int source = descriptorOf(from);
    const int target = descriptorOf(to);
    if (target < 0) {
        err.raise(ErrorCode::PathNotFound, to.pathOf(name));
        return Copied::Failed;
    }
    struct stat st
    {
    };
    if (::fstatat(source, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        io::raiseOpenError(err, errno, from.pathOf(name));
        return Copied::Failed;
    }
    if (!S_ISREG(st.st_mode))
        return Copied::NotOrdinary;
    if (::fstatat(target, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        err.raise(ErrorCode::FileExists, to.pathOf(name));
        return Copied::Failed;
    }
    // The entry leaves one folder and comes into the other: both are changed.
    int moved = -1;
    if (io::beforeFolderChange(target, name)) {
        io::changing(source, true);
        moved = ::renameat2(source, name.c_str(), target, name.c_str(), RENAME_NOREPLACE);
    }
    // A file system without the rename that refuses to replace: a link made in `to`, which
    // refuses an entry there, then the original name removed.
    if (moved != 0 && errno == EINVAL) {
        moved = ::linkat(source, name.c_str(), target, name.c_str(), 0);
        if (moved == 0)
            moved = io::beforeFolderChange(source, name) ? ::unlinkat(source, name.c_str(), 0) : -1;
    }
    if (moved == 0)
        return Copied::Done;
    if (errno == EEXIST) {
        err.raise(ErrorCode::FileExists, to.pathOf(name));
        return Copied::Failed;
    }
    if (errno != EXDEV) {
        io::raiseOpenError(err, errno, from.pathOf(name));
        return Copied::Failed;
    }
    // Another file system: the copy is made whole in `to` first, then the original removed.
    Err local;
    std::string bytes;
    bool notOrdinary = false;
    if (!readOrdinaryAt(local, source, name, from.pathOf(name), bytes, notOrdinary)) {
        if (notOrdinary)
            return Copied::NotOrdinary;
        err = local;
        return Copied::Failed;
    }
    WorkCopy copy(err, to, name);
    if (!copy.write(bytes) || !copy.create())
        return Copied::Failed;
    // The copy's name is on the disk before the original's goes: a cut keeps one at least.
    if (!flushChanges(err))
        return Copied::Failed;
    if (!io::beforeFolderChange(source, name) || ::unlinkat(source, name.c_str(), 0) != 0) {
        io::raiseOpenError(err, errno, from.pathOf(name));
        return Copied::Failed;
    }
    return Copied::Done;
}

bool copyFile(Err& err, const std::string& from, const std::string& to)
{
    switch (copyOrdinaryFile(err, from, to)) {
    case Copied::Done:
        return true;
    case Copied::NotOrdinary:
        err.raise(ErrorCode::PathFileAccess, from);
        return false;
    case Copied::Failed:
        break;
    }
    return false;
}

bool deleteFile(Err& err, const std::string& path)
{
    if (folderExists(path)) {
        err.raise(ErrorCode::PathFileAccess, path);
        return false;
    }
    if (!io::beforeEntryChange(-1, path)) {
        io::raiseOpenError(err, errno, path);
        return false;
    }
    const io::PathAt at(path);
    if (!at.reached() || ::unlinkat(at.folder(), at.name(), 0) != 0) {
        io::raiseOpenError(err, errno, path);
        return false;
    }
    return true;
}

bool deleteFiles(Err& err, const std::string& folder, std::string_view pattern)
{
    Err local;
    const std::vector<std::string> names = listFolder(local, folder, pattern);
    if (local) {
        err = local;
        return false;
    }
    if (names.empty()) {
        err.raise(ErrorCode::FileNotFound, folder + "/" + std::string(pattern));
        return false;
    }
    bool ok = true;
    for (const std::string& name : names)
        ok = deleteFile(err, folder + "/" + name) && ok;
    return ok;
}

bool renameFile(Err& err, const std::string& from, const std::string& to)
{
    struct stat st
    {
    };
    const io::PathAt source(from);
    if (!source.stat(st, false)) {
        io::raiseOpenError(err, errno, from);
        return false;
    }
    const io::PathAt target(to);
    if (!target.reached()) {
        io::raiseOpenError(err, errno, to);
        return false;
    }
    if (target.stat(st, false)) {
        err.raise(ErrorCode::FileExists, to);
        return false;
    }
    if (!io::beforeFolderChange(-1, to) ||
        ::renameat(source.folder(), source.name(), target.folder(), target.name()) != 0) {
        io::raiseOpenError(err, errno, to);
        return false;
    }
    return true;
}

bool renameOver(Err& err, const std::string& from, const std::string& to)
{
    const io::PathAt source(from);
    const io::PathAt target(to);
    if (!source.reached() || !target.reached()) {
        io::raiseOpenError(err, errno, source.reached() ? to : from);
        return false;
    }
    if (!io::beforeFolderChange(-1, to) ||
        ::renameat(source.folder(), source.name(), target.folder(), target.name()) != 0) {
        io::raiseOpenError(err, errno, to);
        return false;
    }
    return true;
}

bool linkFile(Err& err, const std::string& from, const std::string& to)
{
    if (!io::beforeFolderChange(-1, to)) {
        io::raiseOpenError(err, errno, to);
        return false;
    }
    const io::PathAt source(from);
    const io::PathAt target(to);
    if (!source.reached() || !target.reached() ||
        ::linkat(source.folder(), source.name(), target.folder(), target.name(), 0) != 0) {
        io::raiseOpenError(err, errno, to);
        return false;
    }
    return true;
}

bool makeFolder(Err& err, const std::string& path)
{
    // A folder made is a change of its parent, whose new name the next barrier puts on the disk.
    const bool may = io::beforeFolderChange(-1, path);
    const io::PathAt at(path);
    if (!may || !at.reached() || ::mkdirat(at.folder(), at.name(), 0777) != 0) {
        if (errno == EEXIST)
            err.raise(ErrorCode::PathFileAccess, path);
        else
            io::raiseOpenError(err, errno, path);
        return false;
    }
    return true;
}

bool makeFolders(Err& err, const std::string& path)
{
    // One folder at a time from the first that is missing, each made through the layer: below a
    // held folder, in the folder reached from it.
    std::vector<std::string> missing;
    for (std::string folder = path; !folder.empty() && !folderExists(folder);) {
        missing.push_back(folder);
        const auto slash = folder.find_last_of('/');
        if (slash == std::string::npos)
            break;
        folder.resize(slash);
    }
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
        (void)io::beforeFolderChange(-1, *folder, false);
        const io::PathAt at(*folder);
        if (!at.reached() || (::mkdirat(at.folder(), at.name(), 0777) != 0 && errno != EEXIST)) {
            err.raiseErrno(errno, *folder);
            return false;
        }
    }
    if (!folderExists(path)) {
        err.raiseErrno(ENOTDIR, path);
        return false;
    }
    return true;
}

namespace {

bool removeTreeAt(Err& err, int parent, const std::string& name, const std::string& path);

// Removes every entry of the open folder `dir` (`path` names it) by its name there: a file or a
// link unlinked itself, a folder emptied the same way through its own descriptor and removed.
bool emptyFolderAt(Err& err, int dir, const std::string& path)
{
    // The names first: the folder is not changed while it is read. One the listing missed
    // leaves the folder not empty, which its removal then says.
    const std::optional<std::vector<std::string>> names =
        listedAt(err, dir, path, "*", ListKind::All);
    if (!names)
        return false;
    for (const std::string& name : *names) {
        if (!io::beforeEntryChange(dir, name)) {
            io::raiseOpenError(err, errno, path + "/" + name);
            return false;
        }
        if (::unlinkat(dir, name.c_str(), 0) == 0 || errno == ENOENT)
            continue;
        // A folder (Linux says EISDIR, POSIX EPERM): emptied through its own descriptor.
        struct stat st
        {
        };
        if ((errno == EISDIR || errno == EPERM) &&
            ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
            if (!removeTreeAt(err, dir, name, path + "/" + name))
                return false;
            continue;
        }
        io::raiseOpenError(err, errno, path + "/" + name);
        return false;
    }
    return true;
}

// Removes the folder `name` of the open folder `parent` (AT_FDCWD: `name` is a path) with
// everything in it, opened there refusing a link; `path` names it.
bool removeTreeAt(Err& err, int parent, const std::string& name, const std::string& path)
{
    const int fd = io::openFileAt(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        int failure = errno;
        // A link opened for a folder without following it gives ENOTDIR: the entry tells.
        struct stat st
        {
        };
        if (failure == ENOTDIR && ::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(st.st_mode))
            failure = ELOOP;
        io::raiseOpenError(err, failure, path);
        return false;
    }
    const bool emptied = emptyFolderAt(err, fd, path);
    io::closeFile(fd);
    if (!emptied)
        return false;
    if (!io::beforeFolderChange(parent >= 0 ? parent : -1, name) ||
        ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) != 0) {
        io::raiseOpenError(err, errno, path);
        return false;
    }
    return true;
}

} // namespace

bool removeFolderTree(Err& err, const std::string& path)
{
    const io::PathAt at(path);
    struct stat st
    {
    };
    if (!at.stat(st, false) || !(S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode))) {
        err.raise(ErrorCode::PathNotFound, path);
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        err.raise(ErrorCode::PathFileAccess, path, 0, io::linkRefused);
        return false;
    }
    return removeTreeAt(err, at.folder(), at.name(), path);
}

int openNewFile(Err& err, const std::string& path)
{
    // Each failure is recorded naming `path`, errno then set back to the call's own.
    const auto failed = [&](int failure) {
        if (failure == EEXIST)
            err.raise(ErrorCode::FileExists, path);
        else
            io::raiseOpenError(err, failure, path);
        errno = failure;
        return -1;
    };
    const io::PathAt at(path);
    if (!at.reached())
        return failed(errno);
    const int folder = at.folder() >= 0 ? at.folder() : -1;
    struct stat st
    {
    };
    if (at.stat(st, false)) {
        if (S_ISDIR(st.st_mode)) {
            err.raise(ErrorCode::PathFileAccess, path);
            errno = EISDIR;
            return -1;
        }
        if (!io::beforeEntryChange(folder, at.name()) ||
            (::unlinkat(at.folder(), at.name(), 0) != 0 && errno != ENOENT))
            return failed(errno);
    }
    if (!io::beforeFolderChange(folder, at.name()))
        return failed(errno);
    const int fd =
        io::openFileAt(at.folder(), at.name(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    return fd >= 0 ? fd : failed(errno);
}

bool fileWrittenAt(const std::string& path, std::time_t& when)
{
    struct stat st
    {
    };
    if (!io::PathAt(path).stat(st, false) || !S_ISREG(st.st_mode))
        return false;
    when = st.st_mtime;
    return true;
}

bool fileWrittenAt(const std::string& path, std::timespec& when)
{
    struct stat st
    {
    };
    if (!io::PathAt(path).stat(st, false) || !S_ISREG(st.st_mode))
        return false;
    when.tv_sec = st.st_mtim.tv_sec;
    when.tv_nsec = st.st_mtim.tv_nsec;
    return true;
}

bool ordinaryFileAt(const std::string& path)
{
    Err err;
    bool notOrdinary = false;
    const int fd = openOrdinaryFile(err, path, notOrdinary);
    if (fd < 0) {
        err.dismiss("no ordinary file there: the answer is no");
        return false;
    }
    io::closeFile(fd);
    return true;
}

} // namespace vb
