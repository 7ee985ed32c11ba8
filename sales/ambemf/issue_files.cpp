/*
 * Opens and closes the program's archives as one set, each on the company file that its extension
 * picks out. An archive added to one list needs its line in the other.
 */
#include "sales/ambemf/issue_files.h"

#include <string>

namespace ambemf {

void IssueFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    cli.open(path("cli"));
    src.open(path("src"));
    fte.open(path("fte"));
    f2e.open(path("f2e"));
    ric.open(path("ric"));
    art.open(path("art"));
    sra.open(path("sra"));
    mag.open(path("mag"));
    srb.open(path("srb"));
    bol.open(path("bol"));
    age.open(path("age"));
    prv.open(path("prv"));
    prx.open(path("prx"));
    con.open(path("con"));
    gio.open(path("gio"));
    // Second handle on the file already open as art, here in records of 6540 bytes (20 articles),
    // so both must be closed to release it.
    blocchiArticoli.open(path("art"));
}

void IssueFiles::close()
{
    tot.close();
    cli.close();
    src.close();
    fte.close();
    f2e.close();
    ric.close();
    art.close();
    sra.close();
    mag.close();
    srb.close();
    bol.close();
    age.close();
    prv.close();
    prx.close();
    con.close();
    gio.close();
    blocchiArticoli.close();
}

} // namespace ambemf
