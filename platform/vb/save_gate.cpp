#include "platform/vb/save_gate.h"

#include "platform/vb/posix_io_private.h"
#include "platform/vb/write_order_private.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <pwd.h>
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
// saves at other desks never keeps it out; and where the names of the copy that holds the gate
// and of the one that waits for it lie.
constexpr long long copyWaitsByte = gateByte + 1;
constexpr long long holderOffset = 64;
constexpr long long waiterOffset = 264;
constexpr std::size_t nameLength = 200;
static_assert(copyWaitsByte < gateBytesEnd && holderOffset + nameLength <= waiterOffset &&
              waiterOffset + nameLength <= gateRoomEnd);
// The saves' slots, far past every other byte and room of the lock file: slot k is the byte
// slotOwnedBase + k, which its program keeps while it has the lock file open, the byte
// slotGateBase + k, which it locks while it holds the gate, and the room of `slotRoom` bytes
// from slotRoomBase + k x slotRoom, where its desk is written.
constexpr int slots = 128;
constexpr long long slotOwnedBase = 1LL << 20;
constexpr long long slotGateBase = slotOwnedBase + slots;
constexpr long long slotRoomBase = 8192;
constexpr std::size_t slotRoom = 96;
constexpr int intervalMs = 10;
// How often a wait shown looks again at who holds the gate.
constexpr int lookAgainMs = 500;

int setLock(int fd, short type, long long offset, long long length = 1)
{
    struct flock fl
    {
    };
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = static_cast<off_t>(length);
    return ::fcntl(fd, setCommand, &fl);
}

bool busy(int error)
{
    return error == EAGAIN || error == EACCES || error == EINTR;
}

// The kind of lock another open file holds on the byte at `offset` that a lock of kind `type`
// would meet (F_UNLCK: none).
short heldAs(int fd, long long offset, short type = F_WRLCK)
{
    struct flock fl
    {
    };
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = 1;
    if (::fcntl(fd, getCommand, &fl) != 0)
        return F_UNLCK;
    return fl.l_type;
}

// Whether another open file holds the byte at `offset`.
bool heldElsewhere(int fd, long long offset)
{
    return heldAs(fd, offset) != F_UNLCK;
}

long long slotRoomOf(int slot)
{
    return slotRoomBase + static_cast<long long>(slot) * static_cast<long long>(slotRoom);
}

// The text of the room of `length` bytes at `offset`, up to its first zero byte.
std::string roomText(int fd, long long offset, std::size_t length)
{
    std::string text(length, '\0');
    const ssize_t n = ::pread(fd, text.data(), length, static_cast<off_t>(offset));
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    const auto end = text.find('\0');
    if (end != std::string::npos)
        text.resize(end);
    return text;
}

// Writes `text` into the room of `length` bytes at `offset`, cut to it and ended by zeros.
bool writeRoom(int fd, long long offset, std::size_t length, const std::string& text)
{
    std::string room = text.substr(0, length - 1);
    room.resize(length, '\0');
    return ::pwrite(fd, room.data(), room.size(), static_cast<off_t>(offset)) ==
           static_cast<ssize_t>(room.size());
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
    bool givenUp = false; // the person gave up a wait for it in this span: no change is made
    int slot = -1;        // the slot this process keeps in the lock file open as `fd`
    bool slotAsked = false;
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
    GateGiveUp giveUp;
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
thread_local int copyWritesDepth = 0;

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
        gate.givenUp = false;
        gate.slot = -1;
        gate.slotAsked = false;
    }
    recount(g);
}

const std::string& resolvedFolder(Gate& gate)
{
    if (gate.resolved.empty())
        gate.resolved = canonical(gate.folder);
    return gate.resolved.empty() ? gate.folder : gate.resolved;
}

