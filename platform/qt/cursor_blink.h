#pragma once
// A text cursor blinks while the person works and stops, shown steady, once nobody has pressed
// a key or a button for a while: a window left waiting in a text box then takes no processor
// time at all, instead of waking twice a second to repaint its cursor. The next key, click or
// wheel turn, or a window coming to the front, starts it blinking again.

#include <QBasicTimer>
#include <QObject>

#include <chrono>

namespace qthost {

class CursorBlinkPause : public QObject
{
public:
    // The desktop's habit: ten seconds after the last key.
    static constexpr std::chrono::milliseconds standardPause{10000};

    // Watches the application's input from now; the cursor's flash time at this moment is
    // the one put back.
    explicit CursorBlinkPause(std::chrono::milliseconds pause = standardPause);
    // Puts the flash time back if the cursor is stopped.
    ~CursorBlinkPause() override;

    CursorBlinkPause(const CursorBlinkPause&) = delete;
    CursorBlinkPause& operator=(const CursorBlinkPause&) = delete;

    bool stopped() const { return stopped_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void resume();

    int pauseMs_;
    int flashTime_;
    bool stopped_ = false;
    QBasicTimer timer_;
};

} // namespace qthost
