#pragma once
// The archives the journal program holds open from its start to its end (`apriarchivigio`),
// opened shared on the company folder: a missing file is created empty by its open, a file
// that cannot be opened stays closed and reads through it give nothing.

#include "common/archives/counters_file.h"
#include "common/records/account.h"
#include "common/records/entry_template.h"
#include "common/records/journal.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace ambgio {

struct JournalFiles
{
    explicit JournalFiles(vb::Err& e) : tot(e), con(e), gio(e), aut(e) {}
    void open(const vb::Installation& install, int company);
    void close();

    amb::archives::CountersFile tot;             // 15 ambrelo.tot: slots 13 (entries), 6
    vb::Archive<amb::records::RecConto> con;     //  5 the chart of accounts
    vb::Archive<amb::records::RecMovimento> gio; //  9 the journal, record n entry n
    vb::Archive<amb::records::RecModello> aut;   // 10 the entry templates
};

} // namespace ambgio
