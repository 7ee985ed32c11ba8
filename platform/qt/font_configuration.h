#pragma once
// The system's font configuration, read for the start of a program.

#include <fontconfig/fontconfig.h>

namespace qthost {

// The configuration the system's font library would make at its initialisation (its files from
// the usual place or FONTCONFIG_FILE, the installed fonts from their caches), without also
// parsing every configuration the system offers but has not enabled: the library reads those
// only to describe them, which the suite never asks for, and they are a third of the work.
// Null when the usual reading fails or names no cache folder: the library's own
// initialisation, which then falls back to defaults of its own, is the one to use.
FcConfig* readFontConfiguration();

// Makes the configuration above the current one (FcInit's own reading when it is null). Called
// before anything else of the program uses the font library: it replaces, and frees, a
// configuration made before it.
void useFontConfiguration();

} // namespace qthost
