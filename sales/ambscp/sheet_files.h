#pragma once
// The archives the service sheets program holds open from its start to its end
// (`apriarchivibase`), opened shared on the company folder: the counters, the customers with
// their name index and the service sheets. A missing file is created empty by its open; a file
// that cannot be opened stays closed and reads through it give nothing.

#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "common/records/service_sheet.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace ambscp {

struct SheetFiles
{
    explicit SheetFiles(vb::Err& e) : err(e), tot(e), cli(e), src(e), sch(e), customers(cli, src, tot)
    {
    }
    void open(const vb::Installation& install, int company);
    void close();

    vb::Err& err;
    amb::archives::CountersFile tot;           // slot 1: the customers
    vb::Archive<amb::records::RecCliente> cli; // customers
    vb::Archive<amb::records::RecIndice> src;  // customer name index
    vb::Archive<amb::records::RecScheda> sch;  // service sheets, 200 records a customer
    amb::archives::MasterArchive<amb::archives::CustomerMaster> customers;
};

} // namespace ambscp
