/*
 * Creates the program's windows and decides what follows a stored document. The windows find each
 * other through the program, so their pointers are set once here and stay valid as long as it owns
 * them. After a save the flow runs from the follow-up work to the accounting check and then to the
 * ledger movement.
 */
#include "purchases/ambftr/program.h"

#include "purchases/ambftr/ambftea.h"
#include "purchases/ambftr/ambftec.h"
#include "purchases/ambftr/ambftem.h"
#include "purchases/ambftr/ambftex.h"
#include "purchases/ambftr/ambftr.h"
#include "purchases/ambftr/ambftro.h"
#include "purchases/ambftr/received_posting.h"

#include "common/ambsel/ambsel.h"
#include "platform/forms/application.h"

namespace ambftr {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambftr_ = &own(std::make_unique<Ambftr>(*this));
    setMainForm(*ambftr_);
    ambftem_ = &own(std::make_unique<Ambftem>(*this));
    ambftea_ = &own(std::make_unique<Ambftea>(*this));
    ambftex_ = &own(std::make_unique<Ambftex>(*this));
    ambftro_ = &own(std::make_unique<Ambftro>(*this));
    // The pick list is tied to the supplier header and its `nome` control, so `ambftem_` must
    // already be set.
    keepList(std::make_unique<Ambsel>(
                 app(), codicesel, settings().generale, amb::ambsel::ListKind::Fornitori,
                 amb::ambsel::supplierSource(files().tot, files().srf, files().forn)),
             "ambftr", *ambftem_, ambftem_->nome);
    ambftec_ = &own(std::make_unique<Ambftec>(*this));
    ambftecc_ = &own(std::make_unique<Ambftecc>(*this));
}

Program::AfterSave Program::afterStockUpdate(bool nuova)
{
    if (!dopoMemorizzazione(*this, nuova))
        return AfterSave::Stop;
    if (!contabilitaAttiva(*this))
        return AfterSave::ShowRegister;
    // Mode 0 builds a movement for a new document. A changed one asks first: yes gives mode 1,
    // which updates the posted movement, and no goes back to the register.
    int modo = 0;
    if (!nuova) {
        if (app().msgBox("Desideri aggiornare l'eventuale movimento contabile?",
                         forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                         "Modifica fattura") != forms::MsgResult::Yes)
            return AfterSave::ShowRegister;
        modo = 1;
    }
    ambftea_->hide();
    mostraMovimento(*this, modo);
    return AfterSave::HandedOver;
}

} // namespace ambftr
