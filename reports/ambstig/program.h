#pragma once
// The journal book program: its application, installation, the nine archives it holds open
// and its windows. Tests make one over the headless host; main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambstig::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();              // the window loads and compiles the working year
//     program.ambstig().bottone[1].click();
//
// Windows:
//   ambstig   "Giornale in partita doppia": the journal of a period with its carry-forward,
//             VAT details and addresses, printed as "Libro giornale" or into giornalepd.pdf.
//   ambstigi  "Personalizza intestazione libro giornale": the three heading lines of the
//             journal book, stored in `ambrelo.itg`.
// Archives (JournalFiles): ambrelo.tot, .cli, .for, .con, .gio, .fte, .f2e, .ftr, .f2r.

#include "common/program/skeleton.h"
#include "reports/ambstig/journal_files.h"

namespace ambstig {

class Ambstig;
class Ambstigi;

class Program : public amb::program::Skeleton<JournalFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    Ambstig& ambstig() { return *ambstig_; }
    Ambstigi& ambstigi() { return *ambstigi_; }

private:
    Ambstig* ambstig_ = nullptr;
    Ambstigi* ambstigi_ = nullptr;
};

} // namespace ambstig
