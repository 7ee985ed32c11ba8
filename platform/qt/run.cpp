#include "platform/qt/run.h"

#include "platform/forms/dialogs.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QBuffer>
#include <QEvent>
#include <QFontDatabase>
#include <QImageReader>
#include <QStringList>
#include <QWindow>

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

namespace qthost {

std::string argumentString(const std::vector<std::string>& args)
{
    std::string joined;
    for (const std::string& a : args) {
        if (!joined.empty())
            joined += ' ';
        joined += a;
    }
    return joined;
}

namespace {

// With AMB_EXIT_AT_FIRST_WINDOW set, the process ends as soon as its first window is on the
// screen: the start-up benchmark times a program's start that way.
class FirstWindowExit : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                std::fprintf(stderr, "first window: %s\n", qPrintable(window->title()));
                std::fflush(stderr);
                std::_Exit(0);
            }
        }
        return false;
    }
};

// A new thread waits in the queue of the processor that made it until the scheduler moves one
// of the two, which here took up to 4 ms, while both took turns on that one processor. The
// start-up helper is moved off the main thread's processor at once, so that both run side by
// side from the start.
void keepOffThisProcessor(std::thread& thread)
{
    const int here = sched_getcpu();
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (here < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    CPU_CLR(here, &allowed);
    if (CPU_COUNT(&allowed) > 0)
        (void)pthread_setaffinity_np(thread.native_handle(), sizeof allowed, &allowed);
}

// The system's font configuration is read whole on the first text laid out, and then Qt builds
// its font database from it: together about as long as the plain start of a Qt program. A
// helper thread does both while the program starts instead: it reads the configuration at once,
// and once the application exists it fills Qt's database; then, when the first window shows
// pictures (the menu bar's icons among them), it loads the image format plugins they ask for.
// A window without pictures needs no plugin, and loading them beside it only slows it down
// (Qt still loads one when a picture first asks for it). Every function of
// QFontDatabase may be called from any thread, and Qt hands a plugin loaded in another thread
// to the main one; a text laid out before the helper has finished waits for it under the
// database's own lock.
//
// The configuration is read once: a second reader would not wait for the first but read it
// all again beside it. So the first window waits until the helper has read it
// (waitForConfiguration), instead of letting Qt read it a second time.
class StartWarmUp
{
public:
    StartWarmUp()
        : reader([this] {
              FcInit();
              std::unique_lock lock(mutex);
              configured = true;
              changed.notify_all();
              changed.wait(lock, [this] { return step != Step::Waiting; });
              if (step == Step::Skip)
                  return;
              lock.unlock();
              (void)QFontDatabase::families();
              lock.lock();
              changed.wait(lock, [this] { return plugins != Plugins::Unknown; });
              if (plugins == Plugins::Wanted) {
                  lock.unlock();
                  loadImagePlugins();
              }
          })
    {
        keepOffThisProcessor(reader);
    }
    ~StartWarmUp() { finish(); }
    StartWarmUp(const StartWarmUp&) = delete;
    StartWarmUp& operator=(const StartWarmUp&) = delete;

    // The application exists: the helper may fill Qt's database.
    void applicationMade() { go(Step::Fill); }
    // The first window is about to be made: whether it shows pictures (the helper then loads
    // the image plugins). Returns once the helper has read the font configuration.
    void firstWindow(bool showsPictures)
    {
        std::unique_lock lock(mutex);
        if (plugins == Plugins::Unknown)
            plugins = showsPictures ? Plugins::Wanted : Plugins::NotWanted;
        changed.notify_all();
        changed.wait(lock, [this] { return configured; });
    }
    // Waits for the helper; it does not touch Qt if it has not begun to, and loads no plugin
    // unless the first window asked for them.
    void finish()
    {
        go(Step::Skip);
        {
            std::lock_guard lock(mutex);
            if (plugins == Plugins::Unknown)
                plugins = Plugins::NotWanted;
        }
        changed.notify_all();
        if (reader.joinable())
            reader.join();
    }

private:
    enum class Step { Waiting, Fill, Skip };
    enum class Plugins { Unknown, Wanted, NotWanted };
    static void loadImagePlugins()
    {
        // Content that no format recognises: every plugin is loaded to be asked.
        QBuffer nothing;
        nothing.setData(QByteArrayLiteral("\0"));
        if (nothing.open(QIODevice::ReadOnly))
            (void)QImageReader::imageFormat(&nothing);
    }
    void go(Step next)
    {
        {
            std::lock_guard lock(mutex);
            if (step == Step::Waiting)
                step = next;
        }
        changed.notify_all();
    }
    std::mutex mutex;
    std::condition_variable changed;
    Step step = Step::Waiting;
    Plugins plugins = Plugins::Unknown;
    bool configured = false;
    std::thread reader; // last: it starts once the members it uses exist
};

} // namespace

int run(int argc, char** argv, const ProgramMain& program, const RunOptions& options)
{
    StartWarmUp warmUp;
    QApplication application(argc, argv);
    warmUp.applicationMade();
    // Ends the helper's work on Qt before the application goes.
    struct FinishWarmUp
    {
        StartWarmUp& warmUp;
        ~FinishWarmUp() { warmUp.finish(); }
    } finishWarmUp{warmUp};
    FirstWindowExit firstWindowExit;
    if (qEnvironmentVariableIsSet("AMB_EXIT_AT_FIRST_WINDOW"))
        application.installEventFilter(&firstWindowExit);
    QApplication::setQuitOnLastWindowClosed(false);
    std::vector<std::string> args;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        args.push_back(arguments[i].toStdString());
    QtHostOptions hostOptions;
    if (!options.registryFolder.empty())
        hostOptions.registryFolder = QString::fromStdString(options.registryFolder);
    hostOptions.printToPdf = QString::fromStdString(options.printToPdf);
    hostOptions.beforeFirstWindow = [&warmUp](const forms::Form& form) {
        warmUp.firstWindow(formShowsPictures(form));
    };
    QtHost host(hostOptions);
    try {
        return program(host, args);
    } catch (const std::exception& e) {
        host.msgBox(e.what(), forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                    forms::titleAttenzione);
    } catch (...) {
        host.msgBox("Errore imprevisto", forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                    forms::titleAttenzione);
    }
    return 1;
}

} // namespace qthost
