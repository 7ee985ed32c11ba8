#include "platform/qt/window_registry.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

// Layout of the registry folder: each program owns two entries named "<pid>-<random>": the
// socket "<name>.socket" it listens on and the file "<name>.windows", one caption a line, which
// it rewrites whole whenever a window opens, closes or changes caption. The captions file is
// written only once the socket listens, so a program listed in the folder can be asked. An
// owner whose process is gone, or whose socket refuses connections, has ended without cleaning
// up: its two entries are removed by whoever finds them.
//
// A request is one line "A <caption>" (activate) or "C <caption>" (close), the caption being
// the exact caption listed in the owner's file; the owner answers "1" when it has that window
// and "0" otherwise, and acts after it answered, so that a closing that asks the user a
// question does not keep the asking program waiting.

namespace qthost {

namespace {

constexpr const char* socketSuffix = ".socket";
constexpr const char* windowsSuffix = ".windows";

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
    ownName = QStringLiteral("%1-%2")
                  .arg(::getpid())
                  .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString socketPath = QDir(folderPath).filePath(ownName + QLatin1String(socketSuffix));
    QLocalServer::removeServer(socketPath);
    if (!server->listen(socketPath)) {
        delete server;
        server = nullptr;
        return;
    }
    connect(server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
            if (socket->bytesAvailable() > 0)
                serve(socket);
        }
    });
    writeCaptions();
}

WindowRegistry::~WindowRegistry()
{
    if (server) {
        server->close();
        removeOwnerFiles(ownName);
    }
}

bool WindowRegistry::isListening() const
{
    return server != nullptr && server->isListening();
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

bool WindowRegistry::ask(const QString& owner, Request kind, const QString& caption)
{
    QLocalSocket socket;
    socket.connectToServer(QDir(folderPath).filePath(owner + QLatin1String(socketSuffix)));
    if (!socket.waitForConnected(timeout)) {
        const auto error = socket.error();
        if (error == QLocalSocket::ConnectionRefusedError ||
            error == QLocalSocket::ServerNotFoundError)
            removeOwnerFiles(owner); // ended without withdrawing its entries
        return false;
    }
    QByteArray line = kind == Request::Activate ? "A " : "C ";
    line += caption.toUtf8();
    line += '\n';
    socket.write(line);
    if (!socket.waitForBytesWritten(timeout))
        return false;
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (!socket.waitForReadyRead(timeout))
            return false;
        answer += socket.readAll();
    }
    socket.disconnectFromServer();
    return answer.startsWith('1');
}

void WindowRegistry::serve(QLocalSocket* socket)
{
    if (!socket->canReadLine())
        return;
    const QByteArray line = socket->readLine().chopped(1);
    int id = 0;
    Request kind = Request::Activate;
    if (line.size() >= 2 && (line[0] == 'A' || line[0] == 'C') && line[1] == ' ') {
        kind = line[0] == 'A' ? Request::Activate : Request::Close;
        id = findLocal(QString::fromUtf8(line.mid(2)));
    }
    socket->write(id != 0 ? "1\n" : "0\n");
    socket->flush();
    if (id != 0)
        runLocal(kind, id);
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
    QSaveFile out(QDir(folderPath).filePath(ownName + QLatin1String(windowsSuffix)));
    if (!out.open(QIODevice::WriteOnly))
        return;
    QByteArray text;
    for (int id : order) {
        text += local.value(id).caption.toUtf8();
        text += '\n';
    }
    out.write(text);
    out.commit();
}

void WindowRegistry::removeOwnerFiles(const QString& owner)
{
    const QDir dir(folderPath);
    QFile::remove(dir.filePath(owner + QLatin1String(windowsSuffix)));
    QFile::remove(dir.filePath(owner + QLatin1String(socketSuffix)));
}

void WindowRegistry::cleanDeadOwners()
{
    const QDir dir(folderPath);
    const QStringList names = dir.entryList({QStringLiteral("*") + QLatin1String(windowsSuffix),
                                             QStringLiteral("*") + QLatin1String(socketSuffix)},
                                            QDir::Files | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QString owner = name.left(name.lastIndexOf(QLatin1Char('.')));
        if (owner != ownName && ownerPid(owner) != 0 && !processAlive(ownerPid(owner)))
            removeOwnerFiles(owner);
    }
}

} // namespace qthost
