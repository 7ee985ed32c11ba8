#pragma once
// The PDF program of a report program's headless tests: a start of "ambxpdf ***,<print
// file>,<pdf>,***" writes a stand-in PDF at the path it names and keeps the command line.
//
//     program->runProgram = reportstest::pdfStandIn(install(), started);

#include "platform/vb/installation.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace reportstest {

inline std::function<vb::ProcessStatus(const std::string&)>
pdfStandIn(const vb::Installation& install, std::vector<std::string>& started)
{
    return [&install, &started](const std::string& line) {
        started.push_back(line);
        const auto from = line.find("ambdoc.rto,") + 11;
        const std::string at = vb::trim(line.substr(from, line.find(",", from) - from));
        vb::Err err;
        EXPECT_TRUE(vb::writeTextFile(err, install.resolve(at), {"%PDF-1.4"})) << at;
        return vb::ProcessStatus{};
    };
}

} // namespace reportstest
