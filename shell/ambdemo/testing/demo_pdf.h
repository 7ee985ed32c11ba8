#pragma once
// The PDF program of a test run by the suite's own converter: a program's start of
// "ambxpdf <mode>,<print file>,<pdf>,..." converts the print file into the PDF it names, which
// is added to `made`.
//
//     program.runProgram = ambdemo::testing::pdfConverter(host, install, made);
//
// A document window then says where the PDF was written: forms::fileCreato(made.back()).

#include "pdf/ambxpdf/program/program.h"
#include "platform/forms/file_written.h"
#include "platform/vb/installation.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ambdemo::testing {

inline std::function<vb::ProcessStatus(const std::string&)>
pdfConverter(forms::Host& host, const vb::Installation& install, std::vector<std::string>& made)
{
    return [&host, &install, &made](const std::string& commandLine) {
        std::vector<std::string> parts;
        for (size_t from = 0, comma = 0; comma != std::string::npos; from = comma + 1) {
            comma = commandLine.find(',', from);
            parts.push_back(commandLine.substr(from, comma - from));
        }
        EXPECT_GE(parts.size(), 3u) << commandLine;
        if (parts.size() >= 3) {
            const std::string pdf = install.resolve(vb::trim(parts[2]));
            ambxpdf::Program converter(host, install, "***,c:\\ambdoc.rto," + pdf + ",***");
            EXPECT_EQ(converter.run(), 0) << commandLine;
            made.push_back(pdf);
        }
        return vb::ProcessStatus{};
    };
}

} // namespace ambdemo::testing
