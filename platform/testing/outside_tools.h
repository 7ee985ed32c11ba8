#pragma once
// Tests that check the suite's output with a tool from outside it (a Python module, a PDF
// reader) run the tool as a command and read what it prints.
//
//     auto out = ambtest::runCommand("/usr/bin/python3 check.py numbers.txt");
//     ASSERT_EQ(out.status, 0);
//     for (const std::string& line : out.lines) ...
//
// Where the tool is missing such a test is skipped, unless AMB_REQUIRE_TOOLS=1 asks for every
// outside tool: then it fails.

#include <string>
#include <vector>

namespace ambtest {

struct CommandOutput
{
    std::vector<std::string> lines; // standard output, each line without its line end
    int status = -1;                // the exit status, -1 when the command could not run
};

// Runs `command` through the shell and collects its standard output.
CommandOutput runCommand(const std::string& command);

// Whether AMB_REQUIRE_TOOLS=1 is set.
bool toolsRequired();

} // namespace ambtest
