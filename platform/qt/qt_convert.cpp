#include "platform/qt/qt_convert.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>

namespace qthost {

namespace {

// The family the system shows for a family name, as its font configuration matches it: the
// name itself when it is installed, otherwise the configured substitute (Liberation Sans for
// Arial). Qt would reach the same font only after sorting every installed font as a fallback
// list, which made the first text of each window a millisecond and more slower.
QString installedFamily(const std::string& name)
{
    static std::mutex mutex;
    static std::map<std::string, QString> known;
    const std::lock_guard lock(mutex);
    auto it = known.find(name);
    if (it != known.end())
        return it->second;
    QString family = qstr(name);
    if (FcPattern* pattern = FcPatternCreate()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        if (FcConfigSubstitute(nullptr, pattern, FcMatchPattern)) {
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
                FcChar8* matched = nullptr;
                if (FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch) {
                    const QString substitute = QString::fromUtf8(reinterpret_cast<char*>(matched));
                    if (substitute.compare(family, Qt::CaseInsensitive) != 0)
                        family = substitute;
                }
                FcPatternDestroy(match);
            }
        }
        FcPatternDestroy(pattern);
    }
    return known.emplace(name, family).first->second;
}

} // namespace

QFont qfont(const forms::Font& font)
{
    QFont f(font.name.empty() ? QString() : installedFamily(font.name));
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
