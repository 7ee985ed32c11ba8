/*
 * Opens and closes together the archives declared in the header. The second company's three are
 * opened only when its number is given, while closing goes through all six and then forgets that
 * number.
 */
#include "tax/ambiva/vat_files.h"

#include <string>

namespace ambiva {

void VatFiles::open(const vb::Installation& install, int company, std::optional<int> second)
{
    corrente.open(install, company);
    cli.open(install.companyFile(company, "ambrelo.cli"));
    forn.open(install.companyFile(company, "ambrelo.for"));
    seconda = second;
    if (second) {
        precedente.open(install, *second);
        cliPrecedente.open(install.companyFile(*second, "ambrelo.cli"));
        fornPrecedente.open(install.companyFile(*second, "ambrelo.for"));
    }
}

void VatFiles::close()
{
    corrente.close();
    cli.close();
    forn.close();
    precedente.close();
    cliPrecedente.close();
    fornPrecedente.close();
    seconda.reset();
}

} // namespace ambiva
