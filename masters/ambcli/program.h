#pragma once
// The customer program: its application, installation, the archives it holds open, the
// program-wide values its windows hand each other and its forms. Tests make one over the
// headless host; main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambcli::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                      // the customer window loads: the whole start-up
//     program.ambcli().bottone[1].click();  // new customer

#include "common/ambinc/host.h"
#include "common/program/skeleton.h"
#include "masters/ambcli/customer_files.h"
#include "masters/ambcli/import_run.h"

#include <cstdint>
#include <string>

namespace amb::ambnote {
class Ambnote;
}
namespace amb::ambstis {
class Ambstis;
}

namespace ambcli {

class Ambcli;
class Ambclii;
class Ambclie;
class Ambclis;
using amb::ambstis::Ambstis;
class Ambstcb;
using namespace amb::ambinc::windows;

// The customer form's caller code for the selection list.
inline constexpr int16_t codiceAmbcli = 1;

class Program : public amb::program::Skeleton<CustomerFiles>,
                public amb::ambinc::PaymentWindowsOwner
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // --- Program-wide values ---
    int& ditta = company; // company code from the launch line
    // Caller of the selection list: `codiceAmbcli` the customer form, 99 after a pick.
    int16_t chiamante = 0;
    long cliscelto = 0; // record number handed to the card, notes and DDT windows
    long numscelto = 0;
    int tiposcelto = 0;
    int ricaricalista = 0; // 1: the invoice list reloads itself when activated again
    // 0: the next activation of the collection or the entry window loads the selected invoice
    // (`cliscelto` of the archive set `tiposcelto`) and sets it back to 1.
    int loadFlag = 0;
    // Read from `ambrelo.prg` by the collection window when it loads: 1 when the
    // chart-of-accounts program ("=PIA"), the cash-book program ("=CAS") is installed.
    int generalLedger = 0;
    int cashBook = 0;
    std::string codconto; // account handed to the ledger card
    std::string desconto;
    ImportState importState; // the import window's map and values, kept for the whole run

    // --- Forms ---
    Ambcli& ambcli() { return *ambcli_; }
    Ambclii& ambclii() { return *ambclii_; }
    Ambclie& ambclie() { return *ambclie_; }
    Ambclis& ambclis() { return *ambclis_; }
    Ambstis& ambstis() { return *ambstis_; }
    Ambstcb& ambstcb() { return *ambstcb_; }
    amb::ambnote::Ambnote& ambnote() { return *ambnote_; }

private:
    Ambcli* ambcli_ = nullptr;
    Ambclii* ambclii_ = nullptr;
    Ambclie* ambclie_ = nullptr;
    Ambclis* ambclis_ = nullptr;
    Ambstis* ambstis_ = nullptr;
    Ambstcb* ambstcb_ = nullptr;
    amb::ambnote::Ambnote* ambnote_ = nullptr;
};

} // namespace ambcli
