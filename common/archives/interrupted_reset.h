#pragma once
// The journal of an annual reset (`ambrelo.azr` of the company folder): written once the reset's
// work files are ready, before the first archive takes its new name, and removed at the reset's
// end. While it is there the archives may be part reset and the counts not yet the new ones: the
// next reset finishes or undoes the interrupted one from it (shell/company/annual_reset.h), and a
// program that opens the company meanwhile says so and works on nothing.

#include "platform/vb/installation.h"

#include <string>

namespace amb::archives {

inline constexpr const char* resetJournalName = "ambrelo.azr";

// Whether the company's folder holds the journal of a reset that did not reach its end.
bool resetInterrupted(const vb::Installation& install, int company);

// "L'azzeramento annuale dell'azienda NNN è stato interrotto prima del termine: ripeterlo dal
// programma principale per completarlo", without a final stop.
std::string resetInterruptedText(int company);

} // namespace amb::archives
