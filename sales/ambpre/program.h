#pragma once
// The quote program: its application, installation, the archives it holds open, the values
// its windows hand each other and its windows. Tests make one over the headless host;
// main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambpre::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                        // the quote list loads: the whole start-up
//     program.ambpre().elenco_Click(row, 6);  // opens the quote of that row

#include "common/archives/code_tables.h"
#include "common/printing/settings.h"
#include "platform/forms/application.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "platform/vb/process.h"
#include "sales/ambpre/quote_files.h"

#include <array>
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

namespace ambpre {

class Ambpre;
class Ambprex;
class Ambprem;
class Ambprez;
class Ambpres;
class Ambprec;
class Ambprea;
using amb::ambsel::Ambsel;

class Program
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts the application and shows the quote list, whose Load handler checks the launch
    // line, loads the settings and opens the archives.
    void start();
    int run();
    // Closes every file and ends the program.
    void endProgram();

    forms::Application& app() { return app_; }
    forms::Host& host() { return host_; }
    const vb::Installation& install() const { return install_; }
    const std::string& arguments() const { return arguments_; }
    QuoteFiles& files() { return files_; }
    vb::Err& err() { return err_; }
    amb::printing::Settings& settings() { return settings_; }
    std::string companyFile(const std::string& name) const
    {
        return install_.companyFile(codiceazienda, name);
    }
    // The company's code tables; every read of ambrelo.tab goes through caricatabelle().
    amb::archives::CodeTables& tabelle() { return tabelle_; }
    void caricatabelle();
    // Starts a program of the suite by its launch command line without waiting: the
    // installation's vb::Launcher unless a test replaces it.
    std::function<vb::ProcessStatus(const std::string& commandLine)> startProgram;

    // Program-wide values of the quote windows.
    int codiceazienda = 0;
    int aggiornaelenco = 0;   // 1: the list refills at its next activation
    int documentopronto = 0;  // 0: the window opened next starts afresh
    int reportpronto = 0;
    long numscelto = 0;       // the quote clicked in the list, or the customer of a new quote
    long clientepreventivo = 0; // customer record of the quote being modified
    int testatadarighe = 0;   // 1: the stored-quote header was just filled, keep its boxes
    int tipolayout = 0;       // document kind of the grid reader, 7 quote
    int16_t codicechiamante = 0; // caller code of the selection list, 99 after a pick
    int filtriimpostati = 0;  // 0: the report dialogs reset their ranges
    // Date and time of the last registration (a new quote stored, goods issued by an
    // acceptance) as a date serial with the time as fraction; the DDT register carries it.
    double dataoraregistrazione = 0;
    // The company's PDF settings: line j of entry k at k + 21 j.
    std::array<std::string, 84> impostazionipdf{};

    Ambpre& ambpre() { return *ambpre_; }
    Ambprex& ambprex() { return *ambprex_; }
    Ambprem& ambprem() { return *ambprem_; }
    Ambprez& ambprez() { return *ambprez_; }
    Ambpres& ambpres() { return *ambpres_; }
    Ambsel& ambsel() { return *ambsel_; }
    // The transport dialog and the rows form of an acceptance.
    Ambprec& ambprec() { return *ambprec_; }
    Ambprea& ambprea() { return *ambprea_; }

private:
    forms::Host& host_;
    forms::Application app_;
    vb::Installation install_;
    std::string arguments_;
    vb::Err err_;
    QuoteFiles files_;
    amb::printing::Settings settings_;
    amb::archives::CodeTables tabelle_;
    std::unique_ptr<vb::Launcher> launcher_;
    std::unique_ptr<Ambpre> ambpre_;
    std::unique_ptr<Ambprex> ambprex_;
    std::unique_ptr<Ambprem> ambprem_;
    std::unique_ptr<Ambprez> ambprez_;
    std::unique_ptr<Ambpres> ambpres_;
    std::unique_ptr<Ambsel> ambsel_;
    std::unique_ptr<Ambprec> ambprec_;
    std::unique_ptr<Ambprea> ambprea_;
};

// The answer of every function this version does not carry yet.
void nonDisponibile(forms::Application& app);

} // namespace ambpre
