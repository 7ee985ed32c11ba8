#include "shell/ambrelo/program.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/host.h"
#include "shell/ambrelo/ambxelo.h"
#include "shell/ambrelo/banner.h"
#include "shell/ambrelo/zulabout.h"
#include "shell/ambrelo/zulagg2.h"
#include "shell/ambrelo/zulbgr.h"
#include "shell/ambrelo/zulchkp.h"
#include "shell/ambrelo/zulselazi.h"
#include "shell/ambrelo/zultass.h"

namespace ambrelo {

namespace {
std::unique_ptr<ProcessStarter> orSystem(std::unique_ptr<ProcessStarter> s,
                                         const vb::Installation& install)
{
    return s ? std::move(s) : std::make_unique<SystemStarter>(install);
}
}  // namespace

Program::Program(forms::Host& host, vb::Installation install,
                 std::unique_ptr<ProcessStarter> starter)
    : host_(host),
      app_(host, "Ambrelo"),
      install_(std::move(install)),
      settings_(ShellSettings::read(install_)),
      tokens_(amb::launch::readTokens(install_)),
      starter_(orSystem(std::move(starter), install_)),
      launcher_(app_, *starter_, settings_, tokens_),
      downloader_(downloadFile)
{
    caricaconfig = [this] {
        printing_ = std::make_unique<amb::printing::Settings>(install_, company());
        printing_->caricaconfig();
    };
    ambxelo_ = std::make_unique<Ambxelo>(*this);
    zulchkp_ = std::make_unique<Zulchkp>(*this);
    zulselazi_ = std::make_unique<Zulselazi>(*this);
    zulagg2_ = std::make_unique<Zulagg2>(*this);
    zultass_ = std::make_unique<Zultass>(*this);
    zulabout_ = std::make_unique<Zulabout>(*this);
    zulbgr_ = std::make_unique<Zulbgr>(*this);
}

Program::~Program()
{
    // The forms go before the application they belong to.
    zulbgr_.reset();
    zulabout_.reset();
    zultass_.reset();
    zulagg2_.reset();
    zulselazi_.reset();
    zulchkp_.reset();
    ambxelo_.reset();
}

void Program::start()
{
    app_.start();
    ambxelo_->show();
    app_.dispatch([this] { ambxelo_->startup(); });
}

int Program::run()
{
    start();
    if (!app_.quitting())
        host_.runLoop(app_);
    return app_.exitCode();
}

void Program::endProgram()
{
    app_.quit(0);
}

void Program::registerForm(const std::string& name, FormOpener opener)
{
    openers_[name] = std::move(opener);
}

void Program::showForm(const std::string& name)
{
    const auto it = openers_.find(name);
    if (it == openers_.end()) {
        app_.msgBox("Funzione non ancora disponibile in questa versione di Ambrelo",
                    forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
                    forms::titleAttenzione);
        return;
    }
    it->second(*this);
}

}  // namespace ambrelo
