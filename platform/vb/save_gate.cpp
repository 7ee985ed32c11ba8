#include "platform/vb/save_gate.h"

#include "platform/vb/posix_io_private.h"
#include "platform/vb/write_order_private.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <array>
#include <utility>
#include <vector>

namespace vb {

namespace {

constexpr int setCommand = io::setLockCommand;
constexpr int getCommand = io::getLockCommand;

// The byte a waiting copy holds, so that saves starting meanwhile wait for it and a stream of
// saves at other desks never keeps it out; and where the copy's name lies while it holds the
// gate.
constexpr long long copyWaitsByte = gateByte + 1;
constexpr long long nameOffset = 64;
constexpr std::size_t nameLength = 200;
static_assert(copyWaitsByte < gateBytesEnd && nameOffset + nameLength <= gateRoomEnd);
constexpr int intervalMs = 10;

int setLock(int fd, short type, long long offset)
{
    struct flock fl
    {
    };
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = 1;
    return ::fcntl(fd, setCommand, &fl);
}

// Whether another open file holds the byte at `offset`.
bool heldElsewhere(int fd, long long offset)
{
    struct flock fl
    {
    };
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = 1;
    return ::fcntl(fd, getCommand, &fl) == 0 && fl.l_type != F_UNLCK;
}

int openLockFile(const std::string& path, bool create)
{
    const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT : 0);
    // Below the program folder the program holds, down from it, never by its path. Not through
    // io::openFile: a save asks for the gate under the gates' lock, which that open's note to the
    // gates would take again.
    const auto open = [&path](int how) {
        std::string rest;
        int fd;
        if (const auto held = io::heldAbove(path, rest)) {
            fd = io::openBeneath(held->fd, rest, how, 0666);
        } else {
            do {
                fd = ::open(path.c_str(), how, 0666);
            } while (fd < 0 && errno == EINTR);
        }
        if (fd >= 0)
            io::descriptorsMoved(); // the number may have named another file before
        return fd;
    };
    int fd = open(flags);
    if (fd < 0 && !create && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd = open(O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && create)
        io::letGroupWriteLockFile(fd, path);
    return fd;
}

// The entry at `path`, as the layer reaches it: below a held folder from it, no link followed.
bool statOf(const std::string& path, struct stat& st)
{
    const io::PathAt at(path);
    return at.reached() && at.stat(st, true);
}

// The real path of `path`, empty when it cannot be had.
std::string canonical(const std::string& path)
{
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr)
        return resolved;
    return {};
}

std::string parentOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return path.substr(0, slash == 0 ? 1 : slash);
}

