#pragma once
// The registry of the suite's open windows, shared by every running program of one user.
//
// Each program keeps one WindowRegistry. It listens on a local (AF_UNIX) socket of its own in
// the registry folder and writes the captions of its open windows into a file beside it, so that
// another program can find a window by its caption and ask its owner to bring it to the front
// or to close it. Nothing is ever typed into another program's window: the owner of the window
// does the activation or the closing itself, by its own rules (a closing runs the window's
// QueryUnload and may be refused by it).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <map>

class QSocketNotifier;

namespace qthost {

// $XDG_RUNTIME_DIR/ambrelo when the runtime folder is set, else /tmp/ambrelo-<uid>.
QString defaultRegistryFolder();

// Makes `folder` if needed, with mode 0700. Returns false when it cannot be made, or when it
// exists but is not a real folder owned by this user (then nothing of the registry is used).
bool prepareRegistryFolder(const QString& folder);

// What the owner of a window does when another program asks.
struct WindowActions
{
    std::function<void()> activate; // bring the window to the front and give it the focus
    std::function<void()> close;    // close the window as its close button would
};

// What this program does when another asks it as a whole, by its process id.
struct ProgramActions
{
    // Whether the program would close its windows now if asked (no box open, no handler
    // running); asked while the request is served, before the answer goes.
    std::function<bool()> canEnd;
    // Brings its front window forward and gives it the focus: an open box, else the active
    // window.
    std::function<void()> front;
    // Brings an open box forward at once, before the answer to a request to end goes, and says
    // whether there was one: the asker then shows its own message over it, never under it.
    std::function<bool()> boxFrontNow;
    // Closes its windows as their close boxes would, so that the program ends by its own rules.
    std::function<void()> end;
};

class WindowRegistry : public QObject
{
    Q_OBJECT
public:
    // One open window of the suite as the registry lists it.
    struct Entry
    {
        QString owner; // the owning program's name in the registry folder; empty for this one
        int id = 0;    // the window's number inside this program (0 for other programs)
        QString caption;
    };

    explicit WindowRegistry(QString folder = defaultRegistryFolder(), QObject* parent = nullptr);
    ~WindowRegistry() override; // withdraws this program's socket and captions

    // False when the folder is not usable or the socket could not be opened: the windows of
    // this program are then known to this program only.
    bool isListening() const;
    const QString& folder() const { return folderPath; }

    // Windows of this program. addWindow returns the number used by the other two.
    int addWindow(const QString& caption, WindowActions actions);
    void setCaption(int id, const QString& caption);
    void removeWindow(int id);

    // Activates, or closes, one window of any running program of the suite (this one too)
    // chosen by caption: a window whose caption equals `caption`, failing that one whose
    // caption begins with it. Returns false when no window matches, and then does nothing.
    // The owner acts on the request after it answered: the call does not wait for the window
    // to come to the front or to close.
    bool activate(const QString& caption);
    bool close(const QString& caption);

    // Another running program of the suite by its process id: brings its front window forward,
    // or asks it to end. False when no program of that id is listed or it does not answer, and
    // when it has no window to bring forward (activateProgram) or cannot end now
    // (endProgram: its box, or its front window, comes forward instead). The owner acts after
    // it answered.
    bool activateProgram(qint64 pid);
    bool endProgram(qint64 pid);
    void setProgramActions(ProgramActions actions) { programActions = std::move(actions); }

    // Every open window of the suite, this program's first. Entries of programs that have
    // ended are removed from the folder on the way.
    QList<Entry> windows();

    // How long a request waits for another program's answer (milliseconds).
    void setTimeout(int milliseconds) { timeout = milliseconds; }

private:
    enum class Request { Activate, Close, Front, End };
    bool request(Request kind, const QString& caption);
    bool askProgram(Request kind, qint64 pid);
    bool ask(const QString& owner, Request kind, const QString& caption);
    // Answers a request for this program as a whole; queues what it does.
    bool serveProgram(Request kind);
    void runLocal(Request kind, int id);
    int findLocal(const QString& caption) const;
    void writeCaptions();
    void removeOwnerFiles(const QString& owner);
    void cleanDeadOwners();
    void acceptConnections();
    void serve(int connection);
    void dropConnection(int connection);

    QString folderPath;
    QString ownName;
    int listenFd = -1; // the listening socket; -1 when this program is not listed
    QSocketNotifier* listenNotifier = nullptr;
    // Requests being read: each accepted connection with what it has sent so far.
    struct Connection
    {
        QSocketNotifier* notifier = nullptr;
        QByteArray received;
    };
    std::map<int, Connection> connections;
    struct Window
    {
        QString caption;
        WindowActions actions;
    };
    QHash<int, Window> local;
    ProgramActions programActions;
    QList<int> order; // local windows in the order they were added
    int nextId = 1;
    int timeout = 3000;
};

} // namespace qthost
