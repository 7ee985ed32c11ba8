#include "platform/qt/run.h"

#include "platform/forms/control.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/qt/cursor_blink.h"
#include "platform/qt/font_configuration.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/window_controls.h"

#include <QApplication>
#include <QBuffer>
#include <QEvent>
#include <QFontDatabase>
#include <QImageReader>
#include <QMessageBox>
#include <QStringList>
#include <QWindow>

#include <pthread.h>
#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <set>
#include <string>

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
// screen: the start-up benchmark times a program's start that way. Its title goes to the error
// output, and the text when it is a message box, so that a check of the programs' starts reads
// what a program said before any window of its own; with AMB_DESCRIBE_FIRST_WINDOW set too, the
// controls the window holds (window_controls.h), from which the benchmark builds its floor.
class FirstWindowExit : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                std::fprintf(stderr, "first window: %s\n", qPrintable(window->title()));
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    if (widget->windowHandle() != window)
                        continue;
                    if (auto* box = qobject_cast<QMessageBox*>(widget))
                        std::fprintf(stderr, "message: %s\n", box->text().toUtf8().constData());
                    if (qEnvironmentVariableIsSet("AMB_DESCRIBE_FIRST_WINDOW"))
                        std::fprintf(stderr, "controls: %s\n", describeControls(*widget).c_str());
                }
                std::fflush(stderr);
                std::_Exit(0);
            }
        }
        return false;
    }
};

// A new thread waits in the queue of the processor that made it until the scheduler moves one
// of the two, which here took up to 4 ms, while both took turns on that one processor. The
// start-up helper is kept off the main thread's processor, so that both run side by side from
// the start.
void keepOffThisProcessor(pthread_attr_t& attributes)
{
    const int here = sched_getcpu();
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (here < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    CPU_CLR(here, &allowed);
    if (CPU_COUNT(&allowed) > 0)
        (void)pthread_attr_setaffinity_np(&attributes, sizeof allowed, &allowed);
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
// all again beside it. So the first window or message box waits until the helper has read it
// (waitForConfiguration), instead of letting Qt read it a second time.
//
// Reading the configuration is the longest step of a start, so the helper starts before the
// libraries' own initialisation, about a millisecond before main (startEarly below). Its state
// is therefore made at compile time, of plain pthread primitives: nothing of it waits for a
// constructor to run.
class StartWarmUp
{
public:
    // Starts the helper; a second call does nothing. When no thread can be made the program
    // goes on without it, and Qt reads the fonts itself.
    void start()
    {
        pthread_mutex_lock(&mutex);
        if (!asked) {
            asked = true;
            pthread_attr_t attributes;
            if (pthread_attr_init(&attributes) == 0) {
                keepOffThisProcessor(attributes);
                running = pthread_create(&reader, &attributes, &StartWarmUp::work, this) == 0;
                pthread_attr_destroy(&attributes);
            }
            if (!running)
                configured = true;
        }
        pthread_mutex_unlock(&mutex);
    }
    // The application exists: the helper may fill Qt's database.
    void applicationMade() { go(Step::Fill); }
    // The first window is about to be made: whether it shows pictures (the helper then loads
    // the image plugins).
    void firstWindow(bool showsPictures)
    {
        pthread_mutex_lock(&mutex);
        if (plugins == Plugins::Unknown)
            plugins = showsPictures ? Plugins::Wanted : Plugins::NotWanted;
        pthread_cond_broadcast(&changed);
        pthread_mutex_unlock(&mutex);
    }
    // Returns once the helper has read the font configuration.
    void waitForConfiguration()
    {
        pthread_mutex_lock(&mutex);
        while (!configured)
            pthread_cond_wait(&changed, &mutex);
        pthread_mutex_unlock(&mutex);
    }
    // Waits for the helper; it does not touch Qt if it has not begun to, and loads no plugin
    // unless the first window asked for them.
    void finish()
    {
        pthread_mutex_lock(&mutex);
        if (step == Step::Waiting)
            step = Step::Skip;
        if (plugins == Plugins::Unknown)
            plugins = Plugins::NotWanted;
        pthread_cond_broadcast(&changed);
        const bool join = running;
        running = false;
        pthread_mutex_unlock(&mutex);
        if (join)
            pthread_join(reader, nullptr);
    }

private:
    enum class Step { Waiting, Fill, Skip };
    enum class Plugins { Unknown, Wanted, NotWanted };
    static void* work(void* self)
    {
        static_cast<StartWarmUp*>(self)->warmUp();
        return nullptr;
    }
    void warmUp()
    {
        useFontConfiguration();
        pthread_mutex_lock(&mutex);
        configured = true;
        pthread_cond_broadcast(&changed);
        while (step == Step::Waiting)
            pthread_cond_wait(&changed, &mutex);
        const bool fill = step == Step::Fill;
        pthread_mutex_unlock(&mutex);
        if (!fill)
            return;
        (void)QFontDatabase::families();
        pthread_mutex_lock(&mutex);
        while (plugins == Plugins::Unknown)
            pthread_cond_wait(&changed, &mutex);
        const bool load = plugins == Plugins::Wanted;
        pthread_mutex_unlock(&mutex);
        if (load)
            loadImagePlugins();
    }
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
        pthread_mutex_lock(&mutex);
        if (step == Step::Waiting)
            step = next;
        pthread_cond_broadcast(&changed);
        pthread_mutex_unlock(&mutex);
    }

    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t changed = PTHREAD_COND_INITIALIZER;
    Step step = Step::Waiting;
    Plugins plugins = Plugins::Unknown;
    bool configured = false;
    bool asked = false;
    bool running = false;
    pthread_t reader{};
};

constinit StartWarmUp warmUp;

// Run by the loader before the libraries' initialisers, in every program linked with run(). A
// shared library cannot carry such an entry (only the executable's are run): the test build,
// whose host is one, starts the warm-up in run().
#ifndef AMB_QTHOST_SHARED
void startEarly(int, char**, char**)
{
    warmUp.start();
}
[[gnu::used, gnu::section(".preinit_array")]] void (*startEarlyEntry)(int, char**,
                                                                      char**) = startEarly;
#endif

} // namespace

