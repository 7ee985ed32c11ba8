/*
 * Translates Qt's key, modifier and mouse button values into the form model's numbers. The
 * functions keep no state and do not depend on each other: keyCode goes by the key itself,
 * keyAscii mostly by the text the event typed, and the other two build a bit set flag by flag. For
 * keys and characters, 0 means there is nothing to report.
 */
#include "platform/qt/key_codes.h"

#include "platform/forms/types.h"
#include "platform/vb/codepage.h"

#include <QKeyEvent>

namespace qthost {

int keyCode(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key; // the same codes
    // The distance from F1 carries over, which relies on the model's function key codes being
    // consecutive as Qt's are: F5 lies 4 past Qt::Key_F1 and gives forms::Key::F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return forms::Key::F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return forms::Key::Back;
    // Qt reports Shift+Tab as Key_Backtab; the model gets plain Tab, and the Shift shows in
    // shiftState.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return forms::Key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return forms::Key::Enter;
    case Qt::Key_Shift:
        return forms::Key::Shift;
    case Qt::Key_Control:
        return forms::Key::Control;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return forms::Key::Escape;
    case Qt::Key_Space:
        return forms::Key::Space;
    case Qt::Key_PageUp:
        return forms::Key::PageUp;
    case Qt::Key_PageDown:
        return forms::Key::PageDown;
    case Qt::Key_End:
        return forms::Key::End;
    case Qt::Key_Home:
        return forms::Key::Home;
    case Qt::Key_Left:
        return forms::Key::Left;
    case Qt::Key_Up:
        return forms::Key::Up;
    case Qt::Key_Right:
        return forms::Key::Right;
    case Qt::Key_Down:
        return forms::Key::Down;
    case Qt::Key_Insert:
        return forms::Key::Insert;
    case Qt::Key_Delete:
        return forms::Key::Delete;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Comma:
        return 188;
    case Qt::Key_Period:
        return 190;
    default:
        return 0;
    }
}

int keyAscii(const QKeyEvent& event)
{
    // These keys are settled before the text is looked at, since their codes lie below 32 and the
    // control character check further down would turn them into 0.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    default:
        break;
    }
    const QString text = event.text();
    // A single character is one UTF-16 unit, or two when the first is a high surrogate; empty text
    // and longer sequences give 0.
    if (text.size() != 1 && !(text.size() == 2 && text[0].isHighSurrogate()))
        return 0;
    const char32_t cp = text.toUcs4().value(0);
    if (cp < 32 || cp == 127)
        return 0;
    const int byte = vb::cp1252Byte(cp);
    return byte > 0 ? byte : 0;
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    // Bits combine, so Shift with Alt gives 1 | 4 = 5; modifiers with no bit here, such as Meta,
    // are dropped.
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= forms::ShiftMask::Shift;
    if (modifiers & Qt::ControlModifier)
        shift |= forms::ShiftMask::Ctrl;
    if (modifiers & Qt::AltModifier)
        shift |= forms::ShiftMask::Alt;
    return shift;
}

int mouseButtons(Qt::MouseButtons buttons)
{
    int b = 0;
    if (buttons & Qt::LeftButton)
        b |= forms::MouseButton::Left;
    if (buttons & Qt::RightButton)
        b |= forms::MouseButton::Right;
    if (buttons & Qt::MiddleButton)
        b |= forms::MouseButton::Middle;
    return b;
}

} // namespace qthost
