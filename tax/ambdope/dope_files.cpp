/*
 * Opens and closes the ten `ambrelo.*` files of a company as one set, and pairs the current
 * company's set with an optional second one.
 */
#include "tax/ambdope/dope_files.h"

#include <string>

namespace ambdope {

void CompanyArchives::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    cli.open(path("cli"));
    src.open(path("src"));
    fornitori.open(path("for"));
    srf.open(path("srf"));
    fte.open(path("fte"));
    f2e.open(path("f2e"));
    ftr.open(path("ftr"));
    f2r.open(path("f2r"));
    ric.open(path("ric"));
}

void CompanyArchives::close()
{
    tot.close();
    cli.close();
    src.close();
    fornitori.close();
    srf.close();
    fte.close();
    f2e.close();
    ftr.close();
    f2r.close();
    ric.close();
}

void DopeFiles::open(const vb::Installation& install, int company, std::optional<int> second)
{
    corrente.open(install, company);
    // Set before the files are opened, so it tells which company was asked for, not that its files
    // opened.
    seconda = second;
    // Without a second company `precedente` is left as it was; `apriarchivicom` therefore calls
    // `close()` first, or the earlier company's set would stay open.
    if (second)
        precedente.open(install, *second);
}

void DopeFiles::close()
{
    corrente.close();
    // Runs even when no second company was opened.
    precedente.close();
    seconda.reset();
}

} // namespace ambdope
