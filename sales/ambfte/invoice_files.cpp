/*
 * Opens and closes the company's archives as one set, or the two invoice archives alone. customers
 * has no open of its own here: it works through cli, src and tot, so these must be open before it
 * is used.
 */
#include "sales/ambfte/invoice_files.h"

namespace ambfte {

namespace {
std::string archivePath(const vb::Installation& install, int company, const char* ext)
{
    return install.companyFile(company, std::string("ambrelo.") + ext);
}
} // namespace

void InvoiceFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) { return archivePath(install, company, ext); };
    tot.open(path("tot"));
    cli.open(path("cli"));
    src.open(path("src"));
    art.open(path("art"));
    sra.open(path("sra"));
    srb.open(path("srb"));
    con.open(path("con"));
    fte.open(path("fte"));
    f2e.open(path("f2e"));
    mag.open(path("mag"));
    gio.open(path("gio"));
    age.open(path("age"));
    prx.open(path("prx"));
    // The same file as art, opened a second time with records of twenty articles (6540 bytes).
    // Both must be closed before the article file is free.
    blocchiArticoli.open(path("art"));
}

void InvoiceFiles::close()
{
    tot.close();
    cli.close();
    src.close();
    art.close();
    sra.close();
    srb.close();
    con.close();
    fte.close();
    f2e.close();
    mag.close();
    gio.close();
    age.close();
    prx.close();
    blocchiArticoli.close();
}

// Meant to follow closeInvoices; it uses the same names as open, so fte and f2e come back on the
// same files while the other archives stay as they were.
void InvoiceFiles::openInvoices(const vb::Installation& install, int company)
{
    fte.open(archivePath(install, company, "fte"));
    f2e.open(archivePath(install, company, "f2e"));
}

void InvoiceFiles::closeInvoices()
{
    fte.close();
    f2e.close();
}

} // namespace ambfte
