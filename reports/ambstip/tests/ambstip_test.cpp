#include "reports/ambstip/tests/ambstip_fixture.h"

#include "platform/vb/working_date.h"
#include "reports/testing/pdf_stand_in.h"
#include "reports/testing/printed_rows.h"

#include <algorithm>
#include <fstream>

namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST_F(ChartListTest, TheOutlineByGroupShowsEachLevelOverTheAccountsFile)
{
    startProgram();
    struct Case
    {
        int livello;
        bool escludi;
        Rows expected;
    };
    const Case cases[] = {
        {0,
         false,
         {{"01 ATTIVITA", "", "", ""}, {"05 CLIENTI", "", "", ""}, {"08 FORNITORI", "", "", ""}}},
        {1,
         false,
         {{"01 ATTIVITA", "01.01 LIQUIDITA", "", ""},
          {"", "01.02 CREDITI", "", ""},
          {"05 CLIENTI", "05.01 CLIENTI ITALIA", "", ""},
          {"08 FORNITORI", "08.01 FORNITORI ITALIA", "", ""}}},
        // The exclusion changes nothing above the accounts' level.
        {1,
         true,
         {{"01 ATTIVITA", "01.01 LIQUIDITA", "", ""},
          {"", "01.02 CREDITI", "", ""},
          {"05 CLIENTI", "05.01 CLIENTI ITALIA", "", ""},
          {"08 FORNITORI", "08.01 FORNITORI ITALIA", "", ""}}},
        {2,
         false,
         {{"01 ATTIVITA", "01.01 LIQUIDITA", "01.01.0001", "CASSA"},
          {"", "", "01.01.0002", "BANCA"},
          {"", "01.02 CREDITI", "01.02.0001", "CREDITI VARI"},
          {"05 CLIENTI", "05.01 CLIENTI ITALIA", "05.01.0001", "ROSSI"},
          {"", "", "05.01.0002", "ABATE"},
          {"08 FORNITORI", "08.01 FORNITORI ITALIA", "08.01.0001", "VERDI"}}},
        {2,
         true,
         {{"01 ATTIVITA", "01.01 LIQUIDITA", "01.01.0001", "CASSA"},
          {"", "", "01.01.0002", "BANCA"},
          {"", "01.02 CREDITI", "01.02.0001", "CREDITI VARI"},
          {"05 CLIENTI", "05.01 CLIENTI ITALIA", "", ""},
          {"08 FORNITORI", "08.01 FORNITORI ITALIA", "", ""}}},
    };
    for (const Case& c : cases) {
        window().escludi.setValue(c.escludi ? 1 : 0);
        window().opz[c.livello].setValue(true);
        window().bottone[4].click();
        EXPECT_EQ(rows(), c.expected) << c.livello << " " << c.escludi;
    }
    EXPECT_EQ(window().elenco.rows(), 28);
}

// The print file of the outline at the level of accounts: its rows as the fixture has them, and
// the whole file byte for byte as worked out by hand from the rules of the file route: four text
// columns of 30, 30, 10 and 30 units, unitacolonna = 2, 60, 60, 20 and 60 mm wide from x = 5
// (texts at 6, 66, 126 and 146, separators at 65, 125 and 145); six rows from y = 27, 4 mm
// apart, every cell written, the names as their 40-character fields hold them; the frame of a
// classic page titled "Piano dei conti", the company's heading lines right-aligned at 6, 10 and
// 14, the titles at 20.
TEST_F(ChartListTest, TheOutlineAtTheLevelOfAccountsPrintsAsTheFixtureHasIt)
{
    vb::Err err;
    ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
    writeText(companyFile("ambrelo.int"), {"ROSSI SRL", "VIA ROMA 1", "MILANO"});
    startProgram();
    window().opz[2].setValue(true);
    std::vector<std::string> started;
    program->runProgram = reportstest::pdfStandIn(install(), started);
    host.setAutoAcknowledge(true);
    window().bottone[1].click();
    EXPECT_EQ(started.size(), 1u);
    std::ifstream in(std::string(AMBSTIP_TEST_DATA) + "/chart_accounts.txt");
    ASSERT_TRUE(in);
    std::string expected, line;
    while (std::getline(in, line))
        if (!line.starts_with("#"))
            expected += line + "\n";
    EXPECT_EQ(reportstest::printedRows(amb::report::printFilePath(install()), "Gruppo"), expected);
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())),
              readBytes(std::string(AMBSTIP_TEST_DATA) + "/chart_accounts.rto"));
}

TEST_F(ChartListTest, TheFlatListSortsOnCodeAndDescriptionAndLeavesOutTheParties)
{
    startProgram();
    window().opz[2].setValue(true);
    window().orga[1].setValue(true);
    EXPECT_FALSE(window().live.visible());
    EXPECT_EQ(window().srx[0].caption(), "Riordina");
    EXPECT_EQ(window().srx[2].caption(), "");
    const Rows all{{"01.01.0001", "CASSA", "ATTIVITA", "LIQUIDITA"},
                   {"01.01.0002", "BANCA", "ATTIVITA", "LIQUIDITA"},
                   {"01.02.0001", "CREDITI VARI", "ATTIVITA", "CREDITI"},
                   {"05.01.0001", "ROSSI", "CLIENTI", "CLIENTI ITALIA"},
                   {"05.01.0002", "ABATE", "CLIENTI", "CLIENTI ITALIA"},
                   {"08.01.0001", "VERDI", "FORNITORI", "FORNITORI ITALIA"}};
    EXPECT_EQ(rows(), all);
    window().srx[1].click();
    std::vector<std::string> names;
    for (int r = 1; r <= 7; ++r)
        names.push_back(cell(r, 1));
    EXPECT_EQ(names, (std::vector<std::string>{"ABATE", "BANCA", "CASSA", "CREDITI VARI", "ROSSI",
                                               "VERDI", ""}));
    // The print follows the order shown.
    std::vector<std::string> started;
    program->runProgram = reportstest::pdfStandIn(install(), started);
    host.setAutoAcknowledge(true);
    window().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("pianodeiconti.pdf"), std::string::npos);
    std::vector<std::string> printed;
    for (const std::string& l : installation().readText(amb::report::printFilePath(install())))
        if (std::find(names.begin(), names.end(), vb::trim(l)) != names.end() &&
            !vb::trim(l).empty())
            printed.push_back(vb::trim(l));
    EXPECT_EQ(printed, (std::vector<std::string>{"ABATE", "BANCA", "CASSA", "CREDITI VARI", "ROSSI",
                                                 "VERDI"}));
    window().srx[0].click();
    EXPECT_EQ(rows(), all);
    window().escludi.setValue(1);
    EXPECT_EQ(rows(), Rows(all.begin(), all.begin() + 3));
}

} // namespace
