#pragma once
// The floors of the start-up benchmark end at their first window the same way the suite's
// programs do: with AMB_EXIT_AT_FIRST_WINDOW set, the process ends when a window is first on
// the screen; with AMB_DESCRIBE_FIRST_WINDOW set too, it first writes the controls the window
// holds on its error output, as the suite's programs do, so that the benchmark checks that a
// floor holds the controls of the program it stands beside.
#include "platform/qt/window_controls.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

class FirstWindowExit : public QObject
{
public:
    explicit FirstWindowExit(QApplication& app)
    {
        if (qEnvironmentVariableIsSet("AMB_EXIT_AT_FIRST_WINDOW"))
            app.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed()) {
            if (qEnvironmentVariableIsSet("AMB_DESCRIBE_FIRST_WINDOW"))
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (widget->windowHandle() == window)
                        std::fprintf(stderr, "controls: %s\n",
                                     qthost::describeControls(*widget).c_str());
            std::_Exit(0);
        }
        return false;
    }
};
