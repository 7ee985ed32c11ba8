/*
 * Builds the payment windows over the program's own archives and values, and hands them a start
 * callback that runs the launch check, the settings and the archives in that order.
 */
#include "common/incpag/program.h"

#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambinca.h"
#include "common/ambinc/ambincc.h"

#include <memory>

namespace amb::incpag {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments,
                 payments::Side s)
    : Skeleton(host, std::move(install), std::move(arguments)), side(s)
{
    // PaymentFiles starts out as Collections, so the side is copied before startList() can open
    // anything; without it a payments run would open the customers' files.
    files().side = side;
    payments_ = &own(std::make_unique<ambinc::PaymentWindows>(
        ambinc::PaymentsHost{
            side,
            app(),
            this->install(),
            company,
            settings(),
            files().tot,
            files().fatture,
            files().seconde,
            files().con,
            err(),
            [this](long n) { return files().party(n); },
            {numscelto, cliscelto, tiposcelto, ricaricalista, loadFlag, generalLedger, cashBook}},
        ambinc::ListProgram{[this] { return startList(); }, [this] { endProgram(); }}));
    setMainForm(ambinc());
}

bool Program::startList()
{
    // A refused launch returns before any settings or archives are loaded.
    if (!checkLaunch())
        return false;
    settings() = printing::Settings(install(), company);
    return openArchives();
}

} // namespace amb::incpag
