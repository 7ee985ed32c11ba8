#pragma once
// The stock analysis program started on company 000 over the headless host, with articles
// written straight into the files.

#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "reports/ambstmr/ambstmr.h"
#include "reports/ambstmr/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class StockAnalysisTest : public ambtest::ArchivesTest
{
protected:
    void startProgram()
    {
        ambtest::startModule(program, host, install());
        ASSERT_TRUE(window().visible());
    }
    ambstmr::Ambstmr& window() { return program->ambstmr(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    // The codes of the filled rows.
    std::vector<std::string> listed()
    {
        std::vector<std::string> out;
        for (int r = 1; r < window().righe(); ++r)
            out.push_back(cell(r, 0));
        return out;
    }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambstmr::Program> program;
};
