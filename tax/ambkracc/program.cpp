/*
 * Creates the main window and the journal entry window at start and the six others when first
 * asked for. Each accessor keeps the window it made in a pointer, so later calls return the same
 * object, with whatever state it still holds.
 */
#include "tax/ambkracc/program.h"

#include "common/ambinc/ambxord.h"
#include "tax/ambkracc/ambkracc.h"
#include "tax/ambkracc/ambkracc_c.h"
#include "tax/ambkracc/ambkracc_e.h"
#include "tax/ambkracc/ambkracc_v.h"
#include "tax/ambkracc/ambkracc_x.h"
#include "tax/ambkracc/ambkracc_z.h"
#include "tax/ambkracc/ambnote.h"

namespace ambkracc {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    // ambkracc() dereferences the pointer without a test, so the window must exist from the start.
    // It receives a Program still under construction, whose ambxord_ is null at this point.
    ambkracc_ = &own(std::make_unique<Ambkracc>(*this));
    setMainForm(*ambkracc_);
    // The payment's entry belongs to no document: an ordinary entry without link; after it
    // is stored or left the main window comes back.
    amb::payments::EntryKind ordinario;
    ordinario.tipo = static_cast<int16_t>(amb::records::TipoMovimentoContabile::Ordinario);
    // The parameter install was moved into the base class, and the bare name would still mean that
    // parameter; this->install() reaches the program's own. The last callback captures ordinario
    // by value because the local ends with the constructor.
    ambxord_ = &own(std::make_unique<Ambxord>(
        amb::ambinc::EntryRowsContext{amb::payments::Side::Payments, app(), this->install(),
                                      company, settings(), files().corrente.tot, files().con},
        amb::ambinc::AmbxordHost{[this] { ambkracc().show(); }, [] { return 0.0; }},
        [ordinario] { return ordinario; }));
}

AmbkraccC& Program::ambkraccC()
{
    if (!ambkraccC_)
        ambkraccC_ = &make<AmbkraccC>(*this);
    return *ambkraccC_;
}

AmbkraccE& Program::ambkraccE()
{
    if (!ambkraccE_)
        ambkraccE_ = &make<AmbkraccE>(*this);
    return *ambkraccE_;
}

AmbkraccX& Program::ambkraccX()
{
    if (!ambkraccX_)
        ambkraccX_ = &make<AmbkraccX>(*this);
    return *ambkraccX_;
}

Ambnote& Program::ambnote()
{
    if (!ambnote_)
        ambnote_ = &make<Ambnote>(*this);
    return *ambnote_;
}

AmbkraccV& Program::ambkraccV()
{
    if (!ambkraccV_)
        ambkraccV_ = &make<AmbkraccV>(*this);
    return *ambkraccV_;
}

AmbkraccZ& Program::ambkraccZ()
{
    if (!ambkraccZ_)
        ambkraccZ_ = &make<AmbkraccZ>(*this);
    return *ambkraccZ_;
}

void Program::apriarchiviracc(std::optional<int> aziendaprec)
{
    // The company and tipoanalisi are read at the moment of the call, so a new kind of invoices
    // must be set before it.
    files().open(install(), company, tipoanalisi, aziendaprec);
}

} // namespace ambkracc
