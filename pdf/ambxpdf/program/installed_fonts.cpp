/*
 * Builds the table of installed TrueType fonts and looks up the file behind a font name. The
 * fontconfig listing is one possible source: elencafonts takes its entries from whichever lister
 * it is given, cleans them and caps their number, and filefont then searches the resulting table.
 * Nothing is cached here, so each call of elencafonts runs its lister again. Row order matters,
 * because filefont returns the first match.
 */
#include "pdf/ambxpdf/program/installed_fonts.h"

#include "platform/vb/strings.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace ambxpdf {

namespace {

bool endsWithTtf(std::string_view file)
{
    // Without this check size() - 4 would wrap round for a shorter path and substr would throw.
    if (file.size() < 4)
        return false;
    return vb::ucase(file.substr(file.size() - 4)) == ".TTF";
}

std::string patternText(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr)
        return {};
    // The pattern owns the string, so it is copied out; only the first value is read when a font
    // has several names.
    return reinterpret_cast<const char*>(value);
}

} // namespace

std::vector<InstalledFont> listTrueTypeFonts()
{
    std::vector<InstalledFont> fonts;
    // The process's current configuration, shared with the window toolkit's font database, so
    // that the system's font configuration is read once.
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcConfigReference(nullptr),
                                                                 &FcConfigDestroy);
    if (!config)
        return fonts;
    // Only TrueType faces are kept: fontconfig is asked for those alone (its match of the
    // format, blanks and case aside, takes in every face the exact check below keeps).
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcPatternBuild(nullptr, FC_FONTFORMAT, FcTypeString, "TrueType", nullptr),
        &FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FULLNAME, FC_FAMILY, FC_FILE, FC_FONTFORMAT, FC_INDEX, nullptr),
        &FcObjectSetDestroy);
    if (!pattern || !objects)
        return fonts;
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> set(
        FcFontList(config.get(), pattern.get(), objects.get()), &FcFontSetDestroy);
    if (!set)
        return fonts;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        int index = 0;
        // A non-zero index is a further face of a file, which its path alone could not tell apart;
        // a pattern without an index is kept.
        if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch && index != 0)
            continue;
        if (patternText(font, FC_FONTFORMAT) != "TrueType")
            continue;
        std::string file = patternText(font, FC_FILE);
        if (!endsWithTtf(file))
            continue;
        std::string name = patternText(font, FC_FULLNAME);
        if (name.empty())
            name = patternText(font, FC_FAMILY);
        if (name.empty())
            continue;
        fonts.push_back({std::move(name), std::move(file)});
    }
    // The file breaks ties between equal names, so the lowest path comes first.
    std::sort(fonts.begin(), fonts.end(), [](const InstalledFont& a, const InstalledFont& b) {
        return a.name != b.name ? a.name < b.name : a.file < b.file;
    });
    return fonts;
}

std::string troncanullo(std::string_view text)
{
    return std::string(text.substr(0, text.find('\0')));
}

std::string nomefont(std::string_view text)
{
    const std::size_t bracket = text.find('(');
    if (bracket == std::string_view::npos)
        return std::string(text);
    return vb::trim(text.substr(0, bracket));
}

std::vector<InstalledFont> elencafonts(const FontLister& lister)
{
    std::vector<InstalledFont> table;
    if (!lister)
        return table;
    for (const InstalledFont& font : lister()) {
        std::string file = troncanullo(font.file);
        if (file.empty() || file.front() != '/')
            continue;
        // The NUL cut comes first, so a "(" behind a NUL plays no part in the name.
        InstalledFont row{nomefont(troncanullo(font.name)), std::move(file)};
        // With 1002 usable entries, row 1000 ends up holding the 1002nd, and the 1000th and 1001st
        // are lost.
        if (table.size() < maxInstalledFonts)
            table.push_back(std::move(row));
        else
            table.back() = std::move(row);
    }
    return table;
}

std::string filefont(const std::vector<InstalledFont>& fontinstallati, std::string_view name)
{
    const std::string wanted = vb::ucase(vb::trim(name));
    for (const InstalledFont& font : fontinstallati)
        if (vb::ucase(vb::trim(font.name)) == wanted)
            return font.file;
    // Cannot be mistaken for a row of elencafonts, whose files all begin with "/".
    return "*";
}

} // namespace ambxpdf
