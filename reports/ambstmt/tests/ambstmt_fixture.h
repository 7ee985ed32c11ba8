#pragma once
// The sales statistics, or the purchase statistics, started on company 000 over the headless
// host, with articles written straight into the files.

#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "reports/ambstmt/ambstmt.h"
#include "reports/ambstmt/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The program as the launch line starts it, on one statistics.
template <ambstmt::Statistica S> struct StatisticsProgram : ambstmt::Program
{
    StatisticsProgram(forms::Host& host, vb::Installation install, std::string arguments)
        : Program(host, std::move(install), std::move(arguments), S)
    {
    }
};

class StatisticsTest : public ambtest::ArchivesTest
{
protected:
    // The one program of the test, the one before ended.
    void startProgram(ambstmt::Statistica s)
    {
        program = nullptr;
        vendite.reset();
        acquisti.reset();
        if (s == ambstmt::Statistica::Vendite)
            ambtest::startModule(vendite, host, install());
        else
            ambtest::startModule(acquisti, host, install());
        program = s == ambstmt::Statistica::Vendite ? static_cast<ambstmt::Program*>(vendite.get())
                                                    : acquisti.get();
        ASSERT_TRUE(window().visible());
    }
    ambstmt::Ambstmt& window() { return program->ambstmt(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    // The codes listed, then the total row's value.
    std::vector<std::string> listed()
    {
        std::vector<std::string> out;
        for (int r = 1; r < window().righe() - 1; ++r)
            out.push_back(cell(r, 0));
        out.push_back(cell(window().righe() - 1, 1) + " " + cell(window().righe() - 1, 4));
        return out;
    }

    ambtest::HeadlessHost host;
    std::unique_ptr<StatisticsProgram<ambstmt::Statistica::Vendite>> vendite;
    std::unique_ptr<StatisticsProgram<ambstmt::Statistica::Acquisti>> acquisti;
    ambstmt::Program* program = nullptr;
};
