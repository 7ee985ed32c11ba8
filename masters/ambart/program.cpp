#include "masters/ambart/program.h"

#include "common/ambsel/ambsel.h"
#include "masters/ambart/ambart.h"
#include "masters/ambart/ambartr.h"
#include "platform/vb/working_date.h"

namespace ambart {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : host_(host), app_(host), install_(std::move(install)), arguments_(std::move(arguments)),
      files_(err_), settings_(install_, 0)
{
    today = [this] { return vb::today(install_); };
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
    ambarte_.reset();
    ambarti_.reset();
    ambartr_.reset();
    ambsel_.reset();
    ambart_.reset();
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