// Waits until `attempt` succeeds, `text` shown through `note` once `afterMs` went by and shown
// again when it says something else (it is looked at again now and then): true then. False when
// the person gave the wait up (`giveUp`, asked at each try while the note is shown).
bool waitFor(const std::function<bool()>& attempt, const std::function<std::string()>& text,
             const GateNote& note, const GateGiveUp& giveUp, int afterMs)
{
    const auto start = std::chrono::steady_clock::now();
    auto looked = start;
    bool shown = false;
    std::string said;
    while (!attempt()) {
        const auto now = std::chrono::steady_clock::now();
        if (note && now - start >= std::chrono::milliseconds(afterMs)) {
            if (!shown || now - looked >= std::chrono::milliseconds(lookAgainMs)) {
                looked = now;
                const std::string current = text();
                if (!shown || current != said)
                    note(current);
                said = current;
                shown = true;
            }
            if (giveUp && giveUp()) {
                note(std::string());
                return false;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
    }
    if (shown)
        note(std::string());
    return true;
}

std::string& givenUpText()
{
    static thread_local std::string text;
    return text;
}

// The name of the copy a save waits for: the one waiting for the saves, while one waits; the one
// that holds the gate, while one holds it; empty when none does, or none was named.
std::string copyNameFor(int fd)
{
    if (heldElsewhere(fd, copyWaitsByte))
        return roomText(fd, waiterOffset, nameLength);
    if (heldAs(fd, gateByte, F_RDLCK) == F_WRLCK)
        return roomText(fd, holderOffset, nameLength);
    return {};
}

// The desks whose saves hold the gate, as their slots name them, each once, "; " between them;
// empty when none holds it through a slot.
std::string savesHolding(int fd)
{
    std::vector<std::string> desks;
    for (int k = 0; k < slots; ++k) {
        if (!heldElsewhere(fd, slotGateBase + k))
            continue;
        const std::string desk = roomText(fd, slotRoomOf(k), slotRoom);
        if (!desk.empty() && std::find(desks.begin(), desks.end(), desk) == desks.end())
            desks.push_back(desk);
    }
    std::string joined;
    for (const std::string& desk : desks)
        joined += (joined.empty() ? "" : "; ") + desk;
    return joined;
}

// A slot for this process in the gate's lock file, its desk written in the slot's room: kept while
// the file is open. None (the gate's own byte is then held shared, unnamed) when the file may only
// be read, no slot is free or the room cannot be written.
void askSlot(Gate& gate)
{
    if (gate.slotAsked || gate.fd < 0)
        return;
    gate.slotAsked = true;
    const std::string desk = deskName();
    for (int k = 0; k < slots; ++k) {
        if (setLock(gate.fd, F_WRLCK, slotOwnedBase + k) != 0) {
            if (busy(errno))
                continue;
            return;
        }
        if (!writeRoom(gate.fd, slotRoomOf(k), slotRoom, desk)) {
            (void)setLock(gate.fd, F_UNLCK, slotOwnedBase + k);
            return;
        }
        gate.slot = k;
        return;
    }
}

// Takes the gate shared for this process, waiting while a copy holds it or waits for it: false,
// errno ECANCELED, when the person gave the wait up. The lock file stays open after: the next save
// asks no open of it on the share.
bool takeShared(Gate& gate, const GateNote& note, const GateGiveUp& giveUp, int afterMs)
{
    if (gate.givenUp) {
        errno = ECANCELED;
        return false;
    }
    if (gate.fd < 0)
        gate.fd = openLockFile(gate.lockPath, false);
    const int fd = gate.fd;
    if (fd < 0) {
        gate.tried = true; // a save that cannot have the gate goes on as it would without one
        return true;
    }
    askSlot(gate);
    const long long byte = gate.slot >= 0 ? slotGateBase + gate.slot : gateByte;
    const std::string waitText = gate.waitText;
    const bool taken = waitFor(
        [fd, byte] {
            if (heldElsewhere(fd, copyWaitsByte))
                return false;
            if (setLock(fd, F_RDLCK, byte) == 0)
                return true;
            return !busy(errno);
        },
        [fd, waitText] {
            const std::string name = copyNameFor(fd);
            return name.empty() ? waitText : waitText + " (" + name + ")";
        },
        note, giveUp, afterMs);
    if (!taken) {
        const std::string name = copyNameFor(fd);
        givenUpText() = "attesa abbandonata della copia degli archivi in corso" +
                        (name.empty() ? std::string() : " (" + name + ")") +
                        ": nulla è stato salvato";
        gate.givenUp = true;
        errno = ECANCELED;
        return false;
    }
    gate.held = true;
    return true;
}

// Lets this process's shared hold of `gate` go.
void letGo(Gate& gate)
{
    if (gate.held && gate.fd >= 0)
        (void)setLock(gate.fd, F_UNLCK, gate.slot >= 0 ? slotGateBase + gate.slot : gateByte);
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
        gate.slot = -1;
        gate.slotAsked = false;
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

bool beforeGatedChange(int descriptor, int folder, const std::string& name)
{
    if (spanDepth == 0 || copyWritesDepth > 0)
        return true;
    Gates& g = gates();
    const auto at = static_cast<std::size_t>(descriptor);
    const bool counted = descriptor >= 0 && descriptor < checkedDescriptors;
    {
        const std::lock_guard<std::mutex> guard(g.mutex);
        if (g.pending == 0)
            return true;
        if (counted && g.openedAs[at] != 0 && g.foundAs[at] == g.openedAs[at] &&
            g.foundVersion[at] == g.version) {
            const int found = g.foundGate[at];
            if (found >= 0) {
                Gate& gate = g.list[static_cast<std::size_t>(found)];
                if (!gate.held && !gate.tried && !gate.alone) {
                    // One thread writes the company's files: waited for under the list's lock.
                    const bool taken = takeShared(gate, g.note, g.giveUp, g.noteAfterMs);
                    recount(g);
                    return taken;
                }
            }
            return true;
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
                return true;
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
                return true;
            const std::lock_guard<std::mutex> guard(g.mutex);
            if (g.realFolders.size() > 512)
                g.realFolders.clear();
            g.realFolders.emplace(parent, where);
        }
    }
    if (where.empty())
        return true;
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
        return true;
    Gate& gate = g.list[static_cast<std::size_t>(found)];
    if (gate.held || gate.tried || gate.alone)
        return true;
    const bool taken = takeShared(gate, g.note, g.giveUp, g.noteAfterMs);
    recount(g);
    return taken;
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
        gate.givenUp = false;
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

GateGiveUp setGateGiveUp(GateGiveUp giveUp)
{
    Gates& g = gates();
    const std::lock_guard<std::mutex> guard(g.mutex);
    return std::exchange(g.giveUp, std::move(giveUp));
}

std::string deskName()
{
    std::string user;
    if (const struct passwd* pw = ::getpwuid(::geteuid()); pw != nullptr && pw->pw_name != nullptr)
        user = pw->pw_name;
    else
        user = std::to_string(::geteuid());
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0 || host[0] == '\0')
        std::snprintf(host, sizeof host, "%s", "sconosciuto");
    return "utente " + user + ", computer " + host;
}

std::string givenUpDescription()
{
    const std::string& text = givenUpText();
    return text.empty() ? "attesa abbandonata: nulla è stato salvato" : text;
}

CopyWrites::CopyWrites()
{
    ++copyWritesDepth;
}

CopyWrites::~CopyWrites()
{
    --copyWritesDepth;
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
    GateNote note;
    GateGiveUp giveUp;
    int afterMs = 0;
    int fd = -1;
    {
        Gates& g = gates();
        const std::lock_guard<std::mutex> guard(g.mutex);
        struct stat st
        {
        };
        const bool known = statOf(lockPath, st);
        const std::size_t at = gateOf(g, folder, lockPath, waitText, known, st);
        Gate& gate = g.list[at];
        // A copy of this program holds the gate: this one, above it in the one thread, would
        // wait for it for ever.
        if (gate.alone) {
            refusal_ = Refusal::OwnCopy;
            err.raise(ErrorCode::PermissionDenied, folder, 0,
                      "in questo programma è già in corso una copia degli archivi: attenderne "
                      "la fine e ripetere l'operazione; nulla è stato copiato");
            return;
        }
        fd = openLockFile(lockPath, true);
        if (fd < 0) {
            refusal_ = Refusal::Failed;
            err.raiseErrno(errno, lockPath);
            return;
        }
        // This process's own hold goes first: none of its saves is under way.
        letGo(gate);
        gate.alone = true;
        recount(g);
        entry_ = static_cast<int>(at);
        note = g.note;
        giveUp = g.giveUp;
        afterMs = g.noteAfterMs;
    }
    const std::string named = name.empty() ? deskName() : name + ": " + deskName();
    // Saves that start while the copy waits wait for it, and are told its name.
    const bool marked = setLock(fd, F_WRLCK, copyWaitsByte) == 0;
    if (marked)
        (void)writeRoom(fd, waiterOffset, nameLength, named);

    // The gate's own byte, then every slot's: the saves of any desk are out.
    int failure = 0;
    bool gateHeld = false;
    const bool taken = waitFor(
        [fd, &failure, &gateHeld] {
            if (!gateHeld) {
                if (setLock(fd, F_WRLCK, gateByte) != 0) {
                    if (busy(errno))
                        return false;
                    failure = errno;
                    return true;
                }
                gateHeld = true;
            }
            if (setLock(fd, F_WRLCK, slotGateBase, slots) == 0)
                return true;
            if (busy(errno))
                return false;
            failure = errno;
            return true;
        },
        [fd, savesText] {
            const std::string desks = savesHolding(fd);
            return desks.empty() ? savesText : savesText + " (" + desks + ")";
        },
        note, giveUp, afterMs);
    if (failure != 0 || !taken) {
        if (taken) {
            refusal_ = Refusal::Failed;
            err.raiseErrno(failure, lockPath);
        } else {
            const std::string desks = savesHolding(fd);
            refusal_ = Refusal::GivenUp;
            err.raise(ErrorCode::PermissionDenied, folder, 0,
                      "attesa abbandonata dei salvataggi in corso" +
                          (desks.empty() ? std::string() : " (" + desks + ")") +
                          ": nulla è stato copiato");
        }
        ::close(fd); // its locks go with it
        Gates& g = gates();
        const std::lock_guard<std::mutex> guard(g.mutex);
        g.list[static_cast<std::size_t>(entry_)].alone = false;
        recount(g);
        entry_ = -1;
        return;
    }
    // The copy's name for the saves that wait for it, before the byte that names the waiting
    // copy goes; a name that cannot be written leaves them the bare note.
    (void)writeRoom(fd, holderOffset, nameLength, named);
    if (marked)
        (void)setLock(fd, F_UNLCK, copyWaitsByte);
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
