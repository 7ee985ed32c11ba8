/*
 * Opens and closes the company's archives, each named "ambrelo." plus an extension, such as
 * ambrelo.orf.
 */
#include "purchases/amborf/order_files.h"

#include <string>

namespace amborf {

void OrderFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    forn.open(path("for"));
    srf.open(path("srf"));
    art.open(path("art"));
    sra.open(path("sra"));
    orf.open(path("orf"));
    srb.open(path("srb"));
    mag.open(path("mag"));
    prx.open(path("prx"));
    // A second handle on the file already open as `art`, read in blocks of another length; both
    // have to be closed.
    blocchiArticoli.open(path("art"));
}

void OrderFiles::close()
{
    tot.close();
    forn.close();
    srf.close();
    art.close();
    sra.close();
    orf.close();
    srb.close();
    mag.close();
    prx.close();
    blocchiArticoli.close();
}

} // namespace amborf
