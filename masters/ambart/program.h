#pragma once
// The article program: its application, installation, the archives it holds open, the
// program-wide values its windows hand each other and its forms. Tests make one over the
// headless host; main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambart::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                      // the article window loads: the whole start-up
//     program.ambart().bottone[1].click();  // new article

#include "common/printing/settings.h"
#include "common/report/report_window.h"
#include "masters/ambart/ambarti.h"
#include "masters/ambart/article_files.h"
#include "platform/forms/application.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "platform/vb/process.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace forms {
class Host;
}
namespace amb::ambsel {
class Ambsel;
}

namespace ambart {

class Ambart;
class Ambartr;
class Ambarti;
class Ambarte;
class Ambarta;
class Ambstms;
using amb::ambsel::Ambsel;

// The article window's caller code for the selection list.
inline constexpr int16_t codiceAmbart = 1;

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
    ArticleFiles& files() { return files_; }
    amb::printing::Settings& settings() { return settings_; }
    std::string companyFile(const std::string& name) const
    {
        return install_.companyFile(ditta, name);
    }
    // The date of a "Carico iniziale": the installation's working date unless a test sets it.
    std::function<vb::Date()> today;

    // --- Program-wide values ---
    int ditta = 0;
    int16_t chiamante = 0;
    long numrecord = 0;         // the article of the card and the sales analysis
    int tiporicalcolo = 0;      // the kind of price recalculation the preview shows
    ArticleImport importazione; // the import's field map and the count of its last run

    // --- Forms ---
    Ambart& ambart() { return *ambart_; }
    Ambsel& ambsel() { return *ambsel_; }
    Ambartr& ambartr() { return *ambartr_; }
    Ambarti& ambarti() { return *ambarti_; }
    Ambarte& ambarte() { return *ambarte_; }
    // The report windows, made when first opened (their frame takes the company then).
    Ambarta& ambarta();
    Ambstms& ambstms();
    const amb::report::ReportContext& reportContext();
    // Runs another program of the suite and waits for it (the PDF program); vb::Launcher
    // unless a test replaces it.
    amb::report::ProgramRun runProgram;

private:
    forms::Host& host_;
    forms::Application app_;
    vb::Installation install_;
    std::string arguments_;
    vb::Err err_;
    ArticleFiles files_;
    amb::printing::Settings settings_;
    std::unique_ptr<Ambart> ambart_;
    std::unique_ptr<Ambsel> ambsel_;
    std::unique_ptr<Ambartr> ambartr_;
    std::unique_ptr<Ambarti> ambarti_;
    std::unique_ptr<Ambarte> ambarte_;
    std::unique_ptr<vb::Launcher> launcher_;
    std::optional<amb::report::ReportContext> reportContext_;
    std::unique_ptr<Ambarta> ambarta_;
    std::unique_ptr<Ambstms> ambstms_;
};

} // namespace ambart
