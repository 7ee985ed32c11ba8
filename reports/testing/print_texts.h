#pragma once
// The texts of a print file and a PDF made with the PDF program stood in for, for the tests of
// the list, card and register programs.

#include "platform/testing/headless_host.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"

#include <string>
#include <vector>

namespace reportstest {

// The texts of the print file's lines (its records of 11 lines after the first), trimmed, the
// empty ones left out, in file order.
inline std::vector<std::string> printedTexts(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (size_t i = 1; i + 10 < lines.size() + 1; i += 11)
        if (!vb::trim(lines[i + 7]).empty())
            out.push_back(vb::trim(lines[i + 7]));
    return out;
}

// Presses `button` (a PDF button) with the PDF program stood in for and the messages
// acknowledged: the command lines the program was started with.
template <class P, class B>
std::vector<std::string> makePdf(P& program, ambtest::HeadlessHost& host, B& button)
{
    std::vector<std::string> started;
    program.runProgram = [&started](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    host.setAutoAcknowledge(true);
    button.click();
    program.runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    return started;
}

} // namespace reportstest
