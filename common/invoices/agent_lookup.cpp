/*
 * Looks an agent up by code, reading from record 1 to the stored count; the first match wins, and
 * an unreadable record ends the search with illeggibile set.
 */
#include "common/invoices/agent_lookup.h"

#include "platform/vb/numbers.h"

#include <string>

namespace amb::invoices {

AgenteTrovato trovaagente(archives::CountersFile& tot, vb::Archive<records::RecAgente>& age,
                          int codiceAgente)
{
    AgenteTrovato out;
    const long count = tot.read(records::CounterSlot::Agenti).count;
    for (long n = 1; n <= count; ++n) {
        if (age.read(n, out.agente) == vb::ReadStatus::Failed) {
            out.illeggibile = true;
            break;
        }
        // Compared as numbers, so a stored "007" matches 7.
        if (static_cast<int>(vb::val(out.agente.linkCode)) == codiceAgente) {
            out.numero = n;
            return out;
        }
    }
    // Without a match the record still holds the last agent read, whose commission must not pass
    // for the result; it is blanked at its full width.
    out.agente.commissionPercent = std::string(out.agente.commissionPercent.size(), ' ');
    return out;
}

} // namespace amb::invoices
