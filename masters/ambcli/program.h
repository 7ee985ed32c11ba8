#pragma once
// The customer program: its application, installation, the archives it holds open, the
// program-wide values its windows hand each other and its forms. Tests make one over the
// headless host; main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambcli::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                      // the customer window loads: the whole start-up
//     program.ambcli().bottone[1].click();  // new customer

#include "common/printing/settings.h"
#include "common/report/pdf_output.h"
#include "masters/ambcli/customer_files.h"
#include "masters/ambcli/import_run.h"
#include "platform/forms/application.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "platform/vb/process.h"

#include <cstdint>
#include <memory>
#include <string>

namespace forms {
class Host;
}
namespace amb::ambsel {
class Ambsel;
}
namespace amb::ambstis {
class Ambstis;
}
namespace amb::ambinc {
class PaymentWindows;
class Ambinc;
class Ambinca;
class Ambincc;
} // namespace amb::ambinc

namespace ambcli {

class Ambcli;
using amb::ambsel::Ambsel;
class Ambclii;
class Ambclie;
class Ambclis;
using amb::ambstis::Ambstis;
class Ambstcb;
using amb::ambinc::Ambinc;
using amb::ambinc::Ambinca;
using amb::ambinc::Ambincc;

// The customer form's caller code for the selection list.
inline constexpr int16_t codiceAmbcli = 1;

class Program
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts the application and shows the customer window; its Load handler checks the
    // launch line and opens the archives.
    void start();
    // start(), then the host's event loop; the exit code.
    int run();
    // Closes every file and ends the program.
    void endProgram();

    forms::Application& app() { return app_; }
    forms::Host& host() { return host_; }
    const vb::Installation& install() const { return install_; }
    const std::string& arguments() const { return arguments_; }
    CustomerFiles& files() { return files_; }
    // The printing module's settings, loaded at start (caricaconfig).
    amb::printing::Settings& settings() { return settings_; }
    // Runs a program of the suite by its command line and waits for it to end (the PDF
    // program); vb::Launcher unless a test replaces it.
    amb::report::ProgramRun runProgram;
    std::string companyFile(const std::string& name) const
    {
        return install_.companyFile(ditta, name);
    }

    // --- Program-wide values ---
    int ditta = 0; // company code from the launch line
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
    Ambsel& ambsel() { return *ambsel_; }
    Ambclii& ambclii() { return *ambclii_; }
    Ambclie& ambclie() { return *ambclie_; }
    Ambclis& ambclis() { return *ambclis_; }
    Ambstis& ambstis() { return *ambstis_; }
    Ambstcb& ambstcb() { return *ambstcb_; }
    Ambinc& ambinc();
    Ambinca& ambinca();
    Ambincc& ambincc();

private:
    forms::Host& host_;
    forms::Application app_;
    vb::Installation install_;
    std::string arguments_;
    vb::Err err_;
    CustomerFiles files_;
    amb::printing::Settings settings_;
    std::unique_ptr<vb::Launcher> launcher_;
    std::unique_ptr<Ambcli> ambcli_;
    std::unique_ptr<Ambsel> ambsel_;
    std::unique_ptr<Ambclii> ambclii_;
    std::unique_ptr<Ambclie> ambclie_;
    std::unique_ptr<Ambclis> ambclis_;
    std::unique_ptr<Ambstis> ambstis_;
    std::unique_ptr<Ambstcb> ambstcb_;
    // The collections windows: invoice list, collection form and its journal entry.
    std::unique_ptr<amb::ambinc::PaymentWindows> payments_;
};

} // namespace ambcli
