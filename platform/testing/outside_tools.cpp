/*
 * Runs outside programs through the shell for tests, and finds out beforehand whether they are
 * installed. The missing... functions return an empty string when nothing is missing, otherwise
 * the names to report. useTool() joins the search with the AMB_REQUIRE_TOOLS setting, so that an
 * absent tool either lets a check be passed over or fails the test.
 */
#include "platform/testing/outside_tools.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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
        // Takes off a carriage return too: "ok\r\n" is stored as "ok", and a blank line as an
        // empty entry.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        out.lines.push_back(line);
        line.clear();
    }
    // Output that ends without a newline still gives its last line.
    if (!line.empty())
        out.lines.push_back(line);
    const int status = pclose(p);
    // A normal end gives the exit code, 127 when the shell does not find the command; -1 stands
    // for an end by a signal or a failed pclose.
    out.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

bool toolsRequired()
{
    // Unset, empty and "0" mean no; other values, even "no", mean yes.
    const char* value = std::getenv("AMB_REQUIRE_TOOLS");
    return value && *value && std::string_view(value) != "0";
}

bool toolFound(std::string_view program)
{
    if (program.empty())
        return false;
    // Folders can have the execute permission too, hence the test for a regular file.
    const auto executable = [](const std::filesystem::path& p) {
        std::error_code ec;
        return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
    };
    if (program.find('/') != std::string_view::npos)
        return executable(std::filesystem::path(program));
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        // An empty entry means the current folder: "/usr/bin::/bin" is searched as "/usr/bin", "."
        // and "/bin".
        if (executable(std::filesystem::path(dir.empty() ? "." : dir) / program))
            return true;
        if (colon == std::string_view::npos)
            return false;
        rest.remove_prefix(colon + 1);
    }
}

std::string missingTools(std::initializer_list<std::string_view> programs)
{
    std::string missing;
    for (std::string_view program : programs) {
        if (toolFound(program))
            continue;
        if (!missing.empty())
            missing += ", ";
        missing += program;
    }
    return missing;
}

std::string missingFile(std::string_view path, std::string_view package)
{
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(path), ec))
        return {};
    return std::string(package);
}

// An absent interpreter and a failed import give the same answer, the package to install.
std::string missingPythonModule(std::string_view module, std::string_view package)
{
    // Debian's python3-* packages serve the system's interpreter, whatever else the PATH has.
    if (toolFound(systemPython)) {
        const std::string command =
            std::string(systemPython) + " -c 'import " + std::string(module) + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0)
            return {};
    }
    return std::string(package);
}

bool useTool(std::string_view program)
{
    if (toolFound(program))
        return true;
    // The result is false either way, so callers must still stop; the setting decides whether that
    // also counts as a failure.
    if (toolsRequired())
        ADD_FAILURE() << "needed but missing (AMB_REQUIRE_TOOLS is set): " << program;
    return false;
}

void expectWellFormedXml(const std::string& path)
{
    if (!useTool("xmllint"))
        return;
    // popen reads standard output alone, so the messages are redirected into it to reach
    // out.lines.
    const CommandOutput out = runCommand("xmllint --noout '" + path + "' 2>&1");
    EXPECT_EQ(out.status, 0) << path;
    // front() is evaluated only when the expectation fails, that is, when there is a line.
    EXPECT_TRUE(out.lines.empty()) << path << ": " << out.lines.front();
}

} // namespace ambtest
