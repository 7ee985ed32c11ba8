// A second program of the suite for the window registry tests. It opens one window per
// "--caption" argument in the registry folder given by "--folder", prints "READY" once they are
// registered, and then one line for each thing that happens to a window: "ACTIVATED <caption>"
// and "CLOSED <caption>". It ends when its last window has closed.

#include "platform/qt/window_registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

void report(const char* what, const QString& caption)
{
    std::printf("%s %s\n", what, caption.toUtf8().constData());
    std::fflush(stdout);
}

class PeerWindow : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        report("CLOSED", windowTitle());
        event->accept();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString folder;
    QStringList captions;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--folder"))
            folder = args[i + 1];
        else if (args[i] == QLatin1String("--caption"))
            captions.append(args[i + 1]);
    }
    qthost::WindowRegistry registry(folder);
    if (!registry.isListening()) {
        std::printf("NOT LISTENING\n");
        return 2;
    }
    std::vector<std::unique_ptr<PeerWindow>> windows;
    for (const QString& caption : captions) {
        auto window = std::make_unique<PeerWindow>();
        window->setWindowTitle(caption);
        window->resize(200, 100);
        window->show();
        PeerWindow* w = window.get();
        registry.addWindow(caption, {[w] {
                                         w->raise();
                                         w->activateWindow();
                                         report("ACTIVATED", w->windowTitle());
                                     },
                                     [w] { w->close(); }});
        windows.push_back(std::move(window));
    }
    std::printf("READY\n");
    std::fflush(stdout);
    return app.exec();
}
