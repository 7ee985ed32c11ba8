#pragma once
// Qt's own texts and names in Italian: the file, print, font and colour dialogs, the buttons
// of Qt's boxes and the calendar's month and day names. The suite formats and reads its
// numbers and dates by its own rules, never through QLocale, so they stay as they are.

namespace qthost {

// Loads Qt's Italian translations from Qt's translations folder and makes Italy the default
// locale of the widgets. Once per process; later calls do nothing. A QCoreApplication must
// exist. Returns whether the translations were found (without them the dialogs stay in
// English, the month and day names are Italian all the same).
bool useItalian();

} // namespace qthost
