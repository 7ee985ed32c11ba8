#pragma once
// The archives the communication program holds open from its start to its end: one set of
// the company in use and, while `prec` is ticked, the same set of a second company (the
// previous accounting year's company, or any other the person picks). Both sets are one type
// opened on their own company folder; a file that cannot be opened stays closed and reads
// through it give nothing.

#include "common/archives/counters_file.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/name_index.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <optional>

namespace ambdope {

// The archives of one company that the gathering and the verification lists read.
struct CompanyArchives
{
    explicit CompanyArchives(vb::Err& e)
        : tot(e), cli(e), src(e), fornitori(e), srf(e), fte(e), f2e(e), ftr(e), f2r(e), ric(e)
    {
    }
    void open(const vb::Installation& install, int company);
    void close();

    amb::archives::CountersFile tot;                  // slots 7, 8, 10
    vb::Archive<amb::records::RecCliente> cli;        // customers
    vb::Archive<amb::records::RecIndice> src;         // customer name index (not read)
    vb::Archive<amb::records::RecFornitore> fornitori; // suppliers
    vb::Archive<amb::records::RecIndice> srf;         // supplier name index (not read)
    vb::Archive<amb::records::RecFattura> fte;        // issued invoices
    vb::Archive<amb::records::RecFattura2> f2e;       // their second records
    vb::Archive<amb::records::RecFattura> ftr;        // received invoices
    vb::Archive<amb::records::RecFattura2> f2r;       // their second records
    vb::Archive<amb::records::RecFattura> ric;        // fiscal receipts
};

struct DopeFiles
{
    explicit DopeFiles(vb::Err& e) : corrente(e), precedente(e) {}
    // The company's set; the second company's too when `second` is given (apriarchivicom).
    void open(const vb::Installation& install, int company, std::optional<int> second = {});
    void close();

    CompanyArchives corrente;
    CompanyArchives precedente;
    // The second company whose set is open; none while `prec` is unticked.
    std::optional<int> seconda;
};

} // namespace ambdope
