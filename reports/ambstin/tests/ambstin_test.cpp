#include "reports/ambstin/tests/ambstin_fixture.h"
#include "reports/testing/pdf_stand_in.h"

#include "platform/testing/cent_amounts.h"
#include "platform/testing/failed_reads_table.h"
#include "platform/testing/outside_tools.h"
#include "reports/testing/printed_rows.h"

#include <algorithm>
#include <fstream>

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string golden(const std::string& name)
{
    std::ifstream in(std::string(AMBSTIN_TEST_DATA) + "/" + name);
    EXPECT_TRUE(in) << name;
    std::string out, line;
    while (std::getline(in, line))
        if (!line.starts_with("#"))
            out += line + "\n";
    return out;
}

// Before the period 600 and 400 received, the 400 stored after the first movement of the
// period; in the period 300 received through bank 1 from the customer ROSSI MARIO and 120 paid
// in cash; an ordinary entry and an annulled movement.
class CashList : public CashListTest
{
protected:
    void SetUp() override
    {
        CashListTest::SetUp();
        movement("20231215", "Incasso dicembre", true, 600, 2, 0);
        movement("20240110", "Incasso Rossi", true, 300, 2, 1,
                 [](amb::records::RecMovimento& e) { e.conto3 = "05010001"; });
        movement("20240120", "Pagamento affitto", false, 120, 2, 0);
        movement("20231231", "Incasso fine anno", true, 400, 2, 0);
        movement("20240115", "Giroconto", true, 70, 2, 0, [](amb::records::RecMovimento& e) {
            e.tipo = static_cast<int16_t>(amb::records::TipoMovimentoContabile::Ordinario);
        });
        const long annullato = movement("20240125", "Da annullare", false, 55, 2, 3);
        amb::records::RecMovimento e;
        e = readRecord<amb::records::RecMovimento>("ambrelo.gio", annullato);
        writeRecord("ambrelo.gio", annullato, amb::payments::eliminamovcassa(e));
    }
    // The program started with the carry-forward from 1 December 2023.
    void startFromDecember()
    {
        startProgram();
        window().text1[2].setText("01/12/2023");
        window().bottone[4].click();
    }
};

