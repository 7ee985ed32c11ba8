#include "common/invoicelists/parties.h"

namespace amb::invoicelists {

Parti::Parti(vb::Archive<records::RecCliente>& cli, vb::Archive<records::RecFornitore>& forn,
             Lato lato)
{
    if (lato == Lato::Emesse)
        cli_.emplace(cli);
    else
        forn_.emplace(forn);
}

std::string Parti::nome(long n)
{
    return cli_ ? (*cli_)(n).ragsoc1 : (*forn_)(n).nome;
}

int Parti::agente(long n)
{
    return cli_ ? (*cli_)(n).agente : 0;
}

bool Parti::eliminato(long n)
{
    return (cli_ ? (*cli_)(n).eliminato : (*forn_)(n).eliminato) != 0;
}

bool Parti::failed() const
{
    return cli_ ? cli_->failed() : forn_->failed();
}

} // namespace amb::invoicelists
