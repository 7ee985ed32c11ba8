#pragma once
// A stand-in for the PDF program, for the report programs' tests: it keeps each command line
// it is started with and writes a small file at the PDF path the line names, so that the
// report tells the file made.

#include "platform/vb/installation.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace reportstest {

inline std::function<vb::ProcessStatus(const std::string&)>
fakePdfProgram(const vb::Installation& install, std::vector<std::string>& started)
{
    return [&install, &started](const std::string& line) {
        started.push_back(line);
        const auto from = line.find("ambdoc.rto,") + 11;
        const std::string at = vb::trim(line.substr(from, line.find(",", from) - from));
        std::ofstream(install.resolve(at), std::ios::binary) << "%PDF-1.4\n";
        return vb::ProcessStatus{};
    };
}

} // namespace reportstest
