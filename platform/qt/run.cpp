#include "platform/qt/run.h"

#include "platform/forms/dialogs.h"
#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <exception>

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

} // namespace

int run(int argc, char** argv, const ProgramMain& program, const RunOptions& options)
{
    QApplication application(argc, argv);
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
