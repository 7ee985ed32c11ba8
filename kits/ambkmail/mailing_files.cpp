/*
 * Points the three archives at the paths the installation gives for one company number, and closes
 * them as a set.
 */
#include "kits/ambkmail/mailing_files.h"

namespace ambkmail {

void MailingFiles::open(const vb::Installation& install, int company)
{
    tot.open(install.companyFile(company, "ambrelo.tot"));
    cli.open(install.companyFile(company, "ambrelo.cli"));
    src.open(install.companyFile(company, "ambrelo.src"));
}

void MailingFiles::close()
{
    tot.close();
    cli.close();
    src.close();
}

} // namespace ambkmail
