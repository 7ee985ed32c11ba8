#pragma once
// An address book started on company 000 over the headless host, with masters written straight
// into their archive and name index.

#include "common/report/print_file.h"
#include "common/reportprogram/address_book.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

template <class P> class AddressBookTest : public ambtest::ArchivesTest
{
protected:
    void startProgram() { ambtest::startModule(program, host, install()); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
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
        std::vector<std::string> out;
        const auto lines = installation().readText(amb::report::printFilePath(install()));
        for (size_t i = 1; i + 10 < lines.size() + 1; i += 11)
            if (!vb::trim(lines[i + 7]).empty())
                out.push_back(vb::trim(lines[i + 7]));
        return out;
    }
    // The PDF button with the PDF program stood in for: the command lines it was started with.
    std::vector<std::string> makePdf()
    {
        std::vector<std::string> started;
        program->runProgram = [&](const std::string& line) {
            started.push_back(line);
            return vb::ProcessStatus{};
        };
        host.setAutoAcknowledge(true);
        window().bottone[1].click();
        return started;
    }
    virtual amb::reportprogram::AddressBookWindow& window() = 0;

    ambtest::HeadlessHost host;
    std::unique_ptr<P> program;
};
