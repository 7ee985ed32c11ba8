#pragma once
// The pictures of the controls on the screen: a file, or an icon of the desktop's icon theme
// with the file as the fallback.

#include "platform/forms/types.h"

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace forms {
class Form;
}

namespace qthost {

// Chooses the icon theme: the desktop's own, or the freedesktop theme the suite installs where
// the desktop names none; icons a desktop theme lacks are looked up there as well. Once per
// process.
void useIconTheme();
// Reads the index of the icon theme in use, which its first lookup does otherwise.
void readIconTheme();

// Whether the picture is drawn from the icon theme: it names an icon the theme has.
bool fromTheme(const forms::Picture& picture);

// The picture's bytes (read by the program through the file layer: no file is opened here) as a
// pixmap at its own size; a null pixmap for none, or bytes that are no picture Qt reads.
QPixmap pictureBytes(const forms::Picture& picture);

// The picture as a pixmap: the theme's icon at `size` when the theme has it, else the file's
// bytes at their own size; a null pixmap for no picture or bytes that are none.
QPixmap picturePixmap(const forms::Picture& picture, QSize size);

// The picture as an icon for buttons and toolbars, the file standing in for a missing theme
// icon.
QIcon pictureIcon(const forms::Picture& picture);

// Whether the form's window may show a picture when it first appears: a picture of the form or
// of a control, a tool bar's images, or a menu bar (whose style draws icons).
bool formShowsPictures(const forms::Form& form);

// Whether one of those pictures names an icon of the icon theme: the theme's index is then read
// for the window's first look-up.
bool formNamesThemeIcons(const forms::Form& form);

} // namespace qthost
