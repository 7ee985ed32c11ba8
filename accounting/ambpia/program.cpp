/*
 * Creates the program's two windows, which the skeleton owns, and makes the chart list the main
 * one; the ledger card is built from the same archives and account texts.
 */
#include "accounting/ambpia/program.h"

#include "accounting/ambpia/ambpia.h"
#include "common/ambstis/ambstis.h"

namespace ambpia {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambpia_ = &own(std::make_unique<Ambpia>(*this));
    setMainForm(*ambpia_);
    ambstis_ = &own(std::make_unique<amb::ambstis::Ambstis>(
        amb::ambstis::LedgerCardContext{app(), this->install(), company, settings(), files().tot,
                                        files().con, codconto, desconto, runProgram}));
}

} // namespace ambpia
