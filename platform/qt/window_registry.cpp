#include "platform/qt/window_registry.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

// Layout of the registry folder: each program owns two entries named "<pid>-<random>": the
// socket "<name>.socket" it listens on and the file "<name>.windows", one caption a line, which
// it rewrites whole (through "<name>.new") whenever a window opens, closes or changes caption.
// The captions file is written only once the socket listens, so a program listed in the folder
// can be asked; a program that has shown no window yet has none (it has nothing to be asked
// for), so its start creates only the socket. An owner whose process is gone, or whose socket
// refuses connections, has ended without cleaning up: its entries are removed by whoever finds
// them.
//
// A request is one line "A <caption>" (activate) or "C <caption>" (close), the caption being
// the exact caption listed in the owner's file; the owner answers "1" when it has that window
// and "0" otherwise, and acts after it answered, so that a closing that asks the user a
// question does not keep the asking program waiting. Two requests are for the program as a
// whole, found by the process id its name begins with: "F" brings its front window forward
// (answer "1" when it has a window), "E" asks it to end by closing its windows (answer "1"
// when it goes about it, "0" when it cannot now, and then its front window comes forward).

namespace qthost {

namespace {

constexpr const char* socketSuffix = ".socket";
constexpr const char* windowsSuffix = ".windows";
constexpr const char* workSuffix = ".new"; // the captions file while it is written

QString oneLine(QString caption)
{
    caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
    caption.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return caption;
}

// The owner's process id, from the first part of its name; 0 when the name is not one of ours.
pid_t ownerPid(const QString& owner)
{
    const qsizetype dash = owner.indexOf(QLatin1Char('-'));
    bool ok = false;
    const long pid = owner.left(dash).toLong(&ok);
    return ok && pid > 0 ? static_cast<pid_t>(pid) : 0;
}

bool processAlive(pid_t pid)
{
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

// The address of the socket at `path`; false when the path does not fit in one.
bool socketAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray name = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || static_cast<size_t>(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    return true;
}

// A socket descriptor closed when it goes out of scope.
class SocketFd
{
public:
    explicit SocketFd(int fd) : fd_(fd) {}
    ~SocketFd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    SocketFd(const SocketFd&) = delete;
    SocketFd& operator=(const SocketFd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// A non-blocking socket listening at `path`, reachable by this user only; -1 when it cannot be
// opened.
int listenAt(const QString& path)
{
    sockaddr_un address{};
    if (!socketAddress(path, address))
        return -1;
    SocketFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (fd.get() < 0)
        return -1;
    ::unlink(address.sun_path); // a socket left by an earlier process of the same name
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return -1;
    // The folder is already private; the socket itself is made so too.
    if (::chmod(address.sun_path, 0600) != 0 || ::listen(fd.get(), 16) != 0) {
        ::unlink(address.sun_path);
        return -1;
    }
    return fd.release();
}

using Clock = std::chrono::steady_clock;

// Waits until `fd` is ready for `events` or `deadline` passes; false on the deadline or an
// error of the socket.
bool waitReady(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd one{fd, events, 0};
        const int n = ::poll(&one, 1, static_cast<int>(left.count()));
        if (n > 0)
            return (one.revents & events) != 0 || (one.revents & POLLHUP) != 0;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

enum class Connect { Connected, Gone, Failed };

// Connects `fd` to the socket at `address` within `deadline`. Gone: nobody listens there any
// more (the socket is missing or refuses), which tells an owner that ended without cleaning up.
Connect connectTo(int fd, const sockaddr_un& address, Clock::time_point deadline)
{
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return Connect::Connected;
        if (errno == EINTR)
            continue;
        if (errno == ECONNREFUSED || errno == ENOENT)
            return Connect::Gone;
        if (errno == EINPROGRESS) {
            if (!waitReady(fd, POLLOUT, deadline))
                return Connect::Failed;
            int error = 0;
            socklen_t size = sizeof error;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
                return Connect::Failed;
            if (error == 0)
                return Connect::Connected;
            return error == ECONNREFUSED ? Connect::Gone : Connect::Failed;
        }
        if (errno != EAGAIN || !waitReady(fd, POLLOUT, deadline))
            return Connect::Failed; // EAGAIN: the owner's queue of connections is full
    }
}

bool sendAll(int fd, const QByteArray& data, Clock::time_point deadline)
{
    qsizetype sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.constData() + sent,
                                 static_cast<size_t>(data.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN && waitReady(fd, POLLOUT, deadline))
            continue;
        return false;
    }
    return true;
}

// Reads from `fd` until a whole line has come; false on the deadline, an error or an end of
// the stream before the line ended.
bool receiveLine(int fd, QByteArray& line, Clock::time_point deadline)
{
    char buffer[256];
    while (!line.contains('\n')) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            line.append(buffer, n);
            continue;
        }
        if (n == 0)
            return false;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN || !waitReady(fd, POLLIN, deadline))
            return false;
    }
    return true;
}

// A request longer than this without its line end is not one of ours.
constexpr qsizetype longestRequest = 64 * 1024;

} // namespace

