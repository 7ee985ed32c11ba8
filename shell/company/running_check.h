#pragma once
// The work that replaces a company's archives (a restore, a conversion, the annual reset, the
// deletion of the company, a copy or new archives onto its code) is not done while a program of
// the suite works on that company: the program would go on over archives replaced under it.
//
//     const std::optional<vb::FileLock> alone =
//         companyForWork(main_, company, "al ripristino delle copie di backup");
//     if (!alone)
//         return;   // said: the programs of this computer named, or in use at another desk
//     ... the work, with the company held alone until `alone` goes

#include <optional>
#include <string>

#include "platform/vb/lock.h"
#include "shell/tables/main_window.h"

namespace amb::company {

// True when no program runs on `company`. Otherwise says "Prima di procedere" + `work` + " è
// necessario chiudere i programmi di Ambrelo in uso sull'azienda NNN: " and their names (error
// icon, title "Attenzione") and returns false.
bool nothingRunsOn(amb::tables::MainWindow& main, int company, const std::string& work);

// The company's hold (`archives::useCompany`) taken alone at one try, over every desk. Empty
// when another program holds the company, or when its lock file cannot be made or locked (a
// link in its place, a folder that cannot be written): then nothing would keep the programs
// out. `cause`, when given, receives the failure, and `heldByAnother` whether another program
// holds the company (rather than the lock file being one that cannot be had). A lock that holds
// nothing when the folder the lock file lies in is missing: then there is nothing for a program
// to hold, and the work says what it finds.
std::optional<vb::FileLock> takeCompanyAlone(const vb::Installation& install, int company,
                                             vb::Err* cause = nullptr,
                                             bool* heldByAnother = nullptr);

// The company held alone for the work, over every desk: no program of this computer runs on
// it (nothingRunsOn) and none of any desk holds it (the hold of `archives::useCompany` on its
// lock file), and no program opens it while the lock returned is kept. Empty when one runs
// or holds it, with "Prima di procedere" + `work` + " è necessario chiudere i programmi di
// Ambrelo in uso sull'azienda NNN, anche sugli altri computer." said for another desk's, and
// when the lock file cannot be had, said naming it.
std::optional<vb::FileLock> companyForWork(amb::tables::MainWindow& main, int company,
                                           const std::string& work);

// The company's hold (`archives::useCompany`) for work that only reads its archives (the copy
// a duplicate makes of it), kept while the lock returned is: no work that rewrites them runs
// meanwhile, at this desk or another. Empty when such work has the company now, with "L'azienda
// NNN è in corso di riscrittura (riordino, compattazione, azzeramento, ripristino, conversione o
// copia) su questo o su un altro computer: " + `notDone` + " Ripeterla al termine del lavoro."
// said, and when its lock file cannot be had, said naming it; a lock that holds nothing when
// the folder the lock file lies in is missing.
std::optional<vb::FileLock> companyForReading(amb::tables::MainWindow& main, int company,
                                              const std::string& notDone);

} // namespace amb::company
