/*
 * Opens and closes the archives of one company in a fixed order, every path built from the company
 * number and an extension. The derived sets run the base set first, then their own channels.
 */
#include "common/docedit/document_files.h"

#include <string>

namespace amb::docedit {

void DdtFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    cli.open(path("cli"));
    src.open(path("src"));
    art.open(path("art"));
    sra.open(path("sra"));
    srb.open(path("srb"));
    mag.open(path("mag"));
    bol.open(path("bol"));
    prx.open(path("prx"));
    // The same ambrelo.art that `art` already holds open, on a second channel read in blocks.
    blocchiArticoli.open(path("art"));
}

void DdtFiles::close()
{
    tot.close();
    cli.close();
    src.close();
    art.close();
    sra.close();
    srb.close();
    mag.close();
    bol.close();
    prx.close();
    blocchiArticoli.close();
}

void DocumentFiles::open(const vb::Installation& install, int company)
{
    // Neither open nor close is virtual: called through a DdtFiles reference, they leave prv and
    // orc untouched.
    DdtFiles::open(install, company);
    prv.open(install.companyFile(company, "ambrelo.prv"));
    orc.open(install.companyFile(company, "ambrelo.orc"));
}

void DocumentFiles::close()
{
    DdtFiles::close();
    prv.close();
    orc.close();
}

void CustodyFiles::open(const vb::Installation& install, int company)
{
    DdtFiles::open(install, company);
    arc.open(install.companyFile(company, std::string("ambrelo.") + extension_));
}

void CustodyFiles::close()
{
    DdtFiles::close();
    arc.close();
}

} // namespace amb::docedit