bool under(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

struct Gate
{
    std::string folder;   // as enlisted
    std::string resolved; // its real path, once it could be had
    std::string lockPath;
    std::string waitText;
    bool known = false;   // the lock file's identity, to know it under another path
    dev_t device = 0;
    ino_t inode = 0;
    int fd = -1;          // the lock file, opened at the first save and kept open
    bool held = false;    // the shared hold of this process
    bool tried = false;   // the lock file could not be had in this span: not asked again
    bool alone = false;   // a copy of this process holds the gate
};

constexpr int checkedDescriptors = 4096;

struct Gates
{
    std::mutex mutex;
    std::vector<Gate> list;
    int pending = 0;  // gates neither held nor tried nor alone
    long version = 1; // raised with each gate added: what was found of a file may change
    // The gate each open file lies in (-1: none), found once per file opened: `openedAs` the
    // number of the open that gave the descriptor, `foundAs` that of the open it was found
    // for, under gates of `foundVersion`.
    long opens = 0;
    std::array<long, checkedDescriptors> openedAs{};
    std::array<long, checkedDescriptors> foundAs{};
    std::array<long, checkedDescriptors> foundVersion{};
    std::array<int, checkedDescriptors> foundGate{};
    // The real paths of the folders named by path in changes, each looked up once.
    std::map<std::string, std::string> realFolders;
    GateNote note;
    int noteAfterMs = 1500;
};

void forgetParentsGates();

Gates& gates()
{
    static Gates& g = [] () -> Gates& {
        // Never destroyed, as the held folders' table: a save or a copy ended at the process's
        // exit still finds it.
        static Gates& made = *new Gates;
        ::pthread_atfork(nullptr, nullptr, forgetParentsGates);
        return made;
    }();
    return g;
}

thread_local int spanDepth = 0;

// Whether `gate` is on the lock file of identity `st` (the file at `lockPath`): by its path, or
// by the identity of the file still at its own path (another path to the same file). A gate
// whose file is gone, its identity given to another file since, is put on the new one.
bool sameLockFile(Gate& gate, const std::string& lockPath, bool known, const struct stat& st)
{
    if (gate.lockPath == lockPath)
        return true;
    if (!known || !gate.known || gate.device != st.st_dev || gate.inode != st.st_ino)
        return false;
    struct stat own
    {
    };
    if (statOf(gate.lockPath, own) && own.st_dev == st.st_dev &&
        own.st_ino == st.st_ino)
        return true;
    gate.known = false; // another file's identity now: this gate is on none
    return false;
}

// The gate of the lock file at `lockPath` (identity `st`, when `known`), made for `folder` when
// the list has none.
std::size_t gateOf(Gates& g, const std::string& folder, const std::string& lockPath,
                   const std::string& waitText, bool known, const struct stat& st)
{
    for (std::size_t at = 0; at < g.list.size(); ++at)
        if (sameLockFile(g.list[at], lockPath, known, st))
            return at;
    Gate gate;
    gate.folder = folder;
    gate.lockPath = lockPath;
    gate.waitText = waitText;
    gate.known = known;
    gate.device = st.st_dev;
    gate.inode = st.st_ino;
    g.list.push_back(std::move(gate));
    ++g.version;
    return g.list.size() - 1;
}

void recount(Gates& g)
{
    g.pending = 0;
    for (const Gate& gate : g.list)
        if (!gate.held && !gate.tried && !gate.alone)
            ++g.pending;
}

// In a forked child the lock files open are the parent's, and so are their locks: the child
// holds no gate and opens its own lock files (the parent's stay open for the parent).
void forgetParentsGates()
{
    Gates& g = gates();
    for (Gate& gate : g.list) {
        gate.fd = -1;
        gate.held = false;
        gate.tried = false;
    }
    recount(g);
}

const std::string& resolvedFolder(Gate& gate)
{
    if (gate.resolved.empty())
        gate.resolved = canonical(gate.folder);
    return gate.resolved.empty() ? gate.folder : gate.resolved;
}

// Waits until `attempt` succeeds, `text` shown through `note` once `afterMs` went by.
void waitFor(const std::function<bool()>& attempt, const std::function<std::string()>& text,
             const GateNote& note, int afterMs)
{
    const auto start = std::chrono::steady_clock::now();
    bool shown = false;
    while (!attempt()) {
        if (!shown && note &&
            std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(afterMs)) {
            shown = true;
            note(text());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
    }
    if (shown)
        note(std::string());
}

std::string copyName(int fd)
{
    std::string name(nameLength, '\0');
    const ssize_t n = ::pread(fd, name.data(), nameLength, static_cast<off_t>(nameOffset));
    name.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    const auto end = name.find('\0');
    if (end != std::string::npos)
        name.resize(end);
    return name;
}

// Takes the gate shared for this process, waiting while a copy holds it or waits for it. The
// lock file stays open after: the next save asks no open of it on the share.
void takeShared(Gate& gate, const GateNote& note, int afterMs)
{
    if (gate.fd < 0)
        gate.fd = openLockFile(gate.lockPath, false);
    const int fd = gate.fd;
    if (fd < 0) {
        gate.tried = true; // a save that cannot have the gate goes on as it would without one
        return;
    }
    const std::string waitText = gate.waitText;
    waitFor(
        [fd] {
            if (heldElsewhere(fd, copyWaitsByte))
                return false;
            if (setLock(fd, F_RDLCK, gateByte) == 0)
                return true;
            return !(errno == EAGAIN || errno == EACCES || errno == EINTR);
        },
        [fd, waitText] {
            const std::string name = copyName(fd);
            return name.empty() ? waitText : waitText + " (" + name + ")";
        },
        note, afterMs);
    gate.held = true;
}

// Lets this process's shared hold of `gate` go.
void letGo(Gate& gate)
{
    if (gate.held && gate.fd >= 0)
        (void)setLock(gate.fd, F_UNLCK, gateByte);
    gate.held = false;
}

// Closes the lock files kept open of the gates no save holds whose file is gone from its path
// (a company folder removed with its lock file): none is left open for good.
void closeGone(Gates& g)
{
    for (Gate& gate : g.list) {
        if (gate.fd < 0 || gate.held)
            continue;
        struct stat at
        {
        };
        struct stat open
        {
        };
        if (statOf(gate.lockPath, at) && ::fstat(gate.fd, &open) == 0 &&
            at.st_dev == open.st_dev && at.st_ino == open.st_ino)
            continue;
        ::close(gate.fd);
        gate.fd = -1;
    }
}

} // namespace

void enlistGate(const std::string& folder, const std::string& lockPath,
                const std::string& waitText)
{
    struct stat st
    {
    };
    const bool known = statOf(lockPath, st);
    Gates& g = gates();
    const std::lock_guard<std::mutex> guard(g.mutex);
    closeGone(g);
    g.list[gateOf(g, folder, lockPath, waitText, known, st)].waitText = waitText;
    recount(g);
}

void beforeGatedChange(int descriptor, int folder, const std::string& name)
{
    if (spanDepth == 0)
        return;
    Gates& g = gates();
    const auto at = static_cast<std::size_t>(descriptor);
    const bool counted = descriptor >= 0 && descriptor < checkedDescriptors;
    {
        const std::lock_guard<std::mutex> guard(g.mutex);
        if (g.pending == 0)
            return;
        if (counted && g.openedAs[at] != 0 && g.foundAs[at] == g.openedAs[at] &&
            g.foundVersion[at] == g.version) {
            const int found = g.foundGate[at];
            if (found >= 0) {
                Gate& gate = g.list[static_cast<std::size_t>(found)];
                if (!gate.held && !gate.tried && !gate.alone) {
                    // One thread writes the company's files: waited for under the list's lock.
                    takeShared(gate, g.note, g.noteAfterMs);
                    recount(g);
                }
            }
            return;
        }
    }
    // Where the change is: the folder that holds the file or the entry.
    std::string where;
    if (descriptor >= 0) {
        where = parentOf(io::pathOfDescriptor(descriptor));
    } else if (folder >= 0) {
        const std::string base = io::pathOfDescriptor(folder);
        where = name.find('/') == std::string::npos ? base : parentOf(base + "/" + name);
    } else {
        std::string path = name;
        if (path.empty() || path[0] != '/') {
            char cwd[PATH_MAX];
            if (::getcwd(cwd, sizeof cwd) == nullptr)
                return;
            path = std::string(cwd) + "/" + path;
        }
        const std::string parent = parentOf(path);
        {
            const std::lock_guard<std::mutex> guard(g.mutex);
            const auto known = g.realFolders.find(parent);
            if (known != g.realFolders.end())
                where = known->second;
        }
        if (where.empty()) {
            where = canonical(parent);
            if (where.empty())
                return;
            const std::lock_guard<std::mutex> guard(g.mutex);
            if (g.realFolders.size() > 512)
                g.realFolders.clear();
            g.realFolders.emplace(parent, where);
        }
    }
    if (where.empty())
        return;
    const std::lock_guard<std::mutex> guard(g.mutex);
    int found = -1;
    for (std::size_t k = 0; k < g.list.size() && found < 0; ++k) {
        const std::string& own = resolvedFolder(g.list[k]);
        if (where == own || under(where, own))
            found = static_cast<int>(k);
    }
    if (counted) {
        g.foundAs[at] = g.openedAs[at];
        g.foundVersion[at] = g.version;
        g.foundGate[at] = found;
    }
    if (found < 0)
        return;
    Gate& gate = g.list[static_cast<std::size_t>(found)];
    if (gate.held || gate.tried || gate.alone)
        return;
    takeShared(gate, g.note, g.noteAfterMs);
    recount(g);
}

namespace io {

void descriptorOpened(int descriptor)
{
    if (descriptor < 0 || descriptor >= checkedDescriptors)
        return;
    Gates& g = gates();
    const std::lock_guard<std::mutex> guard(g.mutex);
    g.openedAs[static_cast<std::size_t>(descriptor)] = ++g.opens;
}

} // namespace io

void letGatesGo()
{
    Gates& g = gates();
    const std::lock_guard<std::mutex> guard(g.mutex);
    for (Gate& gate : g.list) {
        letGo(gate);
        gate.tried = false;
    }
    recount(g);
}

GateNote setGateNote(GateNote note, int afterMs)
{
    Gates& g = gates();
    const std::lock_guard<std::mutex> guard(g.mutex);
    g.noteAfterMs = afterMs;
    return std::exchange(g.note, std::move(note));
}

SaveSpan::SaveSpan()
{
    ++spanDepth;
}

SaveSpan::~SaveSpan()
{
    if (--spanDepth == 0)
        letGatesGo();
}

CopyGate::CopyGate(Err& err, const std::string& folder, const std::string& lockPath,
                   const std::string& name, const std::string& waitText,
                   const std::string& savesText)
{
    const int fd = openLockFile(lockPath, true);
    if (fd < 0) {
        err.raiseErrno(errno, lockPath);
        return;
    }
    GateNote note;
    int afterMs = 0;
    {
        // This process's own hold goes first: none of its saves is under way.
        Gates& g = gates();
        const std::lock_guard<std::mutex> guard(g.mutex);
        struct stat st
        {
        };
        const bool known = ::fstat(fd, &st) == 0;
        const std::size_t at = gateOf(g, folder, lockPath, waitText, known, st);
        Gate& gate = g.list[at];
        letGo(gate);
        gate.alone = true;
        recount(g);
        entry_ = static_cast<int>(at);
        note = g.note;
        afterMs = g.noteAfterMs;
    }
    // Saves that start while the copy waits wait for it.
    const bool marked = setLock(fd, F_WRLCK, copyWaitsByte) == 0;
    int failure = 0;
    waitFor(
        [fd, &failure] {
            if (setLock(fd, F_WRLCK, gateByte) == 0)
                return true;
            if (errno == EAGAIN || errno == EACCES || errno == EINTR)
                return false;
            failure = errno;
            return true;
        },
        [savesText] { return savesText; }, note, afterMs);
    if (marked)
        (void)setLock(fd, F_UNLCK, copyWaitsByte);
    if (failure != 0) {
        err.raiseErrno(failure, lockPath);
        ::close(fd);
        Gates& g = gates();
        const std::lock_guard<std::mutex> guard(g.mutex);
        g.list[static_cast<std::size_t>(entry_)].alone = false;
        recount(g);
        entry_ = -1;
        return;
    }
    // The copy's name for the saves that wait for it; a name that cannot be written leaves
    // them the bare note.
    std::string named = name.substr(0, nameLength - 1);
    named.resize(nameLength, '\0');
    (void)::pwrite(fd, named.data(), named.size(), static_cast<off_t>(nameOffset));
    fd_ = fd;
}

CopyGate::~CopyGate()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (entry_ < 0)
        return;
    Gates& g = gates();
    const std::lock_guard<std::mutex> guard(g.mutex);
    g.list[static_cast<std::size_t>(entry_)].alone = false;
    recount(g);
}

} // namespace vb
