#include "masters/ambfor/program.h"

#include "common/ambsel/ambsel.h"
#include "masters/ambfor/ambfor.h"

namespace ambfor {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : host_(host), app_(host), install_(std::move(install)), arguments_(std::move(arguments)),
      files_(err_), settings_(install_, 0)
{
    ambfor_ = std::make_unique<Ambfor>(*this);
    ambsel_ = std::make_unique<Ambsel>(app_, codicechiamante, settings_.generale,
                                       amb::ambsel::ListKind::Fornitori,
                                       amb::ambsel::supplierSource(files_.tot, files_.srf,
                                                                   files_.fornitori));
    amb::ambsel::registraChiamante(*ambsel_, "ambfor", *ambfor_, ambfor_->nome);
}

Program::~Program()
{
    files_.close();
    // Forms go before the application they belong to.
    ambsel_.reset();
    ambfor_.reset();
}

void Program::start()
{
    app_.start();
    ambfor_->show();
}

int Program::run()
{
    return app_.run(*ambfor_);
}

void Program::endProgram()
{
    files_.close();
    app_.quit();
}

} // namespace ambfor
