/*
 * Opens and closes a company's counters and its two pairs of invoice archives, and reads the
 * counts that bound the passes.
 */
#include "common/vat/invoice_pass.h"

#include <string>

namespace amb::vat {

void InvoiceArchives::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    fte.open(path("fte"));
    f2e.open(path("f2e"));
    ftr.open(path("ftr"));
    f2r.open(path("f2r"));
}

void InvoiceArchives::close()
{
    tot.close();
    fte.close();
    f2e.close();
    ftr.close();
    f2r.close();
}

bool conteggio(amb::archives::CountersFile& tot, amb::records::CounterSlot slot, long& count)
{
    amb::records::RecContatore c;
    // Only `Failed` is an error, and it leaves `count` as it was.
    if (tot.read(slot, c) == vb::ReadStatus::Failed)
        return false;
    count = c.count;
    return true;
}

} // namespace amb::vat
