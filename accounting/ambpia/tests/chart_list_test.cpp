// The chart list: groups, ledgers and accounts in their rows with the add rows, the search by
// code, and the texts the list is made of.

#include "accounting/ambpia/chart_list.h"
#include "accounting/ambpia/tests/ambpia_fixture.h"
#include "platform/testing/failing_reads.h"

#include <array>

namespace {

using ambpia::Ambpia;

TEST_F(ChartProgram, ANewCompanyListsOnlyTheAddGroupRowPaddedToTwentyRows)
{
    startProgram();
    EXPECT_EQ(cell(1, 0), "Aggiungi un nuovo gruppo");
    // "99999" marks an add row and the digits after it tell where to add; 00 stands for no group
    // yet.
    EXPECT_EQ(cell(1, 4), "9999900");
    EXPECT_EQ(window().elenco.cellForeColorAt(1, 0), forms::rgb(255, 0, 0));
    EXPECT_EQ(window().elenco.rows(), 20);
    // The header is row 0 and the add row is row 1, which makes 2; the other 18 of the 20 rows are
    // padding.
    EXPECT_EQ(window().righepiano(), 2);
    EXPECT_EQ(cell(0, 0), "Gruppo");
    EXPECT_EQ(cell(0, 3), "Descrizione conto");
    // The description column takes the width that is left once 8020 is set aside.
    EXPECT_EQ(window().elenco.colWidth(3), window().elenco.width() - 8020);
}

TEST_F(ChartProgram, GroupsLedgersAndAccountsStandInTheirRowsWithTheirAddRows)
{
    putName(2, 0, "ATTIVO CIRCOLANTE");
    putName(2, 6, "CASSA E BANCHE");
    putName(2, 7, "BANCHE");
    putName(3, 0, "RATEI");
    putName(4, 1, "SENZA GRUPPO"); // group 04 has no name: neither it nor its account is listed
    putName(2, 8, std::string("\x01\x02   ", 5)); // control characters only: a free position
    // The third account belongs to the unnamed group 04, so it reaches the index but no row of the
    // list.
    putChart({"02060001", "02060002", "04010001"});
    startProgram();

    using Row = std::array<std::string, 5>;
    // The rows that follow the header, compared trimmed. A ledger without accounts carries its add
    // text on its own row, as 02.07 does, and so does a group without ledgers, as 03 does. An
    // empty row follows each add row before the next ledger or group. In column 4, "9999902.06"
    // adds an account to ledger 02.06 and "9999902" a ledger to group 02.
    const std::vector<Row> expected{
        {"02 ATTIVO CIRCOLANTE", "02.06 CASSA E BANCHE", "02.06.0001", "CONTO 02060001", "00001"},
        {"", "", "02.06.0002", "CONTO 02060002", "00002"},
        {"", "", "", "Aggiungi un nuovo conto nel mastro 02.06", "9999902.06"},
        {},
        {"", "02.07 BANCHE", "", "Aggiungi un nuovo conto nel mastro 02.07", "9999902.07"},
        {},
        {"", "Aggiungi un nuovo mastro nel gruppo 02", "", "", "9999902"},
        {},
        {"03 RATEI", "Aggiungi un nuovo mastro nel gruppo 03", "", "", "9999903"},
        {},
        {"Aggiungi un nuovo gruppo", "", "", "", "9999900"},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(cell(static_cast<int>(i) + 1, c), expected[i][static_cast<size_t>(c)]);
    }
    // The eleven rows above and the header.
    EXPECT_EQ(window().righepiano(), 12);
    EXPECT_EQ(window().elenco.rows(), 20);
    // Labels keep the stored 40-character names; the add texts are red, the accounts are not.
    EXPECT_EQ(window().elenco.textMatrix(1, 0), "02 " + vb::padRight("ATTIVO CIRCOLANTE", 40));
    // Colour belongs to the cell, not the row: in row 9 the group's name keeps its colour while
    // the add text beside it is red.
    const forms::Color red = forms::rgb(255, 0, 0);
    for (auto [r, c] : {std::pair{3, 3}, {5, 3}, {7, 1}, {9, 1}, {11, 0}})
        EXPECT_EQ(window().elenco.cellForeColorAt(r, c), red) << r << "," << c;
    EXPECT_NE(window().elenco.cellForeColorAt(1, 3), red);
    EXPECT_NE(window().elenco.cellForeColorAt(9, 0), red);
    // The account of the unnamed group is in the index all the same.
    ASSERT_EQ(window().indiceconti().size(), 3u);
    // The index keeps the ten stored characters, so the eight-digit code ends in two blanks.
    EXPECT_EQ(window().indiceconti()[2].codice, "04010001  ");
    EXPECT_EQ(window().indiceconti()[2].record, 3);
}

// An account that cannot be read is said naming the chart's file, never listed as a blank line.
TEST_F(ChartProgram, AnAccountThatCannotBeReadIsSaidNamingTheChart)
{
    putName(2, 0, "ATTIVO CIRCOLANTE");
    putName(2, 6, "CASSA E BANCHE");
    putChart({"02060001", "02060002"});
    startProgram();
    // Both accounts are indexed before the reads start to fail, so the empty index below proves
    // that the old entries were dropped.
    ASSERT_EQ(window().indiceconti().size(), 2u);
    ambtest::failReads(program->files().con.file());
    // Only what the two calls below say is counted: one message for both, though each runs after
    // the failure.
    host.clearMessages();
    window().caricaindiceconti();
    window().caricapiano();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.con")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_TRUE(window().indiceconti().empty());
    for (int r = 1; r < window().elenco.rows(); ++r)
        EXPECT_EQ(cell(r, 2), "") << r;
    // The failure does not stay set on the archive's file once it has been said.
    EXPECT_FALSE(program->files().con.file().err());
}

TEST_F(ChartProgram, TheSearchByCodeScrollsToTheAccountOrSaysItIsNotListed)
{
    putName(2, 0, "ATTIVO CIRCOLANTE");
    putName(2, 6, "CASSA E BANCHE");
    putChart({"02060001", "02060002", "04010001"});
    startProgram();
    struct Case
    {
        std::array<const char*, 3> boxes;
        int row; // 0: not found
    };
    // Short or blank-padded boxes still make a full code: 2, 6 and 1 find 02.06.0001 in row 1. The
    // code 04.01.0001 is in the index, yet it is not found because its group has no name and so no
    // row. Empty boxes find nothing either.
    for (const Case& k : {Case{{"2", "6", "1"}, 1}, Case{{" 02", "06", "0002"}, 2},
                          Case{{"4", "1", "1"}, 0}, Case{{"", "", ""}, 0}}) {
        SCOPED_TRACE(std::string(k.boxes[0]) + "/" + k.boxes[1] + "/" + k.boxes[2]);
        // Each case must count its own messages, not those of the case before.
        host.clearMessages();
        for (int i = 0; i < 3; ++i)
            window().Text6[i].setText(k.boxes[static_cast<size_t>(i)]);
        window().bottone[ambpia::bottoneCerca].click();
        if (k.row == 0) {
            ASSERT_EQ(host.messages().size(), 1u);
            EXPECT_EQ(host.lastMessage().text, "Conto non trovato");
            EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
        } else {
            EXPECT_TRUE(host.messages().empty());
            EXPECT_EQ(window().elenco.row(), k.row);
            EXPECT_EQ(window().elenco.col(), ambpia::colonnaCodice);
            // The found row becomes the top one as well as the current one, even when it was
            // already in view.
            EXPECT_EQ(window().elenco.topRow(), k.row);
        }
    }
}

TEST_F(ChartProgram, EnterInTheSearchBoxesMovesOnAndTheLastOneSearches)
{
    // The chart is empty and the boxes stay blank, so the search cannot succeed; its message is
    // the proof that the last Enter started it.
    startProgram();
    window().Text6[0].setFocus();
    // Key 13 is Enter.
    window().Text6[0].pressKey(13);
    EXPECT_EQ(window().activeControl(), &window().Text6[1]);
    window().Text6[1].pressKey(13);
    EXPECT_EQ(window().activeControl(), &window().Text6[2]);
    window().Text6[2].pressKey(13);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text, "Conto non trovato");
}

