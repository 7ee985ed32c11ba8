#include "reports/ambstim/tests/ambstim_fixture.h"
#include "reports/testing/pdf_stand_in.h"

#include "platform/testing/failed_reads_table.h"

#include <algorithm>

namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(AmountFilter, ACommaOrAPointReadsAsTheDecimalSeparator)
{
    const std::pair<const char*, double> cases[] = {
        {"150,50", 150.50}, {" 1.500,50 ", 1500.50}, {"150.50", 150.50}, {"150", 150}, {"", 0},
        {"abc", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(ambstim::importoFiltro(text), value) << text;
}

// An entry before the year, a sale of three rows on 1 January, an entry unbalanced by less
// than half a cent and one by a cent, a payment with an amount on a row without account, a
// cancelled entry and one on 31 December whose first row has no account.
class MovementsList : public MovementsListTest
{
protected:
    void SetUp() override
    {
        MovementsListTest::SetUp();
        account(1, "05010001  ", "CLIENTI ROSSI");
        account(2, "40010001  ", "RICAVI");
        account(3, "60010001  ", "ACQUISTI");
        entry("20231231", "Anno prima", {{0, "05010001", 10}, {1, "40010001", 10}});
        entry("20240101", "Vendita Rossi",
              {{0, "05010001", 122}, {1, "40010001", 100}, {1, "18010001", 22}});
        entry("20240215", "Zoppa", {{0, "60010001", 100.004}, {1, "05010001", 100}});
        entry("20240216", "Zoppa vera", {{0, "60010001", 100.01}, {1, "05010001", 100}});
        entry("20240301", "Pagamento",
              {{1, "05010001", 150.50}, {0, "60010001", 150.50}, {0, "", 7}});
        entry("20240302", "Movimento annullato", {}, 1);
        entry("20241231", "Fine anno", {{0, "", 150}, {1, "60010001", 150}});
    }
};

// The grid heads each column with what it shows, as the printed list does.
TEST_F(MovementsList, TheGridHeadsEachColumnWithWhatItShows)
{
    startProgram();
    const char* const headings[] = {
        "Registr", "Data", "Descrizione movimento", "Conto", "Descrizione conto", "Dare", "Avere"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(window().elenco.textMatrix(0, c), headings[c]) << "column " << c;
}

TEST_F(MovementsList, EachRowWithAnAccountTakesALineAndTheTotalsAddWhatIsShown)
{
    startProgram();
    const Rows expected{
        {"2", "01/01/2024", "Vendita Rossi", "05.01.0001", "", "122,00", ""},
        {"", "", "", "40.01.0001", "", "", "100,00"},
        {"", "", "", "18.01.0001", "", "", "22,00"},
        {"3", "15/02/2024", "Zoppa", "60.01.0001", "", "100,00", ""},
        {"", "", "", "05.01.0001", "", "", "100,00"},
        {"4", "16/02/2024", "Zoppa vera", "60.01.0001", "", "100,01", ""},
        {"", "", "", "05.01.0001", "", "", "100,00"},
        {"5", "01/03/2024", "Pagamento", "05.01.0001", "", "", "150,50"},
        {"", "", "", "60.01.0001", "", "150,50", ""},
        {"6", "02/03/2024", "Movimento annullato", "", "", "", ""},
        {"7", "31/12/2024", "Fine anno", ".  .", "", "150,00", ""},
        {"", "", "", "60.01.0001", "", "", "150,00"},
        {"", "", "Totale", "", "", "622,51", "622,50"},
    };
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(window().elenco.rows(), 26);
    // The descriptions: an account the chart lacks shows none, never the one before it.
    window().vis.setValue(1);
    EXPECT_EQ(cell(1, 4), "CLIENTI ROSSI");
    EXPECT_EQ(cell(2, 4), "RICAVI");
    EXPECT_EQ(cell(3, 4), "");
    EXPECT_EQ(cell(4, 4), "ACQUISTI");
}

TEST_F(MovementsList, TheFiltersListTheEntriesTheyMatch)
{
    startProgram();
    struct Case
    {
        int zop;
        const char* prefisso;
        const char* importo;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {1, "", "", {"4", "7"}},    {0, "", "150", {"7"}},
        {0, "", "150,50", {"5"}},   {0, "", "150.50", {"5"}},
        {0, "", "7", {"5"}},        {0, "", "0", {"2", "3", "4", "5", "6", "7"}},
        {0, " zo", "", {"3", "4"}}, {0, "oppa", "", {}},
        {1, "zo", "", {"4"}},
    };
    for (const Case& c : cases) {
        window().Text2.setText(c.prefisso);
        window().Text3.setText(c.importo);
        window().zop.setValue(c.zop);
        window().bottone[4].click();
        EXPECT_EQ(listed(), c.listed) << c.zop << " '" << c.prefisso << "' " << c.importo;
    }
}

TEST_F(MovementsList, AnEntryStoredMeanwhileIsListedAtTheNextFill)
{
    startProgram();
    entry("20240601", "Nuova", {{0, "60010001", 5}, {1, "05010001", 5}});
    window().bottone[4].click();
    EXPECT_EQ(listed().back(), "8");
}

TEST_F(MovementsList, ThePdfHoldsTheListAndItsTotals)
{
    startProgram();
    std::vector<std::string> started;
    program->runProgram = reportstest::pdfStandIn(install(), started);
    host.setAutoAcknowledge(true);
    window().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("movimenticontabili.pdf"), std::string::npos);
    EXPECT_NE(host.lastMessage().text.find("Il file movimenticontabili.pdf è stato creato"),
              std::string::npos);
    const auto lines = installation().readText(amb::report::printFilePath(install()));
    auto holds = [&](const std::string& t) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return vb::trim(l) == t; });
    };
    EXPECT_TRUE(holds("Elenco movimenti contabili"));
    EXPECT_TRUE(holds("Zoppa vera"));
    EXPECT_TRUE(holds("622,51"));
    EXPECT_FALSE(holds("Anno prima"));
}

// With the descriptions shown, an account the list cannot read is said once naming the chart
// and no entry is listed (none without its account's name, no totals); readable again, the
// same fill lists them with their names.
TEST_F(MovementsList, AnAccountThatCannotBeReadIsSaidAndNothingIsListed)
{
    startProgram();
    window().vis.setValue(1);
    const ambtest::ArchiveCase cases[] = {
        {"the chart", "ambrelo.con", program->files().con.file()}};
    host.setAutoAcknowledge(true);
    ambtest::eachFailedRead(
        host, cases, [&](const char* f) { return companyFile(f); }, {},
        [&] {
            window().bottone[4].click();
            EXPECT_EQ(rows(), Rows{});
            for (int c = 0; c < 7; ++c)
                EXPECT_EQ(cell(1, c), "") << c;
        });
    host.setAutoAcknowledge(false);
    host.clearMessages();
    window().bottone[4].click();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(cell(1, 2), "Vendita Rossi");
    EXPECT_EQ(cell(1, 4), "CLIENTI ROSSI");
    EXPECT_EQ(cell(2, 4), "RICAVI");
}

} // namespace
