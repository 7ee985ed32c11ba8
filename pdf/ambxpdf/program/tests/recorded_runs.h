#pragma once
// A stand-in for a program's runs of other programs in its tests: each command line is
// recorded in `started` and the run succeeds; a run of the PDF program leaves a file at the
// PDF path of its command line, as the real one would.
//
//     program->runProgram = ambxpdf::test::recordedRuns(installation(), started);

#include "pdf/ambxpdf/program/comandopdf.h"
#include "platform/testing/fixture.h"
#include "platform/vb/process.h"

#include <string>
#include <vector>

namespace ambxpdf::test {

inline auto recordedRuns(ambtest::TestInstallation& installation, std::vector<std::string>& started)
{
    return [&installation, &started](const std::string& line) {
        started.push_back(line);
        const auto fields = ambxpdf::splitComandoPdf(vb::splitCommandLine(line).arguments);
        if (fields.complete)
            installation.writeBytes(installation.install().resolve(fields.pdfPath), "%PDF-1.4\n");
        return vb::ProcessStatus{};
    };
}

} // namespace ambxpdf::test
