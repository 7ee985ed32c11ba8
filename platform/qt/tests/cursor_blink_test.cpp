// The text cursor stops blinking after a while without input, starts again at the next key,
// and keeps its flash time once the watch ends.

#include "platform/qt/cursor_blink.h"

#include "platform/qt/tests/qt_app.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

namespace {

int flashTime()
{
    return QGuiApplication::styleHints()->cursorFlashTime();
}

// Events until the cursor is stopped or five seconds have gone.
bool waitStopped(const qthost::CursorBlinkPause& pause)
{
    QElapsedTimer waited;
    waited.start();
    while (!pause.stopped() && waited.elapsed() < 5000)
        QTest::qWait(5);
    return pause.stopped();
}

TEST(CursorBlinkPause, StopsWithoutInputAndBlinksAgainAtTheNextKey)
{
    qthost::testing::application();
    QGuiApplication::styleHints()->setCursorFlashTime(1000);
    QLineEdit edit;
    edit.show();
    edit.setFocus();
    constexpr std::chrono::milliseconds pauseAfter{200};
    {
        qthost::CursorBlinkPause pause(pauseAfter);
        EXPECT_FALSE(pause.stopped());
        EXPECT_EQ(flashTime(), 1000);
        ASSERT_TRUE(waitStopped(pause));
        EXPECT_EQ(flashTime(), 0);

        // The key blinks the cursor again and reaches the text box.
        QTest::keyClick(&edit, Qt::Key_A);
        EXPECT_FALSE(pause.stopped());
        EXPECT_EQ(flashTime(), 1000);
        EXPECT_EQ(edit.text(), QStringLiteral("a"));

        // A key while it blinks starts the wait over: it stops a pause after the key, not at
        // the end of the wait before it (50 ms after the key). A coarse timer may fire up to
        // a twentieth early.
        QTest::qWait(150);
        QElapsedTimer sinceKey;
        sinceKey.start();
        QTest::keyClick(&edit, Qt::Key_B);
        ASSERT_TRUE(waitStopped(pause));
        EXPECT_GE(sinceKey.elapsed(), pauseAfter.count() * 9 / 10);
        EXPECT_EQ(edit.text(), QStringLiteral("ab"));
    }
    // Ended while stopped: the flash time is the one it found.
    EXPECT_EQ(flashTime(), 1000);
}

TEST(CursorBlinkPause, LeavesACursorThatNeverBlinksAlone)
{
    qthost::testing::application();
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    {
        qthost::CursorBlinkPause pause(std::chrono::milliseconds(20));
        QTest::qWait(100);
        EXPECT_FALSE(pause.stopped());
    }
    EXPECT_EQ(flashTime(), 0);
    QGuiApplication::styleHints()->setCursorFlashTime(1000);
}

} // namespace
