/*
 * Gives the list's tests their data and their view of the grid. Account and entry write a record
 * and then its counter, so a test can add records before startProgram or between two fills. The
 * readers take what they return from the grid's cells, so after a change to the files a test must
 * trigger a new fill before reading again.
 */
#pragma once
// The accounting movements list started on company 000 over the headless host, with a small
// chart and journal written straight into the files.

#include "common/records/account.h"
#include "common/records/journal.h"
#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstim/ambstim.h"
#include "reports/ambstim/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class MovementsListTest : public ambtest::ArchivesTest
{
protected:
    void SetUp() override
    {
        ambtest::ArchivesTest::SetUp();
        vb::Err err;
        // The tests set no period themselves, so the 2024 rows they expect depend on this fixed
        // date.
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
    }
    void account(long n, const std::string& code, const std::string& name)
    {
        amb::records::RecConto a;
        a.codice = code;
        a.descrizione = name;
        writeRecord("ambrelo.con", n, a);
        // Taking the larger number keeps the count from shrinking: writing account 1 after account
        // 3 leaves it at 3. The 0L makes both arguments of std::max long.
        setCount(Slot::Conti, std::max(n, counter(Slot::Conti).count + 0L));
    }
    void entry(const std::string& date, const std::string& text,
               const std::vector<amb::records::RigaMovimento>& rows, int annullato = 0)
    {
        amb::records::RecMovimento e;
        e.data = date;
        e.descrizione = text;
        e.annullato = static_cast<int16_t>(annullato);
        for (size_t k = 0; k < rows.size(); ++k)
            e.setRiga(static_cast<int>(k) + 1, rows[k]);
        // Entries are numbered from 1 in the order of the calls, and the counter follows the last
        // one written.
        writeRecord("ambrelo.gio", ++entries, e);
        setCount(Slot::MovimentiContabili, entries);
    }
    void startProgram()
    {
        ambtest::startModule(program, host, install());
        ASSERT_TRUE(window().visible());
    }
    ambstim::Ambstim& window() { return program->ambstim(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    // The rows the last fill wrote, each as its seven shown cells trimmed.
    std::vector<std::vector<std::string>> rows()
    {
        std::vector<std::vector<std::string>> out;
        for (int r = 1; r < window().righe(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < 7; ++c)
                row.push_back(cell(r, c));
            out.push_back(row);
        }
        return out;
    }
    // The entry numbers the last fill listed.
    std::vector<std::string> listed()
    {
        // Further rows of an entry and the total line leave column 0 blank, so each entry counts
        // once.
        std::vector<std::string> out;
        for (const auto& row : rows())
            if (!row[0].empty())
                out.push_back(row[0]);
        return out;
    }

    // Declared before the program so that it is destroyed after it.
    ambtest::HeadlessHost host;
    std::unique_ptr<ambstim::Program> program;
    long entries = 0;
};
