/*
 * Opens, closes and reads one company's invoice archives; the `side` set beforehand picks the file
 * names in open() and the master archive in party(), so it has to stay the same between the two
 * calls.
 */
#include "common/incpag/payment_files.h"

#include <string>

namespace amb::incpag {

void PaymentFiles::open(const vb::Installation& install, int company)
{
    const ambinc::SideFiles names = ambinc::sideFiles(side);
    const bool payments = side == payments::Side::Payments;
    auto path = [&](const std::string& name) { return install.companyFile(company, name); };
    tot.open(path("ambrelo.tot"));
    // Just the side's own master is opened, yet close() goes through both.
    if (payments)
        fornitori.open(path(names.master));
    else
        cli.open(path(names.master));
    indice.open(path(payments ? "ambrelo.srf" : "ambrelo.src"));
    con.open(path("ambrelo.con"));
    fatture.open(path(names.invoices));
    seconde.open(path(names.seconds));
}

void PaymentFiles::close()
{
    tot.close();
    cli.close();
    fornitori.close();
    indice.close();
    con.close();
    fatture.close();
    seconde.close();
}

ambinc::Party PaymentFiles::party(long n)
{
    return side == payments::Side::Payments ? ambinc::readParty(fornitori, n)
                                            : ambinc::readParty(cli, n);
}

} // namespace amb::incpag
