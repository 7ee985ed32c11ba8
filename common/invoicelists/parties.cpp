/*
 * Looks up customers or suppliers by number through the one reader the constructor fills, so the
 * other methods branch on whether cli_ holds a value.
 */
#include "common/invoicelists/parties.h"

namespace amb::invoicelists {

Parti::Parti(vb::Archive<records::RecCliente>& cli, vb::Archive<records::RecFornitore>& forn,
             Lato lato)
{
    if (lato == Lato::Emesse) {
        aperto_ = cli.isOpen();
        cli_.emplace(cli);
    } else {
        aperto_ = forn.isOpen();
        forn_.emplace(forn);
    }
}

const std::string& Parti::nome(long n)
{
    // Static because nome returns a reference, which must stay valid after the call.
    static const std::string nessuno;
    if (!aperto_)
        return nessuno;
    return cli_ ? (*cli_)(n).ragsoc1 : (*forn_)(n).nome;
}

int Parti::agente(long n)
{
    if (!aperto_)
        return 0;
    return cli_ ? (*cli_)(n).agente : 0;
}

bool Parti::eliminato(long n)
{
    if (!aperto_)
        return false;
    return (cli_ ? (*cli_)(n).eliminato : (*forn_)(n).eliminato) != 0;
}

bool Parti::failed() const
{
    return cli_ ? cli_->failed() : forn_->failed();
}

} // namespace amb::invoicelists
