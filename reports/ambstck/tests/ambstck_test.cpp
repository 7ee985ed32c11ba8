// The customers' account codes check on company 000 over the headless host: customers in the
// order of their name index, one deleted and one without a name, codes the chart has, lacks,
// holds twice or leaves blank.

#include "common/records/account.h"
#include "reports/testing/pdf_stand_in.h"
#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/strings.h"
#include "reports/ambstck/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Writes a small chart and eight customers before a test starts the program with startProgram().
// Customer record numbers follow the order of the list, so ABATE is 2 and ZETA is 8.
class CustomerCodes : public ambtest::ArchivesTest
{
protected:
    void SetUp() override
    {
        ambtest::ArchivesTest::SetUp();
        // 05010002 stands here twice, once padded with blanks and once not. The first test expects
        // CONTO BIANCHI for it, the earlier of the two records, and never DOPPIO.
        const std::pair<const char*, const char*> conti[] = {
            {"05010001  ", "CONTO ABATE"}, {"05010002  ", "CONTO BIANCHI"}, {"05010002", "DOPPIO"},
            {"05010003  ", "CONTO C"},     {"05010004  ", "CONTO CARLO"},
        };
        long n = 0;
        for (const auto& [code, name] : conti) {
            amb::records::RecConto a;
            a.codice = code;
            a.descrizione = name;
            writeRecord("ambrelo.con", ++n, a);
        }
        setCount(Slot::Conti, n);
        // Record 1 has no name and record 4, BRUNO, is deleted; neither may appear in a list.
        // VERDI names a code the chart lacks and ZETA names none.
        const std::tuple<const char*, const char*, int> clienti[] = {
            {"", "05010001", 0},      {"ABATE", "05010001", 0}, {"BIANCHI", "05010002", 0},
            {"BRUNO", "05010001", 1}, {"C", "05010003", 0},     {"CARLO", "05010004", 0},
            {"VERDI", "05019999", 0}, {"ZETA", "", 0},
        };
        long k = 0;
        for (const auto& [name, code, deleted] : clienti)
            putCustomer(++k, name, [&](amb::records::RecCliente& c) {
                c.contocliente = code;
                c.eliminato = static_cast<int16_t>(deleted);
            });
    }
    void startProgram()
    {
        ambtest::startModule(program, host, install());
        ASSERT_TRUE(window().visible());
    }
    amb::codescheck::CodesCheck& window() { return program->ambstck(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    // righe() is one past the last row in use and row 0 holds the headings, so the loop runs from
    // 1 to righe() - 1.
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (int r = 1; r < window().righe(); ++r)
            out.push_back(cell(r, 0));
        return out;
    }

    // Declared before program, so it is destroyed after the program that was built on it.
    ambtest::HeadlessHost host;
    std::unique_ptr<ambstck::Program> program;
};

TEST_F(CustomerCodes, EachCustomerShowsItsCodeAndTheChartsDescriptionOrNone)
{
    startProgram();
    Rows shown;
    for (int r = 1; r < window().righe(); ++r)
        shown.push_back({cell(r, 0), cell(r, 1), cell(r, 2), cell(r, 4)});
    // The last value is column 4, the customer's record number: it jumps from 3 to 5 where deleted
    // BRUNO is left out. A code is shown as two, two and four characters, so 05010001 becomes
    // 05.01.0001 and a blank code leaves just the two points.
    const Rows expected{
        {"ABATE", "05.01.0001", "CONTO ABATE", "2"},
        {"BIANCHI", "05.01.0002", "CONTO BIANCHI", "3"},
        {"C", "05.01.0003", "CONTO C", "5"},
        {"CARLO", "05.01.0004", "CONTO CARLO", "6"},
        {"VERDI", "05.01.9999", "", "7"},
        {"ZETA", ".  .", "", "8"},
    };
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(window().elenco.rows(), 26);
    EXPECT_EQ(window().elenco.textMatrix(0, 0), "Cliente");
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}

TEST_F(CustomerCodes, TheNameRangeTakesTheNamesBetweenItsEndsByCharacterCodes)
{
    startProgram();
    // Bounds are trimmed and matched without regard to case, as " v " finding VERDI shows. The end
    // is compared as a whole name, not as a prefix: "c" keeps C but drops CARLO, which sorts after
    // it. A start beyond the end gives an empty list.
    const std::tuple<const char*, const char*, std::vector<std::string>> cases[] = {
        {"b", "c", {"BIANCHI", "C"}},
        {" v ", "", {"VERDI", "ZETA"}},
        {"", "abate", {"ABATE"}},
        {"d", "a", {}},
    };
    for (const auto& [from, to, expected] : cases) {
        window().t_inizio.setText(from);
        window().t_fine.setText(to);
        window().bottone[4].click();
        EXPECT_EQ(names(), expected) << from << " " << to;
    }
}

TEST_F(CustomerCodes, TheDescriptionSortBringsTheMissingCodesFirstAndThePrintFollowsIt)
{
    startProgram();
    window().srx[2].click();
    auto sorted = names();
    // VERDI and ZETA both have an empty description, so their order after the sort is not fixed.
    // Ordering these two by name keeps the comparison below independent of it.
    std::sort(sorted.begin(), sorted.begin() + 2);
    EXPECT_EQ(sorted,
              (std::vector<std::string>{"VERDI", "ZETA", "ABATE", "BIANCHI", "C", "CARLO"}));
    // Row 7 follows the six customers and must stay blank: the sort has left no name beyond the
    // rows in use.
    EXPECT_EQ(cell(7, 0), "");
    std::vector<std::string> started;
    // Has to be in place before the print button is clicked, since it records the started commands
    // in place of a real PDF program.
    program->runProgram = reportstest::pdfStandIn(install(), started);
    host.setAutoAcknowledge(true);
    window().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("controllocodiciclienti.pdf"), std::string::npos);
    EXPECT_NE(host.lastMessage().text.find("Il file controllocodiciclienti.pdf è stato creato"),
              std::string::npos);
    std::vector<std::string> printed;
    const auto shown = names();
    // Keeps the lines of the print file that, once trimmed, equal a name in the grid. Comparing
    // them with shown then checks both that no name is lost or doubled and that the print has the
    // sorted order.
    for (const std::string& l : installation().readText(amb::report::printFilePath(install())))
        if (!vb::trim(l).empty() &&
            std::find(shown.begin(), shown.end(), vb::trim(l)) != shown.end())
            printed.push_back(vb::trim(l));
    EXPECT_EQ(printed, shown);
    window().srx[0].click();
    EXPECT_EQ(names(),
              (std::vector<std::string>{"ABATE", "BIANCHI", "C", "CARLO", "VERDI", "ZETA"}));
}

} // namespace
