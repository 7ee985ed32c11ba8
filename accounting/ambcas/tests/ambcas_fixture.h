#pragma once
// A test installation with the cash book program on company 000: statement positions 3
// (revenue) and 5 (cost), banks 1 and 2 in the code tables, the working date 15/05/2024.

#include "accounting/ambcas/ambcas.h"
#include "accounting/ambcas/program.h"
#include "common/archives/code_tables.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/working_date.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class CashBookProgram : public ambtest::ArchivesTest
{
public:
    void SetUp() override
    {
        writeTables(
            [](amb::archives::CodeTables& t) {
                t.setRevenueType(3, "Vendite al minuto");
                t.setCostType(5, {"Spese varie", "100"});
                amb::archives::Bank b;
                b.descrizione = "BANCA UNO";
                t.setBank(1, b);
                b.descrizione = "BANCA DUE";
                t.setBank(2, b);
            },
            false);
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(15, 5, 2024)));
    }
    void startProgram()
    {
        ambtest::startModule(program, host, install(), {}, ambtest::Messages::Acknowledged);
    }
    ambcas::Ambcas& window() { return program->ambcas(); }
    amb::records::RecMovimento entry(long n)
    {
        return readRecord<amb::records::RecMovimento>("ambrelo.gio", n);
    }
    // Chooses the item of a list that begins with `start`.
    static void choose(forms::ComboBox& list, const std::string& start)
    {
        for (int i = 0; i < list.listCount(); ++i)
            if (list.list(i).rfind(start, 0) == 0) {
                list.userSelect(i);
                return;
            }
        ADD_FAILURE() << "no item " << start;
    }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambcas::Program> program;
};