QString defaultRegistryFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return QDir(QString::fromLocal8Bit(runtime)).filePath(QStringLiteral("ambrelo"));
    return QStringLiteral("/tmp/ambrelo-%1").arg(::getuid());
}

bool prepareRegistryFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info
    {
    };
    // lstat: a symbolic link planted in /tmp by someone else is not followed.
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid())
        return false;
    if ((info.st_mode & 0777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

WindowRegistry::WindowRegistry(QString folder, QObject* parent)
    : QObject(parent), folderPath(std::move(folder))
{
    if (!prepareRegistryFolder(folderPath))
        return;
    cleanDeadOwners();
    // One word from the system's generator: the seeded global generator would first fill its
    // whole state from it, at every program's start, for this one number.
    ownName = QStringLiteral("%1-%2")
                  .arg(::getpid())
                  .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    listenFd = listenAt(QDir(folderPath).filePath(ownName + QLatin1String(socketSuffix)));
    if (listenFd < 0)
        return;
    listenNotifier = new QSocketNotifier(listenFd, QSocketNotifier::Read, this);
    connect(listenNotifier, &QSocketNotifier::activated, this, [this] { acceptConnections(); });
    // No captions file until the first window: an empty one would list nothing, and writing
    // it first made the first window's list replace an existing file, which the file system
    // may then write out to the disk at once (and its removal wait for that).
}

WindowRegistry::~WindowRegistry()
{
    for (auto& [fd, connection] : connections) {
        delete connection.notifier;
        ::close(fd);
    }
    if (listenFd >= 0) {
        delete listenNotifier;
        ::close(listenFd);
        removeOwnerFiles(ownName);
    }
}

bool WindowRegistry::isListening() const
{
    return listenFd >= 0;
}

int WindowRegistry::addWindow(const QString& caption, WindowActions actions)
{
    const int id = nextId++;
    local.insert(id, Window{oneLine(caption), std::move(actions)});
    order.append(id);
    writeCaptions();
    return id;
}

void WindowRegistry::setCaption(int id, const QString& caption)
{
    auto it = local.find(id);
    if (it == local.end() || it->caption == oneLine(caption))
        return;
    it->caption = oneLine(caption);
    writeCaptions();
}

void WindowRegistry::removeWindow(int id)
{
    if (local.remove(id) == 0)
        return;
    order.removeOne(id);
    writeCaptions();
}

bool WindowRegistry::activate(const QString& caption)
{
    return request(Request::Activate, caption);
}

bool WindowRegistry::close(const QString& caption)
{
    return request(Request::Close, caption);
}

QList<WindowRegistry::Entry> WindowRegistry::windows()
{
    QList<Entry> all;
    for (int id : order)
        all.append(Entry{QString(), id, local.value(id).caption});
    if (!isListening())
        return all;
    cleanDeadOwners();
    const QDir dir(folderPath);
    const QStringList files = dir.entryList({QStringLiteral("*") + QLatin1String(windowsSuffix)},
                                            QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QString owner = file.chopped(int(qstrlen(windowsSuffix)));
        if (owner == ownName)
            continue;
        QFile in(dir.filePath(file));
        if (!in.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            if (!line.isEmpty())
                all.append(Entry{owner, 0, line});
        }
    }
    return all;
}

bool WindowRegistry::request(Request kind, const QString& caption)
{
    const QString wanted = oneLine(caption);
    if (wanted.isEmpty())
        return false; // every caption begins with the empty one: it names no window
    const QList<Entry> all = windows();
    // Two rounds: an equal caption anywhere wins over a caption that only begins with it.
    for (int round = 0; round < 2; ++round) {
        QSet<QString> refused;
        for (const Entry& entry : all) {
            const bool match =
                round == 0 ? entry.caption == wanted : entry.caption.startsWith(wanted);
            if (!match)
                continue;
            if (entry.owner.isEmpty()) {
                if (local.contains(entry.id)) {
                    runLocal(kind, entry.id);
                    return true;
                }
                continue;
            }
            if (refused.contains(entry.owner))
                continue;
            if (ask(entry.owner, kind, entry.caption))
                return true;
            refused.insert(entry.owner);
        }
    }
    return false;
}

bool WindowRegistry::activateProgram(qint64 pid)
{
    return askProgram(Request::Front, pid);
}

bool WindowRegistry::endProgram(qint64 pid)
{
    return askProgram(Request::End, pid);
}

bool WindowRegistry::askProgram(Request kind, qint64 pid)
{
    if (pid <= 0)
        return false;
    if (pid == ::getpid())
        return serveProgram(kind);
    if (!isListening())
        return false;
    cleanDeadOwners();
    QStringList owners;
    const QByteArray path = QFile::encodeName(folderPath);
    if (DIR* dir = ::opendir(path.constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QString name = QFile::decodeName(entry->d_name);
            if (!name.endsWith(QLatin1String(socketSuffix)))
                continue;
            const QString owner = name.chopped(int(qstrlen(socketSuffix)));
            if (ownerPid(owner) == pid)
                owners.append(owner);
        }
        ::closedir(dir);
    }
    for (const QString& owner : owners)
        if (ask(owner, kind, QString()))
            return true;
    return false;
}

bool WindowRegistry::serveProgram(Request kind)
{
    const auto queue = [this](const std::function<void()>& action) {
        if (action)
            QTimer::singleShot(0, this, action);
    };
    const bool hasWindow = !local.isEmpty();
    if (kind == Request::Front) {
        if (!hasWindow || !programActions.front)
            return false;
        queue(programActions.front);
        return true;
    }
    const bool ending =
        hasWindow && programActions.end && (!programActions.canEnd || programActions.canEnd());
    if (!hasWindow)
        return false;
    if (ending)
        queue(programActions.end);
    else if (!programActions.boxFrontNow || !programActions.boxFrontNow())
        queue(programActions.front);
    return ending;
}

bool WindowRegistry::ask(const QString& owner, Request kind, const QString& caption)
{
    sockaddr_un address{};
    if (!socketAddress(QDir(folderPath).filePath(owner + QLatin1String(socketSuffix)), address))
        return false;
    SocketFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (fd.get() < 0)
        return false;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout);
    const Connect connected = connectTo(fd.get(), address, deadline);
    if (connected == Connect::Gone)
        removeOwnerFiles(owner); // ended without withdrawing its entries
    if (connected != Connect::Connected)
        return false;
    QByteArray line;
    if (kind == Request::Front || kind == Request::End) {
        line = kind == Request::Front ? "F" : "E";
    } else {
        line = kind == Request::Activate ? "A " : "C ";
        line += caption.toUtf8();
    }
    line += '\n';
    QByteArray answer;
    if (!sendAll(fd.get(), line, deadline) || !receiveLine(fd.get(), answer, deadline))
        return false;
    return answer.startsWith('1');
}

void WindowRegistry::acceptConnections()
{
    for (;;) {
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // EAGAIN: none left; any other error: try again at the next notice
        }
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connections[fd].notifier = notifier;
        connect(notifier, &QSocketNotifier::activated, this, [this, fd] { serve(fd); });
    }
}

