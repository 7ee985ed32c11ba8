/*
 * Ties each side, collections or payments, to its archives, counter slot and party record, and
 * owns the three windows over them. PartyArchive opens and reads the customers or the suppliers by
 * side, through partyOf's common Party. PaymentWindows stores the host before it builds the
 * windows on it.
 */
#include "common/ambinc/host.h"

#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambinca.h"
#include "common/ambinc/ambincc.h"

namespace amb::ambinc {

using payments::Side;

Party partyOf(const records::RecCliente& c)
{
    return {c.ragsoc1, c.contocliente, c.contoiva, {}};
}

Party partyOf(const records::RecFornitore& s)
{
    return {s.nome, s.contofornitore, s.contoiva, {}};
}

SideFiles sideFiles(Side side)
{
    if (side == Side::Payments)
        return {"ambrelo.for", "ambrelo.ftr", "ambrelo.f2r", records::CounterSlot::FattureRicevute};
    return {"ambrelo.cli", "ambrelo.fte", "ambrelo.f2e", records::CounterSlot::FattureEmesse};
}

PartyArchive::PartyArchive(Side side, vb::Err& err) : side_(side), customers_(err), suppliers_(err)
{
}

bool PartyArchive::open(const std::string& path)
{
    return side_ == Side::Payments ? suppliers_.open(path) : customers_.open(path);
}

void PartyArchive::close()
{
    customers_.close();
    suppliers_.close();
}

Party PartyArchive::get(long n)
{
    return side_ == Side::Payments ? readParty(suppliers_, n) : readParty(customers_, n);
}

PaymentWindows::PaymentWindows(PaymentsHost host, ListProgram program)
    : host_(std::move(host)), program_(std::move(program))
{
    // Each window gets *this while the later pointers are still null, so its constructor must not
    // reach another window.
    ambinc_ = std::make_unique<Ambinc>(*this);
    ambinca_ = std::make_unique<Ambinca>(*this);
    ambincc_ = std::make_unique<Ambincc>(*this);
}

PaymentWindows::~PaymentWindows()
{
    // Reverse order of making, with host_ still alive.
    ambincc_.reset();
    ambinca_.reset();
    ambinc_.reset();
}

} // namespace amb::ambinc
