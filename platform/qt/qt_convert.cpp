#include "platform/qt/qt_convert.h"

namespace qthost {

QFont qfont(const forms::Font& font)
{
    QFont f(qstr(font.name));
    f.setPointSizeF(font.size > 0 ? font.size : 8.25);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikethrough);
    return f;
}

forms::Font modelFont(const QFont& f)
{
    forms::Font font;
    font.name = utf8(f.family());
    font.size = f.pointSizeF() > 0 ? f.pointSizeF() : font.size;
    font.bold = f.bold();
    font.italic = f.italic();
    font.underline = f.underline();
    font.strikethrough = f.strikeOut();
    return font;
}

} // namespace qthost
