#pragma once
// A test installation with the daily takings program on company 000: VAT codes 1 and 2 and
// exemption code 1 in the code tables, the working date 15/05/2024.

#include "common/archives/code_tables.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/working_date.h"
#include "sales/ambcor/ambcor.h"
#include "sales/ambcor/program.h"

#include <gtest/gtest.h>

#include <memory>

class TakingsProgram : public ambtest::ArchivesTest
{
public:
    void SetUp() override
    {
        writeTables(
            [](amb::archives::CodeTables& t) {
                t.setVatCodeIssued(1, {"22", "", "", "", ""});
                t.setVatCodeIssued(2, {"10", "", "", "", ""});
                amb::archives::ExemptionCode e;
                e.descrizione = "Esente art. 10";
                t.setExemptionIssued(1, e);
            },
            false);
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(15, 5, 2024)));
    }
    void startProgram()
    {
        ambtest::startModule(program, host, install(), {}, ambtest::Messages::Acknowledged);
    }
    ambcor::Ambcor& window() { return program->ambcor(); }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambcor::Program> program;
};
