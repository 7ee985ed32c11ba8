#include "platform/qt/window_registry.h"

#include "platform/qt/tests/qt_app.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using qthost::WindowRegistry;

// A second program of the suite, started as a process of its own with one window per caption.
class Peer
{
public:
    Peer(const QString& folder, const QStringList& captions, const QStringList& more = {})
    {
        QStringList args{QStringLiteral("--folder"), folder};
        for (const QString& caption : captions)
            args << QStringLiteral("--caption") << caption;
        args << more;
        process.start(QStringLiteral(QTHOST_WINDOW_PEER), args);
        ready = waitFor("READY");
    }
    ~Peer()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    // Waits until the peer has printed `line`; false when it does not come within 5 seconds.
    bool waitFor(const QByteArray& line)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            while (process.canReadLine()) {
                const QByteArray got = process.readLine().trimmed();
                seen.append(got);
                if (got == line)
                    return true;
            }
            if (process.state() == QProcess::NotRunning && !process.canReadLine())
                return false;
            process.waitForReadyRead(100);
        }
        return false;
    }

    // What the peer printed within `milliseconds`, for checks that nothing happened.
    QList<QByteArray> linesWithin(int milliseconds)
    {
        QList<QByteArray> lines;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) {
            process.waitForReadyRead(50);
            while (process.canReadLine())
                lines.append(process.readLine().trimmed());
        }
        return lines;
    }

    QProcess process;
    bool ready = false;
    QList<QByteArray> seen;
};

// The path of the one socket listed in `folder`.
QString onlySocket(const QString& folder)
{
    const QStringList sockets =
        QDir(folder).entryList({QStringLiteral("*.socket")}, QDir::System | QDir::Files);
    return sockets.size() == 1 ? QDir(folder).filePath(sockets.front()) : QString();
}

sockaddr_un addressOf(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(),
                std::min(sizeof address.sun_path - 1, static_cast<size_t>(name.size())));
    return address;
}

// A raw client of a registry socket in this process: it never blocks, so that the registry
// can answer from this thread's event loop meanwhile.
class RawClient
{
public:
    explicit RawClient(const QString& path)
    {
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        const sockaddr_un address = addressOf(path);
        connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(fd); }
    bool send(const QByteArray& data)
    {
        return ::send(fd, data.constData(), static_cast<size_t>(data.size()), MSG_NOSIGNAL) ==
               data.size();
    }
    // Everything the registry sent until it closed the connection, within two seconds.
    QByteArray answer()
    {
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 2000) {
            char buffer[64];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n == 0)
                return got;
            if (n > 0)
                got.append(buffer, n);
            else
                QTest::qWait(5);
        }
        return got + "<no end>";
    }
    int fd = -1;
    bool connected = false;
};

class WindowRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qthost::testing::application();
        ASSERT_TRUE(temp.isValid());
        folder = temp.filePath(QStringLiteral("ambrelo"));
    }
    QTemporaryDir temp;
    QString folder;
};

TEST_F(WindowRegistryTest, ActivatesThenClosesAnotherProgramsWindowByTheBeginningOfItsCaption)
{
    WindowRegistry registry(folder);
    ASSERT_TRUE(registry.isListening());
    // The module's main window, with a child window over it.
    Peer peer(folder, {QStringLiteral("Carico di magazzino (carico per acquisto)"),
                       QStringLiteral("Dettaglio movimento")});
    ASSERT_TRUE(peer.ready) << peer.seen.join('\n').constData();

    EXPECT_TRUE(registry.activate(QStringLiteral("Carico di magazzino")));
    EXPECT_TRUE(peer.waitFor("ACTIVATED Carico di magazzino (carico per acquisto)"));

    EXPECT_TRUE(registry.close(QStringLiteral("Carico di magazzino")));
    EXPECT_TRUE(peer.waitFor("CLOSED Carico di magazzino (carico per acquisto)"));
    EXPECT_EQ(peer.process.state(), QProcess::Running); // its other window is still open
    EXPECT_TRUE(registry.close(QStringLiteral("Dettaglio movimento")));
    EXPECT_TRUE(peer.waitFor("CLOSED Dettaglio movimento"));
    ASSERT_TRUE(peer.process.waitForFinished(5000));
    EXPECT_EQ(peer.process.exitCode(), 0);

    // The ended program withdrew its entries: its caption no longer finds anything.
    EXPECT_FALSE(registry.activate(QStringLiteral("Carico di magazzino")));
    EXPECT_TRUE(registry.windows().isEmpty());
}

