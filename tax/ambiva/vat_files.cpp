#include "tax/ambiva/vat_files.h"

#include <string>

namespace ambiva {

void InvoiceArchives::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    fte.open(path("fte"));
    f2e.open(path("f2e"));
    ftr.open(path("ftr"));
    f2r.open(path("f2r"));
}

void InvoiceArchives::close()
{
    tot.close();
    fte.close();
    f2e.close();
    ftr.close();
    f2r.close();
}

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
