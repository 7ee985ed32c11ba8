#include "platform/testing/outside_tools.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <sys/wait.h>

namespace ambtest {

CommandOutput runCommand(const std::string& command)
{
    CommandOutput out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    std::string line;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, p)) {
        line += buffer;
        if (line.back() != '\n')
            continue; // a line longer than the buffer goes on in the next read
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        out.lines.push_back(line);
        line.clear();
    }
    if (!line.empty())
        out.lines.push_back(line);
    const int status = pclose(p);
    out.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

bool toolsRequired()
{
    const char* value = std::getenv("AMB_REQUIRE_TOOLS");
    return value && std::string_view(value) == "1";
}

} // namespace ambtest
