#include "platform/qt/qt_convert.h"

#include "platform/fontmetrics/fontmetrics.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>

namespace qthost {

namespace {

// The family fontconfig matches for `name`, or empty.
QString matchedFamily(const std::string& name)
{
    QString family;
    if (FcPattern* pattern = FcPatternCreate()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        if (FcConfigSubstitute(nullptr, pattern, FcMatchPattern)) {
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
                FcChar8* matched = nullptr;
                if (FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch)
                    family = QString::fromUtf8(reinterpret_cast<char*>(matched));
                FcPatternDestroy(match);
            }
        }
        FcPatternDestroy(pattern);
    }
    return family;
}

// The family the programs' text measurement takes a name for ("MS Sans Serif" is measured as
// Arial), or empty for the symbol families.
std::string measuredFamily(const std::string& name)
{
    switch (fontmetrics::familyFromName(name)) {
    case fontmetrics::Family::Arial:
        return "Arial";
    case fontmetrics::Family::TimesNewRoman:
        return "Times New Roman";
    case fontmetrics::Family::CourierNew:
        return "Courier New";
    default:
        return {};
    }
}

// The family the system shows for a family name, as its font configuration matches it: the
// name itself when it is installed, otherwise the configured substitute (Liberation Sans for
// Arial). A name the system has nothing for, which fontconfig would show in its last resort
// font, is shown in the family the programs measure it by, so that a caption sized to its
// text fits on the screen. Qt would reach the same font only after sorting every installed
// font as a fallback list, which made the first text of each window a millisecond and more
// slower.
QString installedFamily(const std::string& name)
{
    static std::mutex mutex;
    static std::map<std::string, QString> known;
    const std::lock_guard lock(mutex);
    auto it = known.find(name);
    if (it != known.end())
        return it->second;
    static const QString lastResort = matchedFamily("Ambrelo Nessun Carattere");
    QString family = qstr(name);
    const QString substitute = matchedFamily(name);
    const std::string measured = measuredFamily(name);
    if (!lastResort.isEmpty() && substitute == lastResort && !measured.empty() &&
        family.compare(lastResort, Qt::CaseInsensitive) != 0) {
        const QString like = matchedFamily(measured);
        if (!like.isEmpty() && like != lastResort)
            return known.emplace(name, like).first->second;
    }
    if (!substitute.isEmpty() && substitute.compare(family, Qt::CaseInsensitive) != 0)
        family = substitute;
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