// The grid heads each column with what it shows, as the printed list does.
TEST_F(CashList, TheGridHeadsEachColumnWithWhatItShows)
{
    startProgram();
    const char* const headings[] = {
        "Data",  "Descrizione movimento", "Entrata/uscita a mezzo", "Contropartita", "Entrata",
        "Uscita"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(window().elenco.textMatrix(0, c), headings[c]) << "column " << c;
}

TEST_F(CashList, TheOpeningLineCarriesEveryEarlierMovementAndTheBalanceClosesTheList)
{
    startFromDecember();
    const Rows expected{
        {"", "Saldo iniziale", "", "", "1.000,00", "", "", ""},
        {"10/01/2024", "Incasso Rossi", "BANCA UNO", "ROSSI MARIO", "300,00", "", "", "2"},
        {"", "", "", "VENDITE", "", "", "", ""},
        {"20/01/2024", "Pagamento affitto", "Cassa contanti", "SPESE VARIE", "", "120,00", "", "3"},
        {"25/01/2024", "Movimento annullato", "Cassa contanti", "Contropartita generica", "", "",
         "", "6"},
        {"", "Totale", "", "", "1.300,00", "120,00", "", ""},
        {"", "Saldo", "", "", "1.180,00", "", "", ""},
    };
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(window().elenco.rows(), 26);

    // The opening sums side by side: the total takes them, the balance stays.
    window().sald.setValue(1);
    window().bottone[4].click();
    EXPECT_EQ(cell(1, 4), "1.000,00");
    EXPECT_EQ(cell(1, 5), "");
    EXPECT_EQ(cell(7, 1), "Saldo");
    EXPECT_EQ(cell(7, 4), "1.180,00");

    // A carry-forward start after the period start gives no opening sums.
    window().text1[2].setText("02/01/2024");
    window().bottone[4].click();
    EXPECT_EQ(cell(1, 1), "Saldo iniziale");
    EXPECT_EQ(cell(1, 4), "");
    EXPECT_EQ(cell(1, 5), "");
}

TEST_F(CashList, TheMeansAndCounterPartFiltersListTheirMovementsOnly)
{
    // Bank numbers 0 and 45 count as cash; a receipt booked on a cost counter-part.
    movement("20240201", "Banca zero", false, 10, 2, 0,
             [](amb::records::RecMovimento& e) { e.conto2 = "25010000"; });
    movement("20240202", "Banca fuori", false, 11, 2, 0,
             [](amb::records::RecMovimento& e) { e.conto2 = "25010045"; });
    movement("20240203", "Rimborso", true, 12, 2, 1,
             [](amb::records::RecMovimento& e) { e.conto1 = "52010002"; });
    movement("20240204", "Provvigione", true, 13, 45, 3);
    startProgram();
    struct Case
    {
        const char* mezzo;
        const char* contropartita;
        std::vector<std::string> listed; // the record numbers, in order
    };
    const Case cases[] = {
        {"999", "000", {"2", "3", "6", "7", "8", "9", "10"}},
        {"000", "000", {"3", "6", "7", "8"}},
        {"001", "000", {"2", "9"}},
        {"003", "000", {"10"}},
        {"999", "102", {"3", "7", "8", "9"}},
        {"999", "002", {"2"}},
        {"999", "045", {"10"}},
        {"003", "102", {}},
    };
    for (const Case& c : cases) {
        choose(window().Combo1, c.mezzo);
        choose(window().Combo2, c.contropartita);
        window().bottone[4].click();
        std::vector<std::string> listed;
        for (const auto& row : rows())
            if (!row[7].empty())
                listed.push_back(row[7]);
        EXPECT_EQ(listed, c.listed) << c.mezzo << " " << c.contropartita;
    }
    // The lists offer the banks and counter-parts the tables name, and only those.
    EXPECT_EQ(window().Combo1.listCount(), 4);
    EXPECT_EQ(window().Combo1.list(1), "001 E/C BANCA UNO");
    EXPECT_EQ(window().Combo2.list(2), "045 PROVVIGIONI");
    EXPECT_EQ(window().Combo2.list(3), "102 SPESE VARIE");
}

TEST_F(CashList, ADescriptionPrefixInAnyCaseListsOnlyWhatBeginsWithIt)
{
    movement("20240301", "  giroconto cassa", true, 75, 2, 0);
    movement("20240302", "GIROCONTO BANCA", false, 75, 2, 0);
    movement("20240303", "Nota giroconto", false, 5, 2, 0);
    startProgram();
    window().Text2.setText(" gi");
    window().bottone[4].click();
    // Equal receipts and payments: the balance shows no amount; no earlier movement begins
    // with the prefix, so the opening line has none either.
    const Rows expected{
        {"", "Saldo iniziale", "", "", "", "", "", ""},
        {"01/03/2024", "giroconto cassa", "Cassa contanti", "VENDITE", "75,00", "", "", "7"},
        {"02/03/2024", "GIROCONTO BANCA", "Cassa contanti", "SPESE VARIE", "", "75,00", "", "8"},
        {"", "Totale", "", "", "75,00", "75,00", "", ""},
        {"", "Saldo", "", "", "", "", "", ""},
    };
    EXPECT_EQ(rows(), expected);
    // Nothing passes: the totals alone, without amounts.
    window().Text2.setText("zz");
    window().bottone[4].click();
    EXPECT_EQ(rows(), (Rows{{"", "Totale", "", "", "", "", "", ""},
                            {"", "Saldo", "", "", "", "", "", ""}}));
}

TEST_F(CashList, AMovementStoredMeanwhileCountsAtTheNextFill)
{
    startFromDecember();
    movement("20240305", "Incasso nuovo", true, 20, 2, 0);
    window().bottone[4].click();
    EXPECT_EQ(cell(6, 1), "Incasso nuovo");
    EXPECT_EQ(cell(7, 1), "Totale");
    EXPECT_EQ(cell(7, 4), "1.320,00");
}

// The print file was worked out by hand from the rules of the file route (Arial widths in
// thousandths of the size, digits 556, "." and "," 278): seven columns of 8, 12, 28, 28, 28, 12
// and 12 units, unitacolonna = 200 / 128, 12, 18, 43, 43, 43, 18 and 18 mm wide from x = 5;
// seven rows from y = 27, 4 mm apart, every cell written, empty ones as empty texts; the amounts
// right-aligned 2 mm inside their column ("1.000,00" 3892 units at 9 pt: 12 mm, x = 182 - 12 -
// 2 for a receipt, 205 - 12 - 2 for a payment); the frame of a classic page titled by the bank,
// with the heading lines of the company and the column titles ("Entrata" 3224 units: 10 mm, at
// 182 - 10 - 2; "Uscita" 2778: 8 mm, at 200 - 8 - 2).
TEST_F(CashList, ThePdfIsTitledByTheBankChosenAndHoldsTheRowsOfTheGrid)
{
    writeText(companyFile("ambrelo.int"), {"ROSSI SRL", "VIA ROMA 1", "MILANO"});
    startFromDecember();
    // Chosen after the fill: the title changes, the rows do not.
    choose(window().Combo1, "001");
    std::vector<std::string> started;
    program->runProgram = reportstest::pdfStandIn(install(), started);
    host.setAutoAcknowledge(true);
    window().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("movimentidicassa.pdf"), std::string::npos);
    EXPECT_NE(host.lastMessage().text.find("Il file movimentidicassa.pdf è stato creato"),
              std::string::npos);
    const auto lines = installation().readText(amb::report::printFilePath(install()));
    auto holds = [&](const std::string& t) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return vb::trim(l) == t; });
    };
    EXPECT_TRUE(holds("E/C BANCA UNO"));
    EXPECT_TRUE(holds("Saldo iniziale"));
    EXPECT_TRUE(holds("Pagamento affitto"));
    EXPECT_TRUE(holds("1.180,00"));
    EXPECT_EQ(reportstest::printedRows(amb::report::printFilePath(install()), "Reg."),
              golden("cash_list.txt"));
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())),
              readBytes(std::string(AMBSTIN_TEST_DATA) + "/cash_list.rto"));
}

