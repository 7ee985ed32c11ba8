#pragma once
// Keys of the window system as the form model counts them: the key codes of KeyDown and
// KeyUp, the character codes of KeyPress (Windows-1252) and the shift state.

#include <Qt>

class QKeyEvent;

namespace qthost {

// The key code of a key, or 0 for a key the model has no code for.
int keyCode(int qtKey);
// The character code a key event gives to KeyPress: Enter 13, Escape 27, Backspace 8, Tab 9,
// the Windows-1252 code of a typed character; 0 when the event types no character (or one
// that has no Windows-1252 code).
int keyAscii(const QKeyEvent& event);
// The shift bits (Shift 1, Ctrl 2, Alt 4).
int shiftState(Qt::KeyboardModifiers modifiers);
// The mouse button bits (Left 1, Right 2, Middle 4).
int mouseButtons(Qt::MouseButtons buttons);

} // namespace qthost
