#pragma once
// The company archives the mailing kit reads: counters, customers and their name index, opened
// when the main window loads (apricontabili) and read only.

#include "common/archives/counters_file.h"
#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace ambkmail {

struct MailingFiles
{
    explicit MailingFiles(vb::Err& e) : tot(e), cli(e), src(e) {}

    amb::archives::CountersFile tot;
    vb::Archive<amb::records::RecCliente> cli;
    vb::Archive<amb::records::RecIndice> src;

    // Opens the three archives of `company`; a failure leaves that archive closed.
    void open(const vb::Installation& install, int company);
    // chiudifiles.
    void close();
};

} // namespace ambkmail
