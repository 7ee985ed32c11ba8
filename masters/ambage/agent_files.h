#pragma once
// The archives the agents program holds open for its whole run, opened shared on the company
// folder (a missing file is created empty by the open), and the link between a customer and
// its agent.

#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/records/agent.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/name_index.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <cstdint>
#include <string>

namespace ambage {

struct AgentFiles
{
    explicit AgentFiles(vb::Err& e)
        : err(e), tot(e), age(e), srg(e), cli(e), src(e), fte(e), f2e(e), agents(age, srg, tot)
    {
    }
    // Opens every archive of the company (errors recorded and ignored).
    void open(const vb::Installation& install, int company);
    void close();

    vb::Err& err;
    amb::archives::CountersFile tot;
    vb::Archive<amb::records::RecAgente> age;
    vb::Archive<amb::records::RecIndice> srg;
    vb::Archive<amb::records::RecCliente> cli;
    vb::Archive<amb::records::RecIndice> src;
    vb::Archive<amb::records::RecFattura> fte;
    vb::Archive<amb::records::RecFattura2> f2e;
    amb::archives::MasterArchive<amb::archives::AgentMaster> agents;
};

// Whether a customer's agent code names the agent of `linkCode`: the code is not 0 and equals
// the leading number of the link code (blanks ignored, 0 when it does not begin with one), so
// "7" and "07" name the same customers and a blank link code none.
bool linkedTo(int16_t agentCode, const std::string& linkCode);
// The same with the link code's number already taken (linkNumber), for the analyses that
// hold one agent against every invoice.
double linkNumber(const std::string& linkCode);
bool linkedTo(int16_t agentCode, double linkNumber);

} // namespace ambage
