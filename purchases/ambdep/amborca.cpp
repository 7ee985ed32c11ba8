#include "purchases/ambdep/amborca.h"

#include "common/archives/order_archive.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/amborcc.h"
#include "purchases/ambdep/amborcr.h"
#include "purchases/ambdep/program.h"

#include <algorithm>
#include <vector>

namespace ambdep {

namespace {

// The deposits the choice listed that hold nothing any more (description rows at most) are
// marked extinguished with the stock issue, in the confirmation's guard; their rows are not
// written. Whether a deposit holds anything, or was extinguished or annulled meanwhile, is
// told from its records read under its lock.
void deposititerminati(Program& program, amb::fulfilment::Conferma& c)
{
    amb::docedit::DepositFiles& f = program.files();
    std::vector<amb::archives::ConsegneOrdine> listati;
    for (const long blocco : program.amborcr().blocchielencati())
        listati.push_back({blocco, {}});
    // In rising block order, as every save takes the locks of several documents.
    std::sort(listati.begin(), listati.end(),
              [](const auto& a, const auto& b) { return a.blocco < b.blocco; });
    c.ordini = [&f, listati](amb::archives::WriteGuard& guard, std::string& messaggio,
                             amb::fulfilment::Escluse&, const std::function<bool()>& registra) {
        const amb::archives::ArticoliOrdine nessuno{f.art, 0};
        return amb::archives::evadiordini(f.arc, nessuno, listati, guard, {}, registra, messaggio);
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