// Another program as a whole, by its process id: its front window comes forward, and asked to
// end it closes its windows, the last shown first, and ends. One with a box open closes nothing;
// one whose window keeps itself open takes the request and stays; a process that is no program
// of the suite is reached by neither request.
TEST_F(WindowRegistryTest, AProgramFoundByItsProcessComesForwardAndEndsByItsOwnRules)
{
    WindowRegistry registry(folder);
    ASSERT_TRUE(registry.isListening());
    EXPECT_FALSE(registry.activateProgram(1));
    EXPECT_FALSE(registry.endProgram(1));

    Peer peer(folder, {QStringLiteral("Anagrafica clienti"), QStringLiteral("Scheda del cliente")});
    ASSERT_TRUE(peer.ready) << peer.seen.join('\n').constData();
    const qint64 pid = peer.process.processId();
    EXPECT_TRUE(registry.activateProgram(pid));
    EXPECT_TRUE(registry.endProgram(pid));
    EXPECT_TRUE(peer.waitFor("CLOSED Scheda del cliente"));
    EXPECT_TRUE(peer.waitFor("CLOSED Anagrafica clienti"));
    ASSERT_TRUE(peer.process.waitForFinished(5000));
    EXPECT_EQ(peer.process.exitCode(), 0);
    EXPECT_FALSE(registry.activateProgram(pid));

    // The box is open as soon as the program is ready: it serves requests in the box's loop.
    Peer busy(folder, {QStringLiteral("Gestione conteggi iva")},
              {QStringLiteral("--message"), QStringLiteral("Liquidazione calcolata")});
    ASSERT_TRUE(busy.ready);
    EXPECT_FALSE(registry.endProgram(busy.process.processId()));
    EXPECT_FALSE(busy.linesWithin(500).contains("CLOSED Gestione conteggi iva"));
    EXPECT_EQ(busy.process.state(), QProcess::Running);

    Peer keeping(folder, {QStringLiteral("Gestione prima nota")},
                 {QStringLiteral("--keep"), QStringLiteral("yes")});
    ASSERT_TRUE(keeping.ready);
    EXPECT_TRUE(registry.endProgram(keeping.process.processId()));
    EXPECT_TRUE(keeping.waitFor("KEPT Gestione prima nota"));
    EXPECT_FALSE(keeping.linesWithin(300).contains("CLOSED Gestione prima nota"));
    EXPECT_EQ(keeping.process.state(), QProcess::Running);
}

TEST_F(WindowRegistryTest, ACaptionThatMatchesNoWindowReachesNoProgram)
{
    WindowRegistry registry(folder);
    Peer peer(folder, {QStringLiteral("Carico di magazzino (carico per acquisto)")});
    ASSERT_TRUE(peer.ready);

    const QString captions[] = {
        QStringLiteral("Scarico di magazzino"), // another module's caption
        QStringLiteral("magazzino"),            // inside the caption, not at its start
        QStringLiteral("Carico di magazzino (carico per vendita)"), // longer than a match
        QStringLiteral("carico di magazzino"),                      // the case differs
        QString(), // the empty caption names no window
    };
    for (const QString& caption : captions) {
        EXPECT_FALSE(registry.activate(caption)) << caption.toStdString();
        EXPECT_FALSE(registry.close(caption)) << caption.toStdString();
    }
    EXPECT_TRUE(peer.linesWithin(300).isEmpty());
    EXPECT_EQ(peer.process.state(), QProcess::Running);
    ASSERT_EQ(registry.windows().size(), 1);
    EXPECT_EQ(registry.windows().front().caption,
              QStringLiteral("Carico di magazzino (carico per acquisto)"));
}

TEST_F(WindowRegistryTest, AnEqualCaptionInAnyProgramWinsOverOneThatOnlyBeginsWithIt)
{
    WindowRegistry registry(folder);
    int localActivations = 0;
    registry.addWindow(QStringLiteral("Clienti - archivio"), {[&] { ++localActivations; }, {}});
    // The last window shown is the active one: the activation has to reach the other.
    Peer peer(folder, {QStringLiteral("Clienti"), QStringLiteral("Clienti archivio storico")});
    ASSERT_TRUE(peer.ready);

    EXPECT_TRUE(registry.activate(QStringLiteral("Clienti")));
    EXPECT_TRUE(peer.waitFor("ACTIVATED Clienti"));
    QTest::qWait(50);
    EXPECT_EQ(localActivations, 0);

    // With no equal caption anywhere, a window of this program whose caption begins with it
    // is taken like any other.
    EXPECT_TRUE(registry.activate(QStringLiteral("Clienti - ")));
    QTRY_COMPARE(localActivations, 1);
}