void WindowRegistry::serve(int connection)
{
    auto it = connections.find(connection);
    if (it == connections.end())
        return;
    QByteArray& received = it->second.received;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n > 0) {
            received.append(buffer, n);
            if (received.size() > longestRequest) {
                dropConnection(connection);
                return;
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            break;
        dropConnection(connection); // the asker went away, or the socket failed
        return;
    }
    const qsizetype end = received.indexOf('\n');
    if (end < 0)
        return; // the rest of the line is still on its way
    const QByteArray line = received.left(end);
    if (line == "F" || line == "E") {
        // What the program does is queued: it runs after the answer went; but a box of a
        // program that cannot end comes forward before the answer, under the asker's message.
        const bool done = serveProgram(line == "F" ? Request::Front : Request::End);
        (void)::send(connection, done ? "1\n" : "0\n", 2, MSG_NOSIGNAL);
        dropConnection(connection);
        return;
    }
    int id = 0;
    Request kind = Request::Activate;
    if (line.size() >= 2 && (line[0] == 'A' || line[0] == 'C') && line[1] == ' ') {
        kind = line[0] == 'A' ? Request::Activate : Request::Close;
        id = findLocal(QString::fromUtf8(line.mid(2)));
    }
    // Two bytes into an empty socket buffer: sent whole, or the asker is gone.
    const char* answer = id != 0 ? "1\n" : "0\n";
    (void)::send(connection, answer, 2, MSG_NOSIGNAL);
    dropConnection(connection);
    if (id != 0)
        runLocal(kind, id);
}

