/*
 * Input and one timer pull against each other here: a filter on the application restarts the timer
 * at each input event, and its expiry sets the shared cursor flash time to 0. stopped_ tells
 * whether that zero is in force, so flashTime_ is written back only then.
 */
#include "platform/qt/cursor_blink.h"

#include <QApplication>
#include <QEvent>
#include <QStyleHints>
#include <QTimerEvent>

namespace qthost {

CursorBlinkPause::CursorBlinkPause(std::chrono::milliseconds pause)
    : pauseMs_(static_cast<int>(pause.count())),
      flashTime_(QGuiApplication::styleHints()->cursorFlashTime())
{
    // A desktop set not to blink has nothing to stop.
    if (flashTime_ <= 0)
        return;
    qApp->installEventFilter(this);
    timer_.start(pauseMs_, this);
}

CursorBlinkPause::~CursorBlinkPause()
{
    if (stopped_)
        QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
}

bool CursorBlinkPause::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::WindowActivate:
        resume();
        break;
    default:
        break;
    }
    // The base filter returns false, so the event still reaches its target.
    return QObject::eventFilter(watched, event);
}

void CursorBlinkPause::resume()
{
    // Every text box showing a cursor follows the flash time as soon as it changes.
    if (stopped_) {
        stopped_ = false;
        QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
    }
    // Starting a running timer restarts it: with 10000 ms, a key at 9 s moves the stop to 19 s.
    timer_.start(pauseMs_, this);
}

void CursorBlinkPause::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timer_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // A basic timer repeats until stopped.
    timer_.stop();
    stopped_ = true;
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

} // namespace qthost