// The journal's own bytes summed outside the suite: over many movements of both sides, banks
// and counter-parts, some cancelled, "Saldo" is the opening balance plus the receipts less the
// payments from the carry-forward start to the period's end.
TEST_F(CashListTest, TheBalanceIsWhatTheJournalSumsFromTheCarryForwardStart)
{
    AMB_NEED_TOOLS("python3");
    for (int n = 0; n < 60; ++n) {
        const std::string date =
            "2023" + std::string(n % 2 ? "11" : "12") + "1" + std::to_string(n % 10);
        const std::string inPeriod =
            "20240" + std::to_string(1 + n % 9) + "2" + std::to_string(n % 8);
        movement(n % 3 ? inPeriod : date, "Movimento " + std::to_string(n), n % 4 != 1,
                 10.25 * (n + 1), 1 + n % 3, n % 5);
        if (n % 7 == 3) {
            auto e = readRecord<amb::records::RecMovimento>("ambrelo.gio", entries);
            writeRecord("ambrelo.gio", entries, amb::payments::eliminamovcassa(e));
        }
    }
    startProgram();
    window().text1[2].setText("01/12/2023");
    window().bottone[4].click();
    const auto sums = ambtest::runCommand("python3 '" AMB_CASH_BALANCE "' '" +
                                          companyFile("ambrelo.gio") + "' 20231201 20241231");
    ASSERT_EQ(sums.status, 0);
    ASSERT_EQ(sums.lines.size(), 1u);
    const int r = window().righe() - 1;
    ASSERT_EQ(cell(r, 1), "Saldo");
    const std::string shown = cell(r, 4).empty() ? "-" + cell(r, 5) : cell(r, 4);
    EXPECT_EQ(shown, sums.lines[0]);
}

// Receipts and payments that balance in amounts with cents, before the period (10,10 + 20,20
// received, 30,30 paid) and in it (a hundred random receipts, then one payment of their total
// counted in whole cents): neither the opening line nor "Saldo" shows an amount.
TEST_F(CashListTest, BalancedAmountsWithCentsLeaveNoBalanceToShow)
{
    movement("20231210", "Incasso", true, 10.10, 2, 0);
    movement("20231211", "Incasso", true, 20.20, 2, 0);
    movement("20231212", "Pagamento", false, 30.30, 2, 0);
    const ambtest::CentAmounts hundred = ambtest::randomCentAmounts(100);
    for (double v : hundred.amounts)
        movement("20240110", "Incasso", true, v, 2, 0);
    movement("20240120", "Pagamento", false, hundred.total, 2, 0);
    startProgram();
    window().text1[2].setText("01/12/2023");
    window().bottone[4].click();
    const Rows r = rows();
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r.front(), (std::vector<std::string>{"", "Saldo iniziale", "", "", "", "", "", ""}));
    EXPECT_EQ(r.back(), (std::vector<std::string>{"", "Saldo", "", "", "", "", "", ""}));
}

// An account of the chart the list cannot read is said once naming the chart and no row is
// listed (no movement without its account, no totals); readable again, the same fill lists it.
TEST_F(CashList, AnAccountThatCannotBeReadIsSaidAndNothingIsListed)
{
    startFromDecember();
    const ambtest::ArchiveCase cases[] = {
        {"the chart", "ambrelo.con", program->files().con.file()}};
    host.setAutoAcknowledge(true);
    ambtest::eachFailedRead(
        host, cases, [&](const char* f) { return companyFile(f); }, {},
        [&] {
            window().bottone[4].click();
            EXPECT_EQ(rows(), Rows{});
            for (int c = 0; c < 8; ++c)
                EXPECT_EQ(cell(1, c), "") << c;
        });
    host.setAutoAcknowledge(false);
    host.clearMessages();
    window().bottone[4].click();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(cell(2, 3), "ROSSI MARIO");
    EXPECT_EQ(cell(7, 1), "Saldo");
}

} // namespace
