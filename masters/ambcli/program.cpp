#include "masters/ambcli/program.h"

#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambinca.h"
#include "common/ambinc/ambincc.h"
#include "common/ambinc/host.h"
#include "common/ambsel/ambsel.h"
#include "common/ambstis/ambstis.h"

#include "masters/ambcli/ambcli.h"
#include "masters/ambcli/ambclii.h"
#include "masters/ambcli/ambclis.h"
#include "masters/ambcli/ambstcb.h"

namespace ambcli {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : host_(host), app_(host), install_(std::move(install)), arguments_(std::move(arguments)),
      files_(err_), settings_(install_, 0)
{
    runProgram = [this](const std::string& commandLine) {
        if (!launcher_)
            launcher_ = std::make_unique<vb::Launcher>(install_);
        return launcher_->run(commandLine);
    };
    ambcli_ = std::make_unique<Ambcli>(*this);
    ambsel_ = std::make_unique<Ambsel>(
        app_, chiamante, settings_.generale,
        amb::ambsel::customerSource(files_.tot, files_.src, files_.cli), "Selezione cliente");
    amb::ambsel::registraChiamante(*ambsel_, "ambcli", *ambcli_, ambcli_->nome);
    ambclii_ = std::make_unique<Ambclii>(*this);
    ambclie_ = std::make_unique<Ambclie>(*this);
    ambclis_ = std::make_unique<Ambclis>(*this);
    ambstis_ = std::make_unique<Ambstis>(amb::ambstis::LedgerCardContext{
        app_, install_, ditta, settings_, files_.tot, files_.con, codconto, desconto, runProgram});
    ambstcb_ = std::make_unique<Ambstcb>(*this);
    payments_ = std::make_unique<amb::ambinc::PaymentWindows>(amb::ambinc::PaymentsHost{
        amb::payments::Side::Collections,
        app_,
        install_,
        ditta,
        settings_,
        files_.tot,
        files_.fte,
        files_.f2e,
        files_.con,
        err_,
        [this](long n) { return amb::ambinc::partyOf(files_.cli.get(n)); },
        {numscelto, cliscelto, tiposcelto, ricaricalista, loadFlag, generalLedger, cashBook}});
}

Program::~Program()
{
    files_.close();
    // Forms go before the application they belong to.
    payments_.reset();
    ambstcb_.reset();
    ambstis_.reset();
    ambclis_.reset();
    ambclie_.reset();
    ambclii_.reset();
    ambsel_.reset();
    ambcli_.reset();
}

Ambinc& Program::ambinc()
{
    return payments_->ambinc();
}

Ambinca& Program::ambinca()
{
    return payments_->ambinca();
}

Ambincc& Program::ambincc()
{
    return payments_->ambincc();
}

void Program::start()
{
    app_.start();
    ambcli_->show();
}

int Program::run()
{
    return app_.run(*ambcli_);
}

void Program::endProgram()
{
    files_.close();
    app_.quit();
}

} // namespace ambcli
