#pragma once
// The work that replaces a company's archives (a restore, a conversion, the annual reset, the
// deletion of the company, a copy or new archives onto its code) is not done while a program of
// the suite works on that company: the program would go on over archives replaced under it.
//
//     if (!nothingRunsOn(main_, company, "al ripristino delle copie di backup"))
//         return;   // said, with the programs named

#include <string>

#include "shell/tables/main_window.h"

namespace amb::company {

// True when no program runs on `company`. Otherwise says "Prima di procedere" + `work` + " è
// necessario chiudere i programmi di Ambrelo in uso sull'azienda NNN: " and their names (error
// icon, title "Attenzione") and returns false.
bool nothingRunsOn(amb::tables::MainWindow& main, int company, const std::string& work);

} // namespace amb::company
