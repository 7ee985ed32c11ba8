/*
 * Opens and closes the journal's nine archives as one set.
 */
#include "reports/ambstig/journal_files.h"

#include <string>

namespace ambstig {

void JournalFiles::open(const vb::Installation& install, int company)
{
    // Only the extension differs between the archives: "tot" becomes ambrelo.tot, in the place
    // that companyFile gives for this company, so one company number picks all nine.
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    cli.open(path("cli"));
    forn.open(path("for"));
    con.open(path("con"));
    gio.open(path("gio"));
    fte.open(path("fte"));
    f2e.open(path("f2e"));
    ftr.open(path("ftr"));
    f2r.open(path("f2r"));
}

void JournalFiles::close()
{
    tot.close();
    cli.close();
    forn.close();
    con.close();
    gio.close();
    fte.close();
    f2e.close();
    ftr.close();
    f2r.close();
}

} // namespace ambstig
