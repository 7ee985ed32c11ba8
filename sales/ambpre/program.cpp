#include "sales/ambpre/program.h"

#include "common/ambsel/ambsel.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/ambprea.h"
#include "sales/ambpre/ambprec.h"
#include "sales/ambpre/ambprem.h"
#include "sales/ambpre/ambpres.h"
#include "sales/ambpre/ambprex.h"
#include "sales/ambpre/ambprez.h"

namespace ambpre {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : host_(host), app_(host), install_(std::move(install)), arguments_(std::move(arguments)),
      files_(err_), settings_(install_, 0)
{
    startProgram = [this](const std::string& commandLine) {
        if (!launcher_)
            launcher_ = std::make_unique<vb::Launcher>(install_);
        return launcher_->start(commandLine);
    };
    ambpre_ = std::make_unique<Ambpre>(*this);
    ambprex_ = std::make_unique<Ambprex>(*this);
    ambprem_ = std::make_unique<Ambprem>(*this);
    ambprez_ = std::make_unique<Ambprez>(*this);
    ambpres_ = std::make_unique<Ambpres>(*this);
    ambprec_ = std::make_unique<Ambprec>(*this);
    ambprea_ = std::make_unique<Ambprea>(*this);
    ambsel_ = std::make_unique<Ambsel>(
        app_, codicechiamante, settings_.generale,
        amb::ambsel::customerSource(files_.tot, files_.src, files_.cli), "Selezione cliente");
    amb::ambsel::registraChiamante(*ambsel_, "ambpre", *ambprex_, ambprex_->nome);
    amb::ambsel::registraChiamante(*ambsel_, "ambpre", *ambprem_, ambprem_->nome);
    amb::ambsel::registraChiamante(*ambsel_, "ambpre", *ambprec_, ambprec_->nome);
}

Program::~Program()
{
    files_.close();
    // Windows go before the application they belong to.
    ambsel_.reset();
    ambprea_.reset();
    ambprec_.reset();
    ambpres_.reset();
    ambprez_.reset();
    ambprem_.reset();
    ambprex_.reset();
    ambpre_.reset();
}

void Program::caricatabelle()
{
    tabelle_ = amb::archives::CodeTables();
    tabelle_.leggitabelle(companyFile("ambrelo.tab"));
}

void Program::start()
{
    app_.start();
    ambpre_->show();
}

int Program::run()
{
    return app_.run(*ambpre_);
}

void Program::endProgram()
{
    files_.close();
    app_.quit();
}

void nonDisponibile(forms::Application& app)
{
    app.msgBox("Funzione non ancora disponibile in questa versione di Ambrelo",
               forms::MsgStyle::OkOnly | forms::MsgIcon::Information, "Attenzione");
}

} // namespace ambpre
