#pragma once
// The journal program: its application, installation, the archives it holds open, the values
// its windows hand each other and its windows. Tests make one over the headless host;
// main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambgio::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                 // the journal list loads: the whole start-up
//     program.ambgio().caricagiornale();

#include "accounting/ambgio/journal_files.h"
#include "common/program/skeleton.h"
#include "common/records/counters.h"

namespace ambgio {

class Ambgio;
class Ambgioa;
class Ambgiom;

class Program : public amb::program::Skeleton<JournalFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // The entry the entry form opens: 0 a new one, n entry n.
    long numeromovimento = 0;
    // The template chosen on the entry form, 1 .. 200.
    long numeromodello = 0;
    // 1: the list refills when the main window is activated again.
    int aggiornalista = 0;
    // The program's copy of counters slot 13: its count bounds the list and the search.
    amb::records::RecContatore contatoregio{};
    // Reads counters slot 13 into contatoregio.
    void leggicontatore();

    Ambgio& ambgio() { return *ambgio_; }
    Ambgiom& ambgiom() { return *ambgiom_; }
    Ambgioa& ambgioa() { return *ambgioa_; }

private:
    Ambgio* ambgio_ = nullptr;
    Ambgiom* ambgiom_ = nullptr;
    Ambgioa* ambgioa_ = nullptr;
};

using amb::program::nonDisponibile;

} // namespace ambgio
