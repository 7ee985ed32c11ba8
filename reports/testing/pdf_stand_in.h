#pragma once
// What the report programs' tests put in place of the PDF program: each command line kept,
// the PDF it names written as a stub, so that the program tells the PDF made; and the hand-made
// expected texts of their data folders.
//
//     program->runProgram = reportstest::pdfStandIn(install(), started);

#include "platform/vb/installation.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <gtest/gtest.h>

#include <fstream>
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

// The file `name` of the folder `data`, its lines beginning with "#" left out.
inline std::string golden(const std::string& data, const std::string& name)
{
    std::ifstream in(data + "/" + name);
    EXPECT_TRUE(in) << name;
    std::string out, line;
    while (std::getline(in, line))
        if (!line.starts_with("#"))
            out += line + "\n";
    return out;
}

} // namespace reportstest
