#include "sales/ambfte/program.h"

#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/ambftec.h"
#include "sales/ambfte/ambftem.h"
#include "sales/ambfte/ambftek.h"
#include "sales/ambfte/ambftepa.h"
#include "sales/ambfte/ambftex.h"

#include "common/ambsel/ambsel.h"

namespace ambfte {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : host_(host), app_(host), install_(std::move(install)), arguments_(std::move(arguments)),
      files_(err_), settings_(install_, 0)
{
    startProgram = [this](const std::string& commandLine) {
        if (!launcher_)
            launcher_ = std::make_unique<vb::Launcher>(install_);
        return launcher_->start(commandLine);
    };
    ambfte_ = std::make_unique<Ambfte>(*this);
    ambftea_ = std::make_unique<Ambftea>(*this);
    ambftem_ = std::make_unique<Ambftem>(*this);
    ambftec_ = std::make_unique<Ambftec>(*this);
    ambftex_ = std::make_unique<Ambftex>(*this);
    ambftek_ = std::make_unique<Ambftek>(*this);
    ambftepa_ = std::make_unique<Ambftepa>(*this);
    ambsel_ = std::make_unique<Ambsel>(
        app_, chiamante, settings_.generale,
        amb::ambsel::customerSource(files_.tot, files_.src, files_.cli), "Selezione cliente");
    amb::ambsel::registraChiamante(*ambsel_, "ambfte", *ambftem_, ambftem_->nome);
}

Program::~Program()
{
    files_.close();
    // Windows go before the application they belong to.
    ambsel_.reset();
    ambftepa_.reset();
    ambftek_.reset();
    ambftec_.reset();
    ambftex_.reset();
    ambftem_.reset();
    ambftea_.reset();
    ambfte_.reset();
}

void Program::caricatabelle()
{
    tabelle_ = amb::archives::CodeTables();
    tabelle_.leggitabelle(companyFile("ambrelo.tab"));
}

void Program::start()
{
    app_.start();
    ambfte_->show();
}

int Program::run()
{
    return app_.run(*ambfte_);
}

void Program::endProgram()
{
    files_.close();
    app_.quit();
}

} // namespace ambfte
