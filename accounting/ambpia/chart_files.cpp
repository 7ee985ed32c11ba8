/*
 * Opens the four archives of one company, named ambrelo plus an extension, and closes them in the
 * same order; neither step returns a result.
 */
#include "accounting/ambpia/chart_files.h"

#include <string>

namespace ambpia {

void ChartFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    con.open(path("con"));
    mas.open(path("mas"));
    gio.open(path("gio"));
}

void ChartFiles::close()
{
    tot.close();
    con.close();
    mas.close();
    gio.close();
}

} // namespace ambpia
