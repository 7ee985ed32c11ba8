#include "masters/ambfor/program.h"

#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambinca.h"
#include "common/ambinc/ambincc.h"
#include "common/ambinc/host.h"
#include "common/ambsel/ambsel.h"
#include "common/ambstis/ambstis.h"
#include "masters/ambfor/ambclii.h"
#include "masters/ambfor/ambclis.h"
#include "masters/ambfor/ambclis2.h"
#include "masters/ambfor/ambfor.h"
#include "platform/vb/process.h"

namespace ambfor {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : host_(host), app_(host), install_(std::move(install)), arguments_(std::move(arguments)),
      files_(err_), settings_(install_, 0)
{
    runProgram = [this](const std::string& commandLine) {
        if (!launcher_)
            launcher_ = std::make_unique<vb::Launcher>(install_);
        return launcher_->run(commandLine);
    };
    ambfor_ = std::make_unique<Ambfor>(*this);
    ambsel_ = std::make_unique<Ambsel>(
        app_, codicechiamante, settings_.generale, amb::ambsel::ListKind::Fornitori,
        amb::ambsel::supplierSource(files_.tot, files_.srf, files_.fornitori));
    amb::ambsel::registraChiamante(*ambsel_, "ambfor", *ambfor_, ambfor_->nome);
    ambclis_ = std::make_unique<Ambclis>(*this);
    ambclis2_ = std::make_unique<Ambclis2>(*this);
    ambstis_ = std::make_unique<Ambstis>(amb::ambstis::LedgerCardContext{
        app_, install_, ditta, settings_, files_.tot, files_.con, codconto, desconto, runProgram});
    ambclii_ = std::make_unique<Ambclii>(*this);
    ambclie_ = std::make_unique<Ambclie>(*this);
    payments_ = std::make_unique<amb::ambinc::PaymentWindows>(amb::ambinc::PaymentsHost{
        amb::payments::Side::Payments,
        app_,
        install_,
        ditta,
        settings_,
        files_.tot,
        files_.ftr,
        files_.f2r,
        files_.con,
        err_,
        [this](long n) { return amb::ambinc::partyOf(files_.fornitori.get(n)); },
        {numfornitore, numfattura, archivioprec, aggiornalista, fatturaletta, generalLedger,
         cashBook}});
}

Program::~Program()
{
    files_.close();
    // Forms go before the application they belong to.
    payments_.reset();
    ambclie_.reset();
    ambclii_.reset();
    ambstis_.reset();
    ambclis2_.reset();
    ambclis_.reset();
    ambsel_.reset();
    ambfor_.reset();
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
