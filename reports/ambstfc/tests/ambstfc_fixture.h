#pragma once
// The supplier list started on company 000 over the headless host, with suppliers written
// straight into the archive and its name index.

#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "reports/ambstfc/ambstfc.h"
#include "reports/ambstfc/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class SupplierListTest : public ambtest::ArchivesTest
{
protected:
    void startProgram() { ambtest::startModule(program, host, install()); }
    ambstfc::Ambstfc& window() { return program->ambstfc(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (int r = 1; r < window().righe(); ++r)
            out.push_back(cell(r, 0));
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

    ambtest::HeadlessHost host;
    std::unique_ptr<ambstfc::Program> program;
};
