#include "platform/qt/run.h"

#include "platform/forms/dialogs.h"
#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QStringList>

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

int run(int argc, char** argv, const ProgramMain& program, const RunOptions& options)
{
    QApplication application(argc, argv);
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

}  // namespace qthost
