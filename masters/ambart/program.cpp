#include "masters/ambart/program.h"

#include "common/ambsel/ambsel.h"
#include "masters/ambart/ambart.h"
#include "masters/ambart/ambartr.h"
#include "masters/ambart/article_reports.h"
#include "platform/vb/working_date.h"

namespace ambart {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : host_(host), app_(host), install_(std::move(install)), arguments_(std::move(arguments)),
      files_(err_), settings_(install_, 0)
{
    today = [this] { return vb::today(install_); };
    runProgram = [this](const std::string& commandLine) {
        if (!launcher_)
            launcher_ = std::make_unique<vb::Launcher>(install_);
        return launcher_->run(commandLine);
    };
    ambart_ = std::make_unique<Ambart>(*this);
    ambsel_ = std::make_unique<Ambsel>(
        app_, chiamante, settings_.generale, amb::ambsel::ListKind::Articoli,
        amb::ambsel::articleSource(files_.tot, files_.sra, files_.art, settings_));
    amb::ambsel::registraChiamante(*ambsel_, "ambart", *ambart_, ambart_->nome);
    ambartr_ = std::make_unique<Ambartr>(*this);
    ambarti_ = std::make_unique<Ambarti>(*this);
    ambarte_ = std::make_unique<Ambarte>(*this);
}

Program::~Program()
{
    files_.close();
    ambstms_.reset();
    ambarta_.reset();
    ambarte_.reset();
    ambarti_.reset();
    ambartr_.reset();
    ambsel_.reset();
    ambart_.reset();
}

const amb::report::ReportContext& Program::reportContext()
{
    if (!reportContext_)
        reportContext_.emplace(
            amb::report::ReportContext{app_, install_, settings_, runProgram, ditta});
    return *reportContext_;
}

Ambarta& Program::ambarta()
{
    if (!ambarta_)
        ambarta_ = app_.make<Ambarta>(*this);
    return *ambarta_;
}

Ambstms& Program::ambstms()
{
    if (!ambstms_)
        ambstms_ = app_.make<Ambstms>(*this);
    return *ambstms_;
}

void Program::start()
{
    app_.start();
    ambart_->show();
}

int Program::run()
{
    return app_.run(*ambart_);
}

void Program::endProgram()
{
    files_.close();
    app_.quit();
}

} // namespace ambart
