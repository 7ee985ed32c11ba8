#include "kits/ambkmail/program.h"

#include "kits/ambkmail/ambkmail.h"
#include "kits/ambkmail/ambnote.h"
#include "kits/ambkmail/ambsel.h"

#include "common/mail/send.h"

namespace ambkmail {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : tot(err_), cli(err_), src(err_), host_(host), app_(host), install_(std::move(install)),
      arguments_(std::move(arguments)), settings_(install_, 0)
{
    ambkmail_ = std::make_unique<Ambkmail>(*this);
    ambnote_ = std::make_unique<Ambnote>(*this);
    ambsel_ = std::make_unique<Ambsel>(*this);
}

Program::~Program()
{
    chiudifiles();
    ambsel_.reset();
    ambnote_.reset();
    ambkmail_.reset();
    sender_.reset();
}

amb::mail::Sender& Program::sender()
{
    if (!sender_) {
        launcher_ = std::make_unique<vb::Launcher>(install_);
        sender_ = std::make_unique<amb::mail::Sender>(app_, install_, *launcher_);
    }
    return *sender_;
}

void Program::start()
{
    app_.start();
    ambkmail_->show();
}

int Program::run()
{
    return app_.run(*ambkmail_);
}

void Program::apricontabili()
{
    tot.open(install_.companyFile(ditta, "ambrelo.tot"));
    cli.open(install_.companyFile(ditta, "ambrelo.cli"));
    src.open(install_.companyFile(ditta, "ambrelo.src"));
}

void Program::chiudifiles()
{
    tot.close();
    cli.close();
    src.close();
}

void Program::endProgram()
{
    chiudifiles();
    app_.quit();
}

} // namespace ambkmail
