/*
 * Opens and closes the counters, chart and journal that the cash window works on, and creates that
 * window as the program's main form.
 */
#include "accounting/ambcas/program.h"

#include "accounting/ambcas/ambcas.h"

namespace ambcas {

void CasFiles::open(const vb::Installation& install, int company)
{
    tot.open(install.companyFile(company, "ambrelo.tot"));
    con.open(install.companyFile(company, "ambrelo.con"));
    gio.open(install.companyFile(company, "ambrelo.gio"));
}

void CasFiles::close()
{
    tot.close();
    con.close();
    gio.close();
}

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    // The window is handed to own(); ambcas_ merely points to it.
    ambcas_ = &own(std::make_unique<Ambcas>(*this));
    setMainForm(*ambcas_);
}

} // namespace ambcas
