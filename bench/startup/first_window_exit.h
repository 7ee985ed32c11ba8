#pragma once
// The floors of the start-up benchmark end at their first window the same way the suite's
// programs do: with AMB_EXIT_AT_FIRST_WINDOW set, the process ends when a window is first on
// the screen.
#include <QApplication>
#include <QEvent>
#include <QWindow>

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
        if (event->type() == QEvent::Expose && window && window->isExposed())
            std::_Exit(0);
        return false;
    }
};
