#pragma once
// The PDF program stood in for, in the tests of programs printing at once: run by a program's
// PDF hand-off, it reads the print file a little after its start, as the real one does while it
// lays out its pages, and copies it into the PDF its command line names; `made` takes the PDF's
// path.
//
//     std::string made;
//     program->runProgram = ambtest::pdfStandIn(install(), made);

#include "common/report/pdf_output.h"
#include "common/report/print_file.h"
#include "platform/vb/files.h"
#include "platform/vb/installation.h"
#include "platform/vb/strings.h"

#include <chrono>
#include <string>
#include <thread>

namespace ambtest {

inline amb::report::ProgramRun pdfStandIn(const vb::Installation& install, std::string& made)
{
    return [&install, &made](const std::string& line) {
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        const auto from = line.find("ambdoc.rto,") + 11;
        made = install.resolve(vb::trim(line.substr(from, line.find(',', from) - from)));
        vb::Err err;
        const std::string bytes = vb::readFile(err, amb::report::printFilePath(install));
        if (err || !vb::writeFile(err, made, bytes))
            err.dismiss("no PDF made: the check that follows finds it missing or wrong");
        return vb::ProcessStatus{};
    };
}

} // namespace ambtest
