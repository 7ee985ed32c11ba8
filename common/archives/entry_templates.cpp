#include "common/archives/entry_templates.h"

namespace amb::archives {

std::optional<std::string> scrivimodello(vb::Archive<records::RecModello>& aut, long n,
                                         const records::RecModello& m)
{
    if (n >= 1 && n <= records::modelliMovimento && aut.put(n, m))
        return std::nullopt;
    aut.file().err().clear();
    return "Impossibile scrivere il file " + aut.path() + ": il modello non è stato memorizzato";
}

} // namespace amb::archives
