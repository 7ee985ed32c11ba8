/*
 * Opens and closes a company's seven archives together, and decides whether an agent code matches
 * an agent's link code.
 */
#include "masters/ambage/agent_files.h"

#include "platform/vb/numbers.h"

namespace ambage {

void AgentFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    age.open(path("age"));
    srg.open(path("srg"));
    cli.open(path("cli"));
    src.open(path("src"));
    fte.open(path("fte"));
    f2e.open(path("f2e"));
}

void AgentFiles::close()
{
    tot.close();
    age.close();
    srg.close();
    cli.close();
    src.close();
    fte.close();
    f2e.close();
}

bool linkedTo(int16_t agentCode, const std::string& linkCode)
{
    return linkedTo(agentCode, linkNumber(linkCode));
}

double linkNumber(const std::string& linkCode)
{
    return vb::val(linkCode);
}

bool linkedTo(int16_t agentCode, double linkNumber)
{
    // The comparison is exact, since a double holds each int16_t value: code 7 matches 7.0 but not
    // 7.5. Code 0 matches nothing, not even link number 0.
    return agentCode != 0 && static_cast<double>(agentCode) == linkNumber;
}

} // namespace ambage
