/*
 * SetUp fills the company's files first and startProgram opens the program on them afterwards, so
 * a test writes its own files between the two. The window and the grid readers go through the
 * program pointer and work only once startProgram has run. Row 0 of the grid holds the headings,
 * so the readers count from 1.
 */
#pragma once
// The price lists program started on company 000 over the headless host, with articles, VAT
// codes and categories written straight into the files.

#include "common/archives/code_tables.h"
#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "reports/ambstml/ambstml.h"
#include "reports/ambstml/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class PriceListTest : public ambtest::ArchivesTest
{
protected:
    void SetUp() override
    {
        ambtest::ArchivesTest::SetUp();
        writeTables([](amb::archives::CodeTables& t) {
            amb::archives::VatCodeIssued v;
            v.iva = "22";
            t.setVatCodeIssued(1, v);
            v.iva = "10";
            t.setVatCodeIssued(2, v);
            // An article reaches exemption 1 through VAT code 13, as the grid tests show.
            amb::archives::ExemptionCode e;
            e.articolo = "Art.15";
            t.setExemptionIssued(1, e);
        });
        writeText(companyFile("ambrelo.tb2"), {"Alimentari", "Bevande"});
    }
    void startProgram()
    {
        ambtest::startModule(program, host, install());
        ASSERT_TRUE(window().visible());
    }
    ambstml::Ambstml& window() { return program->ambstml(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    std::vector<std::string> column(int c)
    {
        std::vector<std::string> out;
        for (int r = 1; r < window().righe(); ++r)
            out.push_back(cell(r, c));
        return out;
    }

    // Declared before the program so that it outlives it, members being destroyed in reverse
    // order.
    ambtest::HeadlessHost host;
    std::unique_ptr<ambstml::Program> program;
};
