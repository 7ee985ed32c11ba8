/*
 * Opens and closes as one set the archives of a single company, which share a base name and differ
 * only by extension.
 */
#include "sales/ambemx/emx_files.h"

#include <string>

namespace ambemx {

void EmxFiles::open(const vb::Installation& install, int company)
{
    // For "tot" the installation is asked for this company's "ambrelo.tot".
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    cli.open(path("cli"));
    src.open(path("src"));
    fte.open(path("fte"));
    f2e.open(path("f2e"));
    con.open(path("con"));
    gio.open(path("gio"));
    art.open(path("art"));
    bol.open(path("bol"));
    age.open(path("age"));
    mag.open(path("mag"));
}

// Lists the same members as open; an archive added there needs its line here too.
void EmxFiles::close()
{
    tot.close();
    cli.close();
    src.close();
    fte.close();
    f2e.close();
    con.close();
    gio.close();
    art.close();
    bol.close();
    age.close();
    mag.close();
}

} // namespace ambemx
