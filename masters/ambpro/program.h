#pragma once
// The products program: its application, installation, the archives it holds open, the
// program-wide values its windows hand each other and its forms. Tests make one over the
// headless host; main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambpro::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                      // the product form loads: the whole start-up
//     program.ambpro().bottone[1].click();  // the composition sheet of the article on show

#include "common/printing/settings.h"
#include "common/report/pdf_output.h"
#include "masters/ambpro/costing.h"
#include "masters/ambpro/product_files.h"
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
namespace vb {
class Launcher;
}

namespace ambpro {

class Ambpro;
class Ambproc;
class Ambprov;
using amb::ambsel::Ambsel;

// The product form's caller code for the selection list.
inline constexpr int16_t codiceAmbpro = 2;

class Program
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void start();
    int run();
    // Closes every file and ends the program.
    void endProgram();

    forms::Application& app() { return app_; }
    const vb::Installation& install() const { return install_; }
    const std::string& arguments() const { return arguments_; }
    ProductFiles& files() { return files_; }
    amb::printing::Settings& settings() { return settings_; }
    std::string companyFile(const std::string& name) const
    {
        return install_.companyFile(ditta, name);
    }

    // --- Program-wide values ---
    int ditta = 0;
    int16_t chiamante = 0;
    int16_t numarticolo = 0;  // the article whose sheet or usage is asked for
    int16_t duplicazione = 0; // the article picked as the source of a duplication
    // Starts a program of the installation (the PDF program); vb::Launcher unless a test
    // replaces it.
    amb::report::ProgramRun runProgram;
    // The recalculation panel's choices, kept until the program ends.
    CostingOptions costing;

    // --- Forms ---
    Ambpro& ambpro() { return *ambpro_; }
    Ambproc& ambproc() { return *ambproc_; }
    Ambsel& ambsel() { return *ambsel_; }
    Ambprov& ambprov() { return *ambprov_; }

private:
    forms::Host& host_;
    forms::Application app_;
    vb::Installation install_;
    std::string arguments_;
    vb::Err err_;
    ProductFiles files_;
    amb::printing::Settings settings_;
    std::unique_ptr<Ambpro> ambpro_;
    std::unique_ptr<Ambproc> ambproc_;
    std::unique_ptr<Ambsel> ambsel_;
    std::unique_ptr<vb::Launcher> launcher_;
    std::unique_ptr<amb::report::ReportContext> reportContext_;
    std::unique_ptr<Ambprov> ambprov_;
};

} // namespace ambpro
