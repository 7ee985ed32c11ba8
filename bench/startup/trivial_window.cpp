// The floor of the start-up benchmark: a plain Qt Widgets program showing a main window,
// ending at its first window the same way the suite's programs do.
#include "first_window_exit.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstWindowExit exitAtFirstWindow(app);
    QMainWindow window;
    window.setWindowTitle("Finestra");
    window.resize(800, 600);
    window.show();
    return app.exec();
}
