/*
 * Moves entry templates between archive records and memory, one template a record, turning a
 * failed access into a plain result for the caller.
 */
#include "common/archives/entry_templates.h"

#include <algorithm>

namespace amb::archives {

bool leggimodello(vb::Archive<records::RecModello>& aut, long n, records::RecModello& m)
{
    if (aut.read(n, m) == vb::ReadStatus::Failed) {
        aut.file().err().dismiss(
            "false: the caller leaves the template out or says it, naming the file");
        return false;
    }
    // NUL bytes would otherwise stay inside the texts of a record never written.
    auto blank = [](std::string& s) { std::replace(s.begin(), s.end(), '\0', ' '); };
    blank(m.identificativo);
    blank(m.descrizione);
    // Each row is a copy, so the blanked account reaches the template only through setRiga.
    for (int k = 1; k <= 10; ++k) {
        records::RigaModello r = m.riga(k);
        blank(r.conto);
        m.setRiga(k, r);
    }
    return true;
}

std::optional<std::string> scrivimodello(vb::Archive<records::RecModello>& aut, long n,
                                         const records::RecModello& m)
{
    // The range is tested before put, so a number outside it writes nothing and gets the same
    // message as a failed write.
    if (n >= 1 && n <= records::modelliMovimento && aut.put(n, m))
        return std::nullopt;
    aut.file().err().dismiss("said by the message handed back, naming the file");
    return "Impossibile scrivere il file " + aut.path() + ": il modello non è stato memorizzato";
}

} // namespace amb::archives
