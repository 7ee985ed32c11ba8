/*
 * Builds the customer program's windows and connects them to its archives and shared values. The
 * windows reach each other through the program, which owns them all; the pointers kept here only
 * refer to them.
 */
#include "masters/ambcli/program.h"

#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambinca.h"
#include "common/ambinc/ambincc.h"
#include "common/ambinc/host.h"
#include "common/ambnote/ambnote.h"
#include "common/ambsel/ambsel.h"
#include "common/ambstis/ambstis.h"

#include "masters/ambcli/ambcli.h"
#include "masters/ambcli/ambclii.h"
#include "masters/ambcli/ambclis.h"
#include "masters/ambcli/ambstcb.h"

namespace ambcli {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    // `own` takes the window over and returns a reference to it. This window comes first because
    // the selection list below needs its `nome` box.
    ambcli_ = &own(std::make_unique<Ambcli>(*this));
    setMainForm(*ambcli_);
    makeCustomerList(chiamante, "ambcli", *ambcli_, ambcli_->nome);
    ambclii_ = &own(std::make_unique<Ambclii>(*this));
    ambclie_ = &own(std::make_unique<Ambclie>(*this));
    ambclis_ = &own(std::make_unique<Ambclis>(*this));
    // `this->install()` is required: the constructor's parameter `install` hides the method and
    // has already been moved from.
    ambstis_ = &own(std::make_unique<Ambstis>(
        amb::ambstis::LedgerCardContext{app(), this->install(), ditta, settings(), files().tot,
                                        files().con, codconto, desconto, runProgram}));
    ambstcb_ = &own(std::make_unique<Ambstcb>(*this));
    ambnote_ = &own(std::make_unique<amb::ambnote::Ambnote>(*this));
    // The payment windows are shared code, so they get the customer side's archives and a function
    // that reads a party from `cli`. That function captures `this`, so it must not be called after
    // the program is gone.
    payments_ = &own(std::make_unique<amb::ambinc::PaymentWindows>(amb::ambinc::PaymentsHost{
        amb::payments::Side::Collections,
        app(),
        this->install(),
        ditta,
        settings(),
        files().tot,
        files().fte,
        files().f2e,
        files().con,
        err(),
        [this](long n) { return amb::ambinc::readParty(files().cli, n); },
        {numscelto, cliscelto, tiposcelto, ricaricalista, loadFlag, generalLedger, cashBook}}));
}

} // namespace ambcli
