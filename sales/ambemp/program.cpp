/*
 * Builds the program's windows and takes a new document from the customer window to the body
 * window. The windows go to the skeleton through own() and are reached by plain pointers; they
 * hand each other values through condivisi and the program's other fields.
 */
#include "sales/ambemp/program.h"

#include "common/ambinc/ambxord.h"
#include "common/ambsel/ambsel.h"
#include "common/invoices/unposted_documents.h"
#include "sales/ambemp/ambemp.h"
#include "sales/ambemp/ambempt.h"
#include "sales/ambemp/ambempx.h"
#include "sales/ambemp/proforma_pick.h"

namespace ambemp {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambemp_ = &own(std::make_unique<Ambemp>(*this));
    setMainForm(*ambemp_);
    ambempx_ = &own(std::make_unique<Ambempx>(*this));
    ambempt_ = &own(std::make_unique<Ambempt>(*this));
    // The lambdas read dataregistrazione and testata when the window asks for them, not here,
    // since both change with each document.
    ambxord_ = &own(std::make_unique<Ambxord>(
        amb::ambinc::EntryRowsContext{amb::payments::Side::Collections, app(), this->install(),
                                      company, settings(), files().tot, files().con},
        amb::ambinc::AmbxordHost{
            [this] { ambemp().show(); }, [this] { return dataregistrazione; },
            [this] { return amb::invoices::documentoDaContabilizzare(testata); }}));
    ambemps_ = &own(std::make_unique<SceltaProforma>(*this, SceltaProforma::Modo::Memorizza));
    ambempb_ = &own(std::make_unique<SceltaProforma>(*this, SceltaProforma::Modo::Seleziona));
    makeCustomerList(condivisi.chiamante, "ambemp", *ambemp_, ambemp_->nome);
}

void Program::iniziaDocumento()
{
    ambempt_->cansch.setValue(forms::CheckBox::Unchecked);
    // 0 stands for no sheet taken; a number left from an earlier document would count for this
    // one.
    schedaCliente = 0;
    ambempx_->mostraimportazioni(condivisi.tipodoc != tipoNotaCredito);
    ambemp_->hide();
    ambempx_->show();
}

} // namespace ambemp
