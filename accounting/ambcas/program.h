#pragma once
// The cash book program: the receipts and payments of cash and through the banks, kept in the
// journal as kind-100 entries that the cash lists and the account cards read.
//
// Windows:
//   ambcas   "Gestione prima nota": the movements of a period and the form of one movement,
//            new, changed or annulled.

#include "common/archives/counters_file.h"
#include "common/program/skeleton.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <string>

namespace ambcas {

// The counters, the chart and the journal of the company, each opened whatever happened to the
// others: a movement moves the progressives of the accounts its rows name.
struct CasFiles
{
    explicit CasFiles(vb::Err& err) : tot(err), con(err), gio(err) {}
    void open(const vb::Installation& install, int company);
    void close();

    amb::archives::CountersFile tot;
    vb::Archive<amb::records::RecConto> con;
    vb::Archive<amb::records::RecMovimento> gio;
};

class Ambcas;

class Program : public amb::program::Skeleton<CasFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    Ambcas& ambcas() { return *ambcas_; }

private:
    Ambcas* ambcas_ = nullptr;
};

} // namespace ambcas
