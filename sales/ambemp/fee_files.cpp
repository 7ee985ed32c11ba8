/*
 * Opens and closes the ten archives of one company together, so that the windows can share them
 * for the whole run.
 */
#include "sales/ambemp/fee_files.h"

#include <string>

namespace ambemp {

void FeeFiles::open(const vb::Installation& install, int company)
{
    // The archives share folder and base name and differ only in extension: "cli" gives
    // ambrelo.cli.
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    cli.open(path("cli"));
    src.open(path("src"));
    fte.open(path("fte"));
    f2e.open(path("f2e"));
    sch.open(path("sch"));
    con.open(path("con"));
    gio.open(path("gio"));
    art.open(path("art"));
    mag.open(path("mag"));
}

void FeeFiles::close()
{
    tot.close();
    cli.close();
    src.close();
    fte.close();
    f2e.close();
    sch.close();
    con.close();
    gio.close();
    art.close();
    mag.close();
}

} // namespace ambemp
