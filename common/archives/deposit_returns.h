#pragma once
// The check of what came back from the deposits: the quantities a deposit's rows record as
// returned against the load movements that put them back into stock. An extinction counts its
// loads before it writes the returned quantities into its deposits (estinguideposito), so a
// crash in between leaves loads whose returns are missing; the suite's checks (the accounting
// check, the stock recalculation) name every deposit so left. Returns beyond their loads are not
// named: the annual reset drops the loads of the old movements while a deposit returned in part
// stays open.
//
//     const amb::archives::DepositReturnsCheck check =
//         amb::archives::carichiSenzaResi(install, company);
//     if (!check.message().empty()) app.msgBox(check.message(), ...);

#include "common/archives/counters_file.h"
#include "common/records/movement.h"
#include "common/records/order_row.h"
#include "platform/vb/archive.h"
#include "platform/vb/installation.h"

#include <string>
#include <vector>

namespace amb::archives {

// A deposit whose loads put back more than its rows record as returned.
struct DepositoDiscorde
{
    long block = 0;
    std::string documento; // "Deposito n. 7 del 15/03/2024"
    double resi = 0;       // returned, on its rows with an article
    double caricati = 0;   // loaded back by the loads in force that carry its key
};

struct DepositReturnsCheck
{
    std::vector<DepositoDiscorde> found;
    // The archive that could not be read (the check stops there); empty when all was read.
    std::string unreadable;
    // The Italian text that names each deposit found with its two quantities, or the file that
    // could not be read; empty when there is nothing to say.
    std::string message() const;
};

// Reads the movements 1 .. count of counters slot 11 and the deposits 1 .. count of slot 19: a
// deposit in force (not annulled) with a key names itself when the quantities its rows with an
// article among 1 .. the article count of slot 3 record as returned fall short of the quantities
// of the loads in force of kind 99 that carry its key (one per returned row, made by the
// extinction).
DepositReturnsCheck carichiSenzaResi(CountersFile& tot, vb::Archive<records::RecRigaOrd>& dep,
                                     vb::Archive<records::RecMovMag>& mag);

// The same on company `company`, its counters, deposits and movements opened here for reading
// and closed again: a file missing while its slot counts no record holds nothing.
DepositReturnsCheck carichiSenzaResi(const vb::Installation& install, int company);

} // namespace amb::archives
