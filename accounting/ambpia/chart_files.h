#pragma once
// The archives the chart-of-accounts program holds open from its start to its end
// (`apriarchivibase`), opened shared on the company folder: a missing file is created empty by
// its open, a file that cannot be opened stays closed and reads through it give nothing.

#include "common/archives/counters_file.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace ambpia {

struct ChartFiles
{
    explicit ChartFiles(vb::Err& e) : tot(e), con(e), mas(e), gio(e) {}
    void open(const vb::Installation& install, int company);
    void close();

    amb::archives::CountersFile tot;             // 15 ambrelo.tot: slot 6 counts the accounts
    vb::Archive<amb::records::RecConto> con;     //  5 the accounts
    vb::Archive<amb::records::RecMastro> mas;    //  6 the names of the groups and ledgers
    vb::Archive<amb::records::RecMovimento> gio; //  9 the journal, read by the ledger card
};

} // namespace ambpia
