/*
 * Opens and closes the four archives together; path joins the stem and an extension, so "sch"
 * gives ambrelo.sch for the company passed in.
 */
#include "sales/ambscp/sheet_files.h"

#include <string>

namespace ambscp {

void SheetFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    cli.open(path("cli"));
    src.open(path("src"));
    sch.open(path("sch"));
}

void SheetFiles::close()
{
    tot.close();
    cli.close();
    src.close();
    sch.close();
}

} // namespace ambscp
