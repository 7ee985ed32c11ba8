// The floor of the start-up benchmark: a plain Qt Widgets program showing a main window,
// ending at its first window the same way the suite's programs do.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QWindow>

#include <cstdlib>

class FirstWindowExit : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed())
            std::_Exit(0);
        return false;
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstWindowExit exitAtFirstWindow;
    if (qEnvironmentVariableIsSet("AMB_EXIT_AT_FIRST_WINDOW"))
        app.installEventFilter(&exitAtFirstWindow);
    QMainWindow window;
    window.setWindowTitle("Finestra");
    window.resize(800, 600);
    window.show();
    return app.exec();
}
