/*
 * Builds the supplier program's windows and wires them to the archives and values they share. The
 * constructor makes each window in turn, gives it to `own` and keeps a pointer to the result. The
 * ledger card and the payment windows are handed open archives and program-wide members instead of
 * the program itself.
 */
#include "masters/ambfor/program.h"

#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambinca.h"
#include "common/ambinc/ambincc.h"
#include "common/ambinc/host.h"
#include "common/ambnote/ambnote.h"
#include "common/ambsel/ambsel.h"
#include "common/ambstis/ambstis.h"
#include "masters/ambfor/ambclii.h"
#include "masters/ambfor/ambclis.h"
#include "masters/ambfor/ambclis2.h"
#include "masters/ambfor/ambfor.h"

namespace ambfor {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambfor_ = &own(std::make_unique<Ambfor>(*this));
    setMainForm(*ambfor_);
    // Comes after the supplier window is made and set as the main form, because the list is built
    // with that window and its `nome`.
    makeSupplierList(codicechiamante, "ambfor", *ambfor_, ambfor_->nome);
    ambclis_ = &own(std::make_unique<Ambclis>(*this));
    ambclis2_ = &own(std::make_unique<Ambclis2>(*this));
    ambstis_ = &own(std::make_unique<Ambstis>(
        amb::ambstis::LedgerCardContext{app(), this->install(), ditta, settings(), files().tot,
                                        files().con, codconto, desconto, runProgram}));
    ambclii_ = &own(std::make_unique<Ambclii>(*this));
    ambclie_ = &own(std::make_unique<Ambclie>(*this));
    ambnote_ = &own(std::make_unique<amb::ambnote::Ambnote>(*this));
    // The payment windows look a party up through this function, which ties them to the suppliers
    // archive.
    payments_ = &own(std::make_unique<amb::ambinc::PaymentWindows>(amb::ambinc::PaymentsHost{
        amb::payments::Side::Payments,
        app(),
        this->install(),
        ditta,
        settings(),
        files().tot,
        files().ftr,
        files().f2r,
        files().con,
        err(),
        [this](long n) { return amb::ambinc::readParty(files().fornitori, n); },
        {numfornitore, numfattura, archivioprec, aggiornalista, fatturaletta, generalLedger,
         cashBook}}));
}

} // namespace ambfor