void WindowRegistry::dropConnection(int connection)
{
    auto it = connections.find(connection);
    if (it == connections.end())
        return;
    // Called from the notifier's own signal: it is disabled at once and deleted later.
    it->second.notifier->setEnabled(false);
    it->second.notifier->deleteLater();
    ::close(connection);
    connections.erase(it);
}

void WindowRegistry::runLocal(Request kind, int id)
{
    // Queued, so that the answer is on its way and the request's caller is back in its own
    // event loop before the window's handlers run (they may open a message box).
    QTimer::singleShot(0, this, [this, kind, id] {
        auto it = local.find(id);
        if (it == local.end())
            return;
        const auto action = kind == Request::Activate ? it->actions.activate : it->actions.close;
        if (action)
            action();
    });
}

int WindowRegistry::findLocal(const QString& caption) const
{
    for (int id : order) {
        if (local.value(id).caption == caption)
            return id;
    }
    return 0;
}

void WindowRegistry::writeCaptions()
{
    if (!isListening())
        return;
    QByteArray text;
    for (int id : order) {
        text += local.value(id).caption.toUtf8();
        text += '\n';
    }
    // Whole or not at all: the captions go to a work file that then takes the list's name, so
    // a reader never sees half a list. Nothing is synced to the disk: the list lives only as
    // long as this program, and one left by a crash is cleaned away by its dead owner's name.
    const QDir dir(folderPath);
    const QByteArray work = QFile::encodeName(dir.filePath(ownName + QLatin1String(workSuffix)));
    const QByteArray list = QFile::encodeName(dir.filePath(ownName + QLatin1String(windowsSuffix)));
    const int fd = ::open(work.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    qsizetype written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + written,
                                  static_cast<size_t>(text.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    const bool closed = ::close(fd) == 0;
    if (written != text.size() || !closed || ::rename(work.constData(), list.constData()) != 0)
        ::unlink(work.constData()); // the former list stays as it was
}

void WindowRegistry::removeOwnerFiles(const QString& owner)
{
    const QDir dir(folderPath);
    QFile::remove(dir.filePath(owner + QLatin1String(windowsSuffix)));
    QFile::remove(dir.filePath(owner + QLatin1String(socketSuffix)));
    QFile::remove(dir.filePath(owner + QLatin1String(workSuffix)));
}

void WindowRegistry::cleanDeadOwners()
{
    // The folder is read as it is, without Qt's name filters and sorting: those build a
    // pattern for each suffix and look up every entry, at every program's start.
    const QByteArray path = QFile::encodeName(folderPath);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return;
    QStringList dead;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_type == DT_DIR)
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (!name.endsWith(QLatin1String(windowsSuffix)) &&
            !name.endsWith(QLatin1String(socketSuffix)) && !name.endsWith(QLatin1String(workSuffix)))
            continue;
        const QString owner = name.left(name.lastIndexOf(QLatin1Char('.')));
        if (owner != ownName && ownerPid(owner) != 0 && !processAlive(ownerPid(owner)) &&
            !dead.contains(owner))
            dead.append(owner);
    }
    ::closedir(dir);
    for (const QString& owner : dead)
        removeOwnerFiles(owner);
}

} // namespace qthost
