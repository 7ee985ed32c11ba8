#pragma once
// A report program started on company 000 over the headless host, for the tests of the list,
// card and register programs: its main window through `Window`, the cells trimmed, a column of
// the listed rows and the texts the print file holds.
//
//     class CustomerListTest
//         : public reportstest::ProgramTest<ambstcc::Program, ambstcc::Ambstcc,
//                                           &ambstcc::Program::ambstcc> {};

#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "reports/testing/print_texts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace reportstest {

template <class P, class W, W& (P::*Window)()> class ProgramTest : public ambtest::ArchivesTest
{
protected:
    void startProgram() { ambtest::startModule(program, host, install()); }
    W& window() { return ((*program).*Window)(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    // Column `c` of the listed rows, trimmed.
    std::vector<std::string> column(int c)
    {
        std::vector<std::string> out;
        for (int r = 1; r < window().righe(); ++r)
            out.push_back(cell(r, c));
        return out;
    }
    // The texts written into the print file, in order.
    std::vector<std::string> printedTexts()
    {
        return reportstest::printedTexts(
            installation().readText(amb::report::printFilePath(install())));
    }
    // The PDF button with the PDF program stood in for: the command lines it was started with.
    std::vector<std::string> makePdf()
    {
        return reportstest::makePdf(*program, host, window().bottone[1]);
    }

    ambtest::HeadlessHost host;
    std::unique_ptr<P> program;
};

} // namespace reportstest
