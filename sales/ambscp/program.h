#pragma once
// The service sheets program: its application, installation, the archives it holds open, the
// values its windows hand each other and its windows. Tests make one over the headless host;
// main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambscp::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                          // the customer window shows the first customer
//     program.ambscp().bottone[2].click();      // the sheet of the customer shown
//
// Windows:
//   ambscp   "Gestione prestazioni clienti": the customers in name order, found by the scroll
//            bar, by name or in the selection list; the buttons of the two other windows.
//   ambscpt  "Tabella prestazioni": the company's 100 services, stored in `ambrelo.tpr`.
//   ambscpx  "Aggiornamento schede clienti": the customer's sheet of 200 entries in
//            `ambrelo.sch`, filled by hand or from the services, totalled and printed.
// Archives (SheetFiles): ambrelo.tot, .cli, .src, .sch.

#include "common/program/skeleton.h"
#include "sales/ambscp/sheet_files.h"

#include <cstdint>

namespace ambscp {

class Ambscp;
class Ambscpt;
class Ambscpx;

// The caller code of the customer window for the selection list.
inline constexpr int16_t codiceAmbscp = 9;

class Program : public amb::program::Skeleton<SheetFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // The selection list's hand-over: 0 none, 9 opened by the customer window, 99 a pick.
    int16_t chiamante = 0;
    // The customer whose sheet the sheet window opens, and whether it has loaded it (0: at
    // its next activation).
    long clientecorrente = 0;
    int schedacaricata = 0;

    Ambscp& ambscp() { return *ambscp_; }
    Ambscpt& ambscpt() { return *ambscpt_; }
    Ambscpx& ambscpx() { return *ambscpx_; }

private:
    Ambscp* ambscp_ = nullptr;
    Ambscpt* ambscpt_ = nullptr;
    Ambscpx* ambscpx_ = nullptr;
};

} // namespace ambscp