int run(int argc, char** argv, const ProgramMain& program, const RunOptions& options)
{
    warmUp.start(); // when the loader did not start it
    QApplication application(argc, argv);
    warmUp.applicationMade();
    // Ends the helper's work on Qt before the application goes.
    struct FinishWarmUp
    {
        ~FinishWarmUp() { warmUp.finish(); }
    } finishWarmUp;
    // Made after the application, gone before it: the cursor stops blinking when nobody works.
    CursorBlinkPause cursorBlinkPause;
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
    // A message box before any window (a folder that cannot be read) lays out text too: it
    // waits for the helper's configuration as well, instead of reading it a second time.
    hostOptions.beforeFirstText = [] { warmUp.waitForConfiguration(); };
    hostOptions.beforeFirstWindow = [&options](const forms::Form& form) {
        warmUp.firstWindow(formShowsPictures(form));
        // The theme's index is read while the helper may still read the font configuration:
        // the window's first themed picture would read it anyway.
        if (options.themeIcons || formNamesThemeIcons(form))
            readIconTheme();
        warmUp.waitForConfiguration();
        // Qt's own widgets (menus, boxes) and a text box's first layout use the application
        // font: the controls' default font keeps the first window to one font to load.
        QApplication::setFont(qfont(forms::Font{}));
        // The window's other families are matched now, while the helper still fills Qt's font
        // database, rather than as each control is made.
        std::set<std::string> families{form.font().name};
        for (const forms::Control* c : form.controls())
            families.insert(c->font().name);
        for (const std::string& family : families) {
            forms::Font font;
            font.name = family;
            (void)qfont(font);
        }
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
