#pragma once
// The agents program: its application, installation, the archives it holds open, the
// program-wide values its windows hand each other and its forms. Tests make one over the
// headless host; main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambage::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                      // the agent window loads: the whole start-up
//     program.ambage().bottone[1].click();  // new agent

#include "common/printing/settings.h"
#include "common/report/pdf_output.h"
#include "masters/ambage/agent_files.h"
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
namespace amb::report {
struct ReportContext;
}

namespace ambage {

class Ambage;
using amb::ambsel::Ambsel;
class Ambagee;
class Ambagep;
class Ambagef;
class Ambagec;

class Program
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts the application and shows the agent window; its Load handler checks the launch
    // line and opens the archives.
    void start();
    // start(), then the host's event loop; the exit code.
    int run();
    // Closes every file and ends the program.
    void endProgram();

    forms::Application& app() { return app_; }
    const vb::Installation& install() const { return install_; }
    const std::string& arguments() const { return arguments_; }
    AgentFiles& files() { return files_; }
    // The printing module's settings, loaded at start (caricaconfig).
    amb::printing::Settings& settings() { return settings_; }
    // Runs a program of the suite by its command line and waits for it to end (the PDF
    // program); vb::Launcher unless a test replaces it.
    amb::report::ProgramRun runProgram;

    // --- Program-wide values ---
    int ditta = 0;              // company code from the launch line
    int16_t codicechiamata = 0; // caller of the selection list: 21 the agent form, 99 a pick
    long agentecorrente = 0;    // record number of the agent on show, for the other windows
    int tiponote = 0;           // kind of record whose notes are edited: 3 an agent

    // --- Forms ---
    Ambage& ambage() { return *ambage_; }
    Ambsel& ambsel() { return *ambsel_; }
    Ambagee& ambagee() { return *ambagee_; }
    Ambagep& ambagep() { return *ambagep_; }
    Ambagef& ambagef() { return *ambagef_; }
    Ambagec& ambagec() { return *ambagec_; }

private:
    forms::Host& host_;
    forms::Application app_;
    vb::Installation install_;
    std::string arguments_;
    vb::Err err_;
    AgentFiles files_;
    amb::printing::Settings settings_;
    std::unique_ptr<vb::Launcher> launcher_;
    std::unique_ptr<amb::report::ReportContext> reportContext_;
    std::unique_ptr<Ambage> ambage_;
    std::unique_ptr<Ambsel> ambsel_;
    std::unique_ptr<Ambagee> ambagee_;
    std::unique_ptr<Ambagep> ambagep_;
    std::unique_ptr<Ambagef> ambagef_;
    std::unique_ptr<Ambagec> ambagec_;
};

} // namespace ambage
