#pragma once
// The PDF program's stand-in for the report programs' tests: it keeps each command line it is
// started with and leaves a PDF where the command names it, as a successful start does.
//
//     program->runProgram = reportstest::pdfStandIn(install(), lines);

#include "common/report/pdf_output.h"
#include "platform/vb/installation.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reportstest {

inline amb::report::ProgramRun pdfStandIn(const vb::Installation& install,
                                          std::vector<std::string>& lines)
{
    return [&install, &lines](const std::string& line) {
        lines.push_back(line);
        const size_t from = line.find("ambdoc.rto,") + 11;
        const std::string pdf =
            install.resolve(vb::trim(line.substr(from, line.find(",", from) - from)));
        vb::Err err;
        EXPECT_TRUE(vb::writeTextFile(err, pdf, {"%PDF-1.4"})) << pdf;
        return vb::ProcessStatus{};
    };
}

} // namespace reportstest
