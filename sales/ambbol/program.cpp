/*
 * Builds the start window, the rows window and then the customer list tied to the first, and words
 * the caption by kind.
 */
#include "sales/ambbol/program.h"

#include "common/docedit/stored_articles.h"
#include "sales/ambbol/ambbol.h"
#include "sales/ambbol/ambbola.h"

namespace ambbol {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    // Order matters: while this window is being constructed both pointers are still null, so its
    // constructor must not call `ambbol()` or `ambbola()`.
    ambbol_ = &own(std::make_unique<Ambbol>(*this));
    setMainForm(*ambbol_);
    ambbola_ = &own(std::make_unique<Ambbola>(*this));
    makeCustomerList(codicechiamante, "ambbol", *ambbol_, ambbol_->nome);
}

std::string titolo(const Program& program)
{
    return program.vendita() ? "Scarico di magazzino (scarico per vendita)"
                             : "Scarico di magazzino (scarico diverso dalla vendita)";
}

} // namespace ambbol