TEST(ChartTexts, NaturesFollowTheGroupNumberAndValidCodesTheirNumericValue)
{
    // Both ends of each range: 25 and 26, 50 and 51 are the neighbours where the nature changes.
    for (auto [group, nature] : {std::pair{1, 0}, {25, 0}, {26, 1}, {50, 1}, {51, 2}, {99, 2}})
        EXPECT_EQ(ambpia::natura(group), nature) << group;
    struct Case
    {
        const char* code;
        bool valid;
    };
    // The limits of the rule: 99999999 is the highest valid code and nine digits are too many.
    // Zeros, blanks and leading letters all give the value 0, while a letter after the digits does
    // no harm. A code need not have eight digits, so "1" is valid.
    for (const Case& k :
         {Case{"02060001  ", true}, Case{"          ", false}, Case{"ABCDEFGH  ", false},
          Case{"00000000  ", false}, Case{"999999999 ", false}, Case{"99999999  ", true},
          Case{"02060001X ", true}, Case{"1         ", true}})
        EXPECT_EQ(ambpia::codicevalido(k.code), k.valid) << k.code;
    EXPECT_TRUE(ambpia::nomepresente(" A "));
    EXPECT_FALSE(ambpia::nomepresente("\t ÿ")); // ÿ is byte 255 of the code page
}

} // namespace
