#include "masters/ambpro/program.h"

#include "common/ambsel/ambsel.h"
#include "common/report/report_window.h"
#include "masters/ambpro/ambpro.h"
#include "masters/ambpro/ambproc.h"
#include "masters/ambpro/ambprov.h"

namespace ambpro {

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
    ambpro_ = std::make_unique<Ambpro>(*this);
    ambproc_ = std::make_unique<Ambproc>(*this);
    ambsel_ = std::make_unique<Ambsel>(
        app_, chiamante, settings_.generale, amb::ambsel::ListKind::Articoli,
        amb::ambsel::articleSource(files_.tot, files_.sra, files_.art, settings_));
    amb::ambsel::registraChiamante(*ambsel_, "ambpro", *ambpro_, ambpro_->nome);
    ambprov_ = std::make_unique<Ambprov>(*this, *reportContext_);
    ambprov_->showOnClose(*ambpro_);
}

Program::~Program()
{
    files_.close();
    ambprov_.reset();
    ambsel_.reset();
    ambproc_.reset();
    ambpro_.reset();
}

void Program::start()
{
    app_.start();
    ambpro_->show();
}

int Program::run()
{
    return app_.run(*ambpro_);
}

void Program::endProgram()
{
    files_.close();
    app_.quit();
}

} // namespace ambpro
