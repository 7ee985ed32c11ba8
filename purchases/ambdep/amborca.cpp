#include "purchases/ambdep/amborca.h"

#include "common/archives/order_archive.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/amborcc.h"
#include "purchases/ambdep/amborcr.h"
#include "purchases/ambdep/program.h"

namespace ambdep {

namespace {

// The deposits the choice listed that hold nothing any more (description rows at most) are
// marked extinguished with the stock issue, in the confirmation's guard; their rows are not
// written. Whether a deposit holds anything, or was extinguished or annulled meanwhile, is
// told from its records read under its lock.
void deposititerminati(Program& program, amb::fulfilment::Conferma& c)
{
    amb::docedit::DepositFiles& f = program.files();
    c.ordini = [&f, listati = program.amborcr().blocchielencati()](amb::archives::WriteGuard& guard,
                                                                   std::string& messaggio,
                                                                   amb::fulfilment::Escluse&) {
        const amb::archives::ArticoliOrdine nessuno{f.art, 0};
        for (const long blocco : listati) {
            const auto e = amb::archives::evadirighe(f.arc, nessuno, blocco, {}, &guard);
            if (e.stato != vb::SaveStatus::Written) {
                messaggio = e.messaggio;
                return false;
            }
        }
        return true;
    };
}

} // namespace

std::unique_ptr<amb::docheader::RigheEvasione> nuovoamborca(Program& program)
{
    auto pezzi = amb::docheader::PezziRighe::of(program, program.ambdep());
    pezzi.prepara = [&program](amb::fulfilment::Conferma& c) {
        deposititerminati(program, c);
        return true;
    };
    return std::make_unique<amb::docheader::RigheEvasione>(
        amb::fulfilment::ContestoRigheDdt::of(program),
        amb::fulfilment::ImpostaRigheDdt{
            "amborca", "Reintegro deposito - generazione DDT e movimento di magazzino",
            "Evasione ordine", false},
        std::move(pezzi));
}

} // namespace ambdep
