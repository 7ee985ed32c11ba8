#pragma once
// The issued-invoice program: its application, installation, the archives it holds open, the
// open document, the program-wide values its windows hand each other and its windows. Tests
// make one over the headless host; main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambfte::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                       // the browser loads: the whole start-up
//     program.ambfte().bottone[1].click();   // new invoice

#include "common/archives/code_tables.h"
#include "common/printing/settings.h"
#include "sales/ambfte/document.h"
#include "sales/ambfte/invoice_files.h"
#include "platform/forms/application.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "platform/vb/process.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace forms {
class Host;
}

namespace amb::ambsel {
class Ambsel;
}

namespace ambfte {

class Ambfte;
class Ambftea;
class Ambftec;
class Ambftem;
class Ambftex;
class Ambftek;
class Ambftepa;
using amb::ambsel::Ambsel;

class Program
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts the application and shows the browser; its Load handler checks the launch line
    // and opens the archives.
    void start();
    // start(), then the host's event loop; the exit code.
    int run();
    // Closes every file and ends the program.
    void endProgram();

    forms::Application& app() { return app_; }
    forms::Host& host() { return host_; }
    const vb::Installation& install() const { return install_; }
    const std::string& arguments() const { return arguments_; }
    InvoiceFiles& files() { return files_; }
    vb::Err& err() { return err_; }
    // The printing module's settings, loaded at start (caricaconfig).
    amb::printing::Settings& settings() { return settings_; }
    // A file of the company folder by its name ("ambrelo.fte", "f12").
    std::string companyFile(const std::string& name) const
    {
        return install_.companyFile(codazienda, name);
    }
    // Starts a program of the suite by its command line without waiting (the PDF program);
    // vb::Launcher unless a test replaces it.
    std::function<vb::ProcessStatus(const std::string& commandLine)> startProgram;

    // The company's code tables, read by caricatabelle().
    amb::archives::CodeTables& tabelle() { return tabelle_; }
    // Reads `ambrelo.tab` of the company (a missing file leaves every table empty).
    void caricatabelle();

    // The document being entered or changed.
    Documento& documento() { return documento_; }

    // --- Program-wide values ---
    int codazienda = 0; // company code from the launch line
    // 0 makes the next document window run its one-time set-up.
    int inizializzato = 0;
    // 0 makes the record editor set itself up again.
    int editorimpostato = 0;
    // 0 makes the header window fill itself from the customer name index.
    int testatapronta = 0;
    // 1 after a store or a deletion: the browser lists again.
    int listamodificata = 0;
    // Caller of the selection list; 99 after a pick.
    int16_t chiamante = 0;
    // 1: the ledger window replaces the invoice's earlier journal entry.
    int modificamov = 0;

    // --- Windows ---
    Ambfte& ambfte() { return *ambfte_; }
    Ambftea& ambftea() { return *ambftea_; }
    Ambftec& ambftec() { return *ambftec_; }
    Ambftem& ambftem() { return *ambftem_; }
    Ambftex& ambftex() { return *ambftex_; }
    Ambftek& ambftek() { return *ambftek_; }
    Ambftepa& ambftepa() { return *ambftepa_; }
    Ambsel& ambsel() { return *ambsel_; }

private:
    forms::Host& host_;
    forms::Application app_;
    vb::Installation install_;
    std::string arguments_;
    vb::Err err_;
    InvoiceFiles files_;
    amb::printing::Settings settings_;
    amb::archives::CodeTables tabelle_;
    Documento documento_;
    std::unique_ptr<vb::Launcher> launcher_;
    std::unique_ptr<Ambfte> ambfte_;
    std::unique_ptr<Ambftea> ambftea_;
    std::unique_ptr<Ambftec> ambftec_;
    std::unique_ptr<Ambftem> ambftem_;
    std::unique_ptr<Ambftex> ambftex_;
    std::unique_ptr<Ambftek> ambftek_;
    std::unique_ptr<Ambftepa> ambftepa_;
    std::unique_ptr<Ambsel> ambsel_;
};

} // namespace ambfte
