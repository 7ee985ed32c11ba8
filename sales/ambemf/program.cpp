#include "sales/ambemf/program.h"

#include "common/ambsel/ambsel.h"
#include "sales/ambemf/ambemf.h"
#include "sales/ambemf/ambemff.h"
#include "sales/ambemf/ambemfr.h"
#include "sales/ambemf/ambemft.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/ambxord.h"

namespace ambemf {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : host_(host), app_(host), install_(std::move(install)), arguments_(std::move(arguments)),
      files_(err_), settings_(install_, 0)
{
    ambemf_ = std::make_unique<Ambemf>(*this);
    ambemfx_ = std::make_unique<Ambemfx>(*this);
    ambemft_ = std::make_unique<Ambemft>(*this);
    ambxord_ = std::make_unique<Ambxord>(*this);
    ambsel_ = std::make_unique<Ambsel>(
        app_, chiamante, settings_.generale,
        amb::ambsel::customerSource(files_.tot, files_.src, files_.cli), "Selezione cliente");
    amb::ambsel::registraChiamante(*ambsel_, "ambemf", *ambemf_, ambemf_->nome);
    ambemfr_ = std::make_unique<SelettoreDaFatturare>(*this, SelettoreDaFatturare::Fonte::Ricevute);
    ambemfb_ = std::make_unique<SelettoreDaFatturare>(*this, SelettoreDaFatturare::Fonte::Ddt);
    ambemff_ = std::make_unique<SelettoreDaImportare>(*this, SelettoreDaImportare::Fonte::Fatture);
    ambemfp_ = std::make_unique<SelettoreDaImportare>(*this, SelettoreDaImportare::Fonte::Preventivi);
    startProgram = [this](const std::string& commandLine) {
        if (!launcher_)
            launcher_ = std::make_unique<vb::Launcher>(install_);
        return launcher_->start(commandLine);
    };
}

Program::~Program()
{
    files_.close();
    // Windows go before the application they belong to.
    ambemfp_.reset();
    ambemff_.reset();
    ambemfb_.reset();
    ambemfr_.reset();
    ambsel_.reset();
    ambxord_.reset();
    ambemft_.reset();
    ambemfx_.reset();
    ambemf_.reset();
}

void Program::caricatabelle()
{
    tabelle_ = amb::archives::CodeTables();
    tabelle_.leggitabelle(companyFile("ambrelo.tab"));
}

std::vector<amb::docedit::RigaDoc>& Program::righe()
{
    return ambemfx_->righe.righe;
}

void Program::start()
{
    app_.start();
    ambemf_->show();
}

int Program::run()
{
    return app_.run(*ambemf_);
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

} // namespace ambemf
