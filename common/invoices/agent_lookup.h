#pragma once
// The agent of a customer: the first agent record whose link code, read as a number, equals
// the customer's agent code. The invoice programs take its standard commission rate.
//
//     auto found = amb::invoices::trovaagente(files.tot, files.age, customer.agente);
//     std::string rate = vb::trim(found.agente.commissionPercent); // blank when none matched

#include "common/archives/counters_file.h"
#include "common/records/agent.h"
#include "platform/vb/archive.h"

namespace amb::invoices {

struct AgenteTrovato
{
    long numero = 0;           // record number of the agent found, 0 when none
    records::RecAgente agente; // the agent found; else the last record read, rate blanked
    // An agent record could not be read: the walk stopped there, nothing was found and the
    // failure is in the archive's Err, for the caller to say (no commission is worked out).
    bool illeggibile = false;
};

// Walks agent records 1 to the count of counters slot 16 in order. Deleted agents still
// match; a blank link code counts as 0. Reads only.
AgenteTrovato trovaagente(archives::CountersFile& tot, vb::Archive<records::RecAgente>& age,
                          int codiceAgente);

} // namespace amb::invoices