TEST_F(WindowRegistryTest, ThisProgramsWindowsFollowTheirCaptions)
{
    WindowRegistry registry(folder);
    int activated = 0;
    int closed = 0;
    const int id = registry.addWindow(QStringLiteral("Fatture emesse"),
                                      {[&] { ++activated; }, [&] { ++closed; }});
    registry.setCaption(id, QStringLiteral("Fatture ricevute"));
    EXPECT_FALSE(registry.activate(QStringLiteral("Fatture emesse")));
    EXPECT_TRUE(registry.activate(QStringLiteral("Fatture")));
    EXPECT_TRUE(registry.close(QStringLiteral("Fatture ricevute")));
    QTRY_COMPARE(activated, 1);
    QTRY_COMPARE(closed, 1);

    // Another program sees the new caption in the folder.
    WindowRegistry other(folder);
    ASSERT_EQ(other.windows().size(), 1);
    EXPECT_EQ(other.windows().front().caption, QStringLiteral("Fatture ricevute"));

    registry.removeWindow(id);
    EXPECT_FALSE(registry.activate(QStringLiteral("Fatture")));
    EXPECT_TRUE(other.windows().isEmpty());
}

TEST_F(WindowRegistryTest, AProgramWritesItsCaptionsListWithItsFirstWindow)
{
    WindowRegistry registry(folder);
    ASSERT_TRUE(registry.isListening());
    const QStringList lists = {QStringLiteral("*.windows"), QStringLiteral("*.new")};
    // Listening, with nothing to be asked for yet: the socket alone.
    EXPECT_FALSE(onlySocket(folder).isEmpty());
    EXPECT_TRUE(QDir(folder).entryList(lists, QDir::Files).isEmpty());

    const int id = registry.addWindow(QStringLiteral("Scadenzario"), {});
    const QStringList written = QDir(folder).entryList(lists, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    QFile list(QDir(folder).filePath(written.front()));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), QByteArray("Scadenzario\n"));
    WindowRegistry other(folder);
    ASSERT_EQ(other.windows().size(), 1);
    EXPECT_EQ(other.windows().front().caption, QStringLiteral("Scadenzario"));

    // With its last window gone the program lists none.
    registry.removeWindow(id);
    EXPECT_TRUE(other.windows().isEmpty());
}

