/*
 * Writes a small chart to the archives and starts the listing on it, so that tests can click its
 * options and compare the grid as text. SetUp only stores data; a test calls startProgram itself
 * and may change the archives before that. window(), cell() and rows() need a started program.
 */
#pragma once
// The chart listing started on company 000 over the headless host: three groups with their
// ledgers and six accounts, customers under 05.01 and suppliers under 08.01, and a group
// named without accounts.

#include "common/archives/code_tables.h"
#include "common/records/account.h"
#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "reports/ambstip/ambstip.h"
#include "reports/ambstip/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ChartListTest : public ambtest::ArchivesTest
{
protected:
    void SetUp() override
    {
        ambtest::ArchivesTest::SetUp();
        // These must be stored before the program starts, since the window turns them into its
        // exclusion numbers then.
        writeTables([](amb::archives::CodeTables& t) {
            t.setDefaultAccount(amb::archives::DefaultAccount::MastroClienti, "0501");
            t.setDefaultAccount(amb::archives::DefaultAccount::MastroFornitori, "0801");
        });
        // Stored in code order, with ROSSI before ABATE so that sorting by description visibly
        // changes the rows.
        const std::pair<const char*, const char*> conti[] = {
            {"01010001  ", "CASSA"}, {"01010002  ", "BANCA"}, {"01020001  ", "CREDITI VARI"},
            {"05010001  ", "ROSSI"}, {"05010002  ", "ABATE"}, {"08010001  ", "VERDI"},
        };
        long n = 0;
        for (const auto& [code, name] : conti) {
            amb::records::RecConto a;
            a.codice = code;
            a.descrizione = name;
            writeRecord("ambrelo.con", ++n, a);
        }
        // The fill scans only as far as this counter, so accounts written without raising it would
        // not be listed.
        setCount(Slot::Conti, n);
        // Keys follow the numbering the listing reads: a group at its own number, a ledger at
        // group * 99 + ledger, so 01.01 is at 100 and 08.01 at 793. VUOTO never shows, because
        // headings come only from accounts.
        const std::pair<long, const char*> nomi[] = {
            {1, "ATTIVITA"},         {1 * 99 + 1, "LIQUIDITA"},
            {1 * 99 + 2, "CREDITI"}, {3, "VUOTO"},
            {5, "CLIENTI"},          {5 * 99 + 1, "CLIENTI ITALIA"},
            {8, "FORNITORI"},        {8 * 99 + 1, "FORNITORI ITALIA"},
        };
        for (const auto& [at, name] : nomi) {
            amb::records::RecMastro m;
            m.nome = name;
            writeRecord("ambrelo.mas", at, m);
        }
    }
    void startProgram()
    {
        ambtest::startModule(program, host, install());
        ASSERT_TRUE(window().visible());
    }
    ambstip::Ambstip& window() { return program->ambstip(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    // The rows the last fill wrote, each as its four shown cells trimmed.
    std::vector<std::vector<std::string>> rows()
    {
        std::vector<std::vector<std::string>> out;
        // Row 0 holds the headings, so the listed rows start at 1.
        for (int r = 1; r < window().righe(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < 4; ++c)
                row.push_back(cell(r, c));
            out.push_back(row);
        }
        return out;
    }

    // Declared before program so that it is destroyed after it; the program is started on this
    // host.
    ambtest::HeadlessHost host;
    std::unique_ptr<ambstip::Program> program;
};
