#pragma once
// The programs of the suite that run on one company at this computer, for the refusal of work
// that needs the company alone: known by their processes and launch lines, as the main program
// knows its modules.
//
//     const std::vector<std::string> names = amb::program::programsOnCompany(
//         launcher.running(), amb::launch::readTokens(install), company, ::getpid());

#include "common/launch/launch.h"
#include "platform/vb/process.h"

#include <string>
#include <vector>

namespace amb::program {

// The programs among `running` (the process table of this installation) other than process
// `self` whose launch line, read with `tokens`, is valid and names `company`: by the caption of
// the window their menu item opens, else by the program's name; each once, in process order.
std::vector<std::string> programsOnCompany(const std::vector<vb::RunningProgram>& running,
                                           const launch::Tokens& tokens, int company, int self);

} // namespace amb::program
