/*
 * Reads the launch line of each other running process again to name those at work on a given
 * company.
 */
#include "common/program/programs_here.h"

#include "common/menus/menu_table.h"

#include <algorithm>

namespace amb::program {

std::vector<std::string> programsOnCompany(const std::vector<vb::RunningProgram>& running,
                                           const launch::Tokens& tokens, int company, int self)
{
    std::vector<std::string> names;
    for (const vb::RunningProgram& p : running) {
        // The empty check also protects front() below, which needs at least one argument.
        if (p.pid == self || p.arguments.empty())
            continue;
        const launch::Start start = launch::parseArguments(tokens, p.arguments.front());
        if (start.verdict != launch::Verdict::Valid || start.company != company)
            continue;
        std::string name = menus::windowCaptionOf(p.program);
        if (name.empty())
            name = p.program;
        // Two processes with the same caption give one name, at the place of the first.
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    return names;
}

} // namespace amb::program
