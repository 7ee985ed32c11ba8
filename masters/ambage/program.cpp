#include "masters/ambage/program.h"

#include "common/ambsel/ambsel.h"
#include "common/report/report_window.h"
#include "masters/ambage/ambage.h"
#include "masters/ambage/ambagec.h"
#include "masters/ambage/ambagee.h"
#include "masters/ambage/ambagef.h"
#include "masters/ambage/ambagep.h"

namespace ambage {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : host_(host), app_(host), install_(std::move(install)), arguments_(std::move(arguments)),
      files_(err_), settings_(install_, 0)
{
    runProgram = [this](const std::string& commandLine) {
        if (!launcher_)
            launcher_ = std::make_unique<vb::Launcher>(install_);
        return launcher_->run(commandLine);
    };
    reportContext_ = std::make_unique<amb::report::ReportContext>(
        amb::report::ReportContext{app_, install_, settings_, runProgram, ditta});
    ambage_ = std::make_unique<Ambage>(*this);
    ambsel_ = std::make_unique<Ambsel>(
        app_, codicechiamata, settings_.generale, amb::ambsel::ListKind::Agenti,
        amb::ambsel::agentSource(files_.tot, files_.srg, files_.age));
    amb::ambsel::registraChiamante(*ambsel_, "ambage", *ambage_, ambage_->nome);
    ambagee_ = std::make_unique<Ambagee>(*this, *reportContext_);
    ambagep_ = std::make_unique<Ambagep>(*this, *reportContext_);
    ambagef_ = std::make_unique<Ambagef>(*this, *reportContext_);
    ambagec_ = std::make_unique<Ambagec>(*this, *reportContext_);
}

Program::~Program()
{
    files_.close();
    // Forms go before the application they belong to.
    ambagec_.reset();
    ambagef_.reset();
    ambagep_.reset();
    ambagee_.reset();
    ambsel_.reset();
    ambage_.reset();
}

void Program::start()
{
    app_.start();
    ambage_->show();
}

int Program::run()
{
    return app_.run(*ambage_);
}

void Program::endProgram()
{
    files_.close();
    app_.quit();
}

} // namespace ambage
