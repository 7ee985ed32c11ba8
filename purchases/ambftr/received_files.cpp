/*
 * Opens and closes the company's archives, either all together or just the two of the received
 * invoices. The errors go to the shared `err`, since no method returns a result.
 */
#include "purchases/ambftr/received_files.h"

namespace ambftr {

namespace {
// `ext` comes without its dot: "ftr" gives `ambrelo.ftr` in the company's folder.
std::string archivePath(const vb::Installation& install, int company, const char* ext)
{
    return install.companyFile(company, std::string("ambrelo.") + ext);
}
} // namespace

void ReceivedFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) { return archivePath(install, company, ext); };
    tot.open(path("tot"));
    forn.open(path("for"));
    srf.open(path("srf"));
    art.open(path("art"));
    sra.open(path("sra"));
    srb.open(path("srb"));
    con.open(path("con"));
    ftr.open(path("ftr"));
    f2r.open(path("f2r"));
    fte.open(path("fte"));
    f2e.open(path("f2e"));
    gio.open(path("gio"));
    mag.open(path("mag"));
    orf.open(path("orf"));
    fte.open(path("fte"));
    f2e.open(path("f2e"));
    // The article file is opened a second time, beside `art`, to be read in blocks of 6540 bytes,
    // twenty articles of 327 each.
    blocchiArticoli.open(path("art"));
}

void ReceivedFiles::close()
{
    tot.close();
    forn.close();
    srf.close();
    art.close();
    sra.close();
    srb.close();
    con.close();
    ftr.close();
    f2r.close();
    fte.close();
    f2e.close();
    gio.close();
    mag.close();
    orf.close();
    fte.close();
    f2e.close();
    blocchiArticoli.close();
}

void ReceivedFiles::openInvoices(const vb::Installation& install, int company)
{
    ftr.open(archivePath(install, company, "ftr"));
    f2r.open(archivePath(install, company, "f2r"));
}

// The other archives stay open, the counters among them.
void ReceivedFiles::closeInvoices()
{
    ftr.close();
    f2r.close();
}

} // namespace ambftr