TEST_F(WindowRegistryTest, EntriesOfEndedProgramsAreIgnoredAndRemoved)
{
    // A process that has ended, and this live process under a name whose socket is gone: both
    // left their captions behind.
    const pid_t deadPid = ::fork();
    ASSERT_GE(deadPid, 0);
    if (deadPid == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(deadPid, nullptr, 0), deadPid);
    ASSERT_TRUE(qthost::prepareRegistryFolder(folder));
    const QString stale[] = {QStringLiteral("%1-0badc0de").arg(deadPid),
                             QStringLiteral("%1-00000000").arg(::getpid())};
    for (const QString& owner : stale) {
        QFile file(QDir(folder).filePath(owner + QStringLiteral(".windows")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Vecchio modulo\n");
    }
    QFile(QDir(folder).filePath(stale[0] + QStringLiteral(".socket"))).open(QIODevice::WriteOnly);
    // and the work file of a captions list it was writing when it ended
    QFile(QDir(folder).filePath(stale[0] + QStringLiteral(".new"))).open(QIODevice::WriteOnly);

    WindowRegistry registry(folder);
    EXPECT_FALSE(registry.activate(QStringLiteral("Vecchio")));
    EXPECT_TRUE(registry.windows().isEmpty());
    const QStringList left = QDir(folder).entryList(QDir::Files | QDir::System);
    for (const QString& owner : stale)
        EXPECT_FALSE(left.join(' ').contains(owner)) << left.join(' ').toStdString();
}

TEST_F(WindowRegistryTest, RequestsAreAnsweredWhileAnotherAskerIsSilentOrSpeaksNonsense)
{
    WindowRegistry registry(folder);
    ASSERT_TRUE(registry.isListening());
    int activated = 0;
    int closed = 0;
    registry.addWindow(QStringLiteral("Fatture emesse"), {[&] { ++activated; }, [&] { ++closed; }});
    const QString path = onlySocket(folder);
    ASSERT_FALSE(path.isEmpty());
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    RawClient silent(path); // connected, with half a request, and then nothing
    ASSERT_TRUE(silent.connected);
    ASSERT_TRUE(silent.send("A Fatt"));
    QTest::qWait(20);

    const struct
    {
        QByteArray request;
        QByteArray answer;
    } cases[] = {
        {"A Fatture\n", "0\n"},         // a request names the exact caption, not its beginning
        {"X Fatture emesse\n", "0\n"},  // no such request
        {"AFatture emesse\n", "0\n"},   // no space after the letter
        {"\n", "0\n"},                  // an empty line
        {"A Fatture emesse\n", "1\n"},  // sent in one piece
        {"C Fatture emesse\n", "1\n"},
    };
    for (const auto& c : cases) {
        RawClient client(path);
        ASSERT_TRUE(client.connected);
        ASSERT_TRUE(client.send(c.request));
        EXPECT_EQ(client.answer(), c.answer) << c.request.constData();
    }
    QTRY_COMPARE(activated, 1);
    QTRY_COMPARE(closed, 1);

    // A request that comes in pieces is answered once its line is whole.
    RawClient pieces(path);
    ASSERT_TRUE(pieces.send("A Fattu"));
    QTest::qWait(20);
    ASSERT_TRUE(pieces.send("re emesse\n"));
    EXPECT_EQ(pieces.answer(), "1\n");
    QTRY_COMPARE(activated, 2);

    // The silent asker still waits, and the one that hung up cost nothing.
    { RawClient gone(path); }
    EXPECT_TRUE(registry.activate(QStringLiteral("Fatture emesse")));
    QTRY_COMPARE(activated, 3);
}

TEST_F(WindowRegistryTest, AnOwnerThatDoesNotAnswerIsLeftInPlaceAfterTheTimeout)
{
    // A live program (this process, under another name) whose socket takes connections but
    // never answers them.
    ASSERT_TRUE(qthost::prepareRegistryFolder(folder));
    const QString owner = QStringLiteral("%1-5105e0ff").arg(::getpid());
    const QString socketPath = QDir(folder).filePath(owner + QStringLiteral(".socket"));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(socketPath);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    QFile captions(QDir(folder).filePath(owner + QStringLiteral(".windows")));
    ASSERT_TRUE(captions.open(QIODevice::WriteOnly));
    captions.write("Prima nota lenta\n");
    captions.close();

    WindowRegistry registry(folder);
    registry.setTimeout(200);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(registry.activate(QStringLiteral("Prima nota")));
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_LT(clock.elapsed(), 2500); // the timeout set, not the default of three seconds
    EXPECT_TRUE(QFile::exists(socketPath));
    ASSERT_EQ(registry.windows().size(), 1);
    EXPECT_EQ(registry.windows().front().caption, QStringLiteral("Prima nota lenta"));
    ::close(fd);
}

TEST_F(WindowRegistryTest, AFolderTooDeepForASocketKeepsTheWindowsToThisProgram)
{
    const QString deep = temp.filePath(QString(60, QLatin1Char('d')) + QLatin1Char('/') +
                                       QString(60, QLatin1Char('e')));
    ASSERT_TRUE(QDir().mkpath(deep));
    WindowRegistry registry(deep + QStringLiteral("/ambrelo"));
    EXPECT_FALSE(registry.isListening());
    int activated = 0;
    registry.addWindow(QStringLiteral("Scadenzario"), {[&] { ++activated; }, {}});
    EXPECT_TRUE(registry.activate(QStringLiteral("Scad")));
    QTRY_COMPARE(activated, 1);
    EXPECT_EQ(registry.windows().size(), 1);
    EXPECT_TRUE(QDir(deep + QStringLiteral("/ambrelo")).entryList(QDir::Files).isEmpty());
}

TEST_F(WindowRegistryTest, TheFolderIsPrivateToTheUser)
{
    ASSERT_TRUE(qthost::prepareRegistryFolder(folder));
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A folder left open to others is closed again.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    ASSERT_TRUE(qthost::prepareRegistryFolder(folder));
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A link or a plain file in its place is not used.
    const QString link = temp.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(folder, link));
    EXPECT_FALSE(qthost::prepareRegistryFolder(link));
    const QString file = temp.filePath(QStringLiteral("file"));
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_FALSE(qthost::prepareRegistryFolder(file));
    EXPECT_FALSE(WindowRegistry(file).isListening());
}

TEST_F(WindowRegistryTest, TheDefaultFolderIsInTheUsersRuntimeFolder)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", "/run/user/4242");
    EXPECT_EQ(qthost::defaultRegistryFolder(), QStringLiteral("/run/user/4242/ambrelo"));
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(qthost::defaultRegistryFolder(), QStringLiteral("/tmp/ambrelo-%1").arg(::getuid()));
    if (!saved.isEmpty())
        qputenv("XDG_RUNTIME_DIR", saved);
}

} // namespace
