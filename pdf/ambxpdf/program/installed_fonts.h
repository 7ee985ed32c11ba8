#pragma once
// The TrueType fonts installed on the computer, and the lookup of a font file by name.
//
// The list comes from fontconfig: one entry per TrueType file, named by the font's full name
// ("DejaVu Sans Bold"), the name under which a printout asks for it. Tests give a list of
// their own through a FontLister.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ambxpdf {

struct InstalledFont
{
    std::string name; // the font's name, for example "Arial Bold"
    std::string file; // the complete path of the font file
};

// Gives the installed fonts as the system lists them.
using FontLister = std::function<std::vector<InstalledFont>()>;

// fontconfig's TrueType fonts (".ttf" files of one face each), sorted by name and file so that
// every run finds the same file for a name. Empty when fontconfig cannot be initialised.
std::vector<InstalledFont> listTrueTypeFonts();

// The text up to, not including, its first NUL character.
std::string troncanullo(std::string_view text);

// The part of a font's listed name before its first "(", without surrounding blanks
// ("Arial Bold (TrueType)" gives "Arial Bold"); the whole text when it has no "(".
std::string nomefont(std::string_view text);

// At most this many installed fonts are kept: later ones replace the last row.
inline constexpr std::size_t maxInstalledFonts = 1000;

// The table of installed fonts from the lister: names through nomefont, files through
// troncanullo, entries without an absolute file path left out, at most maxInstalledFonts rows.
std::vector<InstalledFont> elencafonts(const FontLister& lister);

// The file of the first font whose name equals `name`, both in upper case and without
// surrounding blanks; "*" when none does.
std::string filefont(const std::vector<InstalledFont>& fontinstallati, std::string_view name);

} // namespace ambxpdf
