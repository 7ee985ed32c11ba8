/*
 * Opens and closes the journal's four archives together; their paths differ only in the extension,
 * within the files of the one company given.
 */
#include "accounting/ambgio/journal_files.h"

#include <string>

namespace ambgio {

void JournalFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    con.open(path("con"));
    gio.open(path("gio"));
    aut.open(path("aut"));
}

void JournalFiles::close()
{
    tot.close();
    con.close();
    gio.close();
    aut.close();
}

} // namespace ambgio
