// The product card and the requirement analysis: the explosion's rows, levels, comments,
// multiplied quantities and indentation, and the card's labour and revenue rows.
#include "purchases/ambdis/ambdisa.h"
#include "purchases/ambdis/ambdisc.h"
#include "purchases/ambdis/tests/ambdis_fixture.h"

#include <cstdint>
#include <filesystem>

namespace {

// Reaches the windows as a user would, through the main window's list and buttons, so a test must
// store its sheets and call startProgram() before using either helper.
class Card : public DisProgram
{
protected:
    // Levels count from 1 and the combo's entries from 0, hence level - 1. The second combo's
    // entry 1 shows the comment lines, entry 0 hides them.
    ambdis::Ambdisc& openCard(int32_t s, int level = 1, bool comments = false)
    {
        select(s);
        form().bottone[3].click();
        auto& w = program->ambdisc();
        w.Combo1.setListIndex(level - 1);
        w.Combo2.setListIndex(comments ? 1 : 0);
        return w;
    }
    // Can be called again while the window is open, which is how one test goes through several
    // numbers of pieces. KeyPress takes the key by reference, and the handler sets it to 0 once it
    // has used Enter.
    ambdis::Ambdisa& openRequirement(int32_t s, const std::string& pieces, int level)
    {
        select(s);
        form().bottone[5].click();
        auto& w = program->ambdisa();
        w.Combo1.setListIndex(level - 1);
        w.Text1.setText(pieces);
        int enter = 13;
        w.Text1.KeyPress(enter);
        EXPECT_EQ(enter, 0) << "Enter is swallowed";
        return w;
    }
};

TEST_F(Card, SubLinesFollowTheirLineMultipliedAndIndented)
{
    // P: 3 of sub-product S, 2.5 of sub-product T, a comment, a priced line without quantity,
    // a line whose article is past the count. S: 2 of X. T: 2 of X.
    putArticles({{"P"}, {"S"}, {"T"}, {"X"}});
    // A line is given as article, quantity, price and text. Article 99 is past the count of 4, so
    // its row keeps the text and quantity but has no code or unit.
    const int32_t p = sheet(1, {{2, 3, 0, "riga S"},
                                {3, 2.5, 0, "riga T"},
                                {0, 0, 0, "solo testo"},
                                {4, 0, 7, "prezzo senza quantita"},
                                {99, 1, 0, "fuori archivio"}});
    // The first argument is the product's article, not a sheet number: S and T are articles 2 and
    // 3, and that is what links these sheets to P's lines.
    sheet(2, {{4, 2, 0, "X in S"}});
    sheet(3, {{4, 2, 0, "X in T"}});
    startProgram();

    auto& w = openCard(p, 1);
    // righe() is one past the last filled row: four rows give 5.
    EXPECT_EQ(w.righe(), 5) << "level 1 only, no comment";
    auto& g = w.elenco;
    EXPECT_EQ(vb::trim(g.textMatrix(1, 0)), "S");
    EXPECT_EQ(g.textMatrix(1, 3), "3,00");
    EXPECT_EQ(g.textMatrix(1, 7), "2");
    EXPECT_EQ(g.textMatrix(3, 3), "") << "a price without quantity shows no quantity";
    EXPECT_EQ(cells(g, 4, 4),
              (std::vector<std::string>{"", vb::padRight("fuori archivio", 40), "", "1,00"}));

    // Changing either combo refills the card by itself, with no button pressed.
    w.Combo1.setListIndex(1);
    w.Combo2.setListIndex(1);
    EXPECT_EQ(w.righe(), 8);
    // A sub-line leaves the code column empty, puts its code before the text and shows its
    // quantity in brackets, multiplied by its parent's: 3 of S with 2 of X each give (6,00), 2.5
    // of T give (5,00).
    const std::vector<std::vector<std::string>> rows{
        {vb::padRight("S", 15), vb::padRight("riga S", 40), "PZ", "3,00"},
        {"", "      X - " + vb::padRight("X in S", 40), "PZ", "(6,00)"},
        {vb::padRight("T", 15), vb::padRight("riga T", 40), "PZ", "2,50"},
        {"", "      X - " + vb::padRight("X in T", 40), "PZ", "(5,00)"},
        {"", vb::padRight("solo testo", 40), "", ""},
        {vb::padRight("X", 15), vb::padRight("prezzo senza quantita", 40), "PZ", ""},
        {"", vb::padRight("fuori archivio", 40), "", "1,00"}};
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(cells(g, static_cast<int>(i) + 1, 4), rows[i]) << i + 1;
    EXPECT_EQ(g.rows(), 28);
}

TEST_F(Card, ASheetTheFileEndsInsideShowsTheLinesItHolds)
{
    // The file ends 40 bytes into S's third line: its lines 1 and 2 are read, the third reads
    // with zeros past the end (a comment, not shown), the lines after it as empty lines.
    putArticles({{"P"}, {"S"}, {"X"}});
    const int32_t p = sheet(1, {{2, 3, 0, "riga S"}});
    const int32_t s = sheet(2, {{3, 2, 0, "X in S"}, {3, 1.5, 0, "ancora X"}});
    std::filesystem::resize_file(companyFile("ambrelo.pro"),
                                 static_cast<std::uintmax_t>(amb::archives::sheetRecord(s, 2)) *
                                         amb::records::RecProdotto::length +
                                     40);
    startProgram();

    auto& w = openCard(p, 2);
    ASSERT_EQ(w.righe(), 4);
    EXPECT_EQ(cells(w.elenco, 1, 4),
              (std::vector<std::string>{vb::padRight("S", 15), vb::padRight("riga S", 40), "PZ",
                                        "3,00"}));
    EXPECT_EQ(
        cells(w.elenco, 2, 4),
        (std::vector<std::string>{"", "      X - " + vb::padRight("X in S", 40), "PZ", "(6,00)"}));
    // 3 of S times 1.5 of X.
    EXPECT_EQ(cells(w.elenco, 3, 4),
              (std::vector<std::string>{"", "      X - " + vb::padRight("ancora X", 40), "PZ",
                                        "(4,50)"}));
}

// The chosen level is the one thing that ends this explosion, as the product's only line is the
// product itself.
TEST_F(Card, ASelfContainingProductRepeatsDownToTheLimitWithItsIndentation)
{
    putArticles({{"LOOP"}});
    const int32_t s = sheet(1, {{1, 2, 0, "se stesso"}});
    startProgram();
    auto& w = openCard(s, 5);
    ASSERT_EQ(w.righe(), 6);
    // Levels 2 to 5, found in grid rows 2 to 5; row 1 is the unindented first level. Each level
    // doubles the quantity and adds five spaces to the first indent of six, so level 5 has 21
    // spaces and 2 to the fifth, 32.
    const std::vector<std::pair<size_t, std::string>> levels{
        {6, "(4,00)"}, {11, "(8,00)"}, {16, "(16,00)"}, {21, "(32,00)"}};
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string d = w.elenco.textMatrix(static_cast<int>(i) + 2, 1);
        EXPECT_EQ(d, std::string(levels[i].first, ' ') + "LOOP - " + vb::padRight("se stesso", 40));
        EXPECT_EQ(w.elenco.textMatrix(static_cast<int>(i) + 2, 3), levels[i].second);
    }
    w.Combo1.setListIndex(2);
    EXPECT_EQ(w.righe(), 4) << "level 3 shows the product line there with nothing below";
}

TEST_F(Card, LabourAndRevenueRowsAsPercentOrFixedAmount)
{
    putArticles({{"P"}, {"A"}});
    struct Case
    {
        amb::archives::SheetParameter labour, revenue;
        std::vector<std::string> rows;
    };
    // A parameter is a percent flag and a value; one left at its defaults adds no row. Percentages
    // are written with a point and no leading zero (.5%), amounts with a comma and two decimals
    // (12,50).
    const std::vector<Case> cases{
        {{true, 12.5},
         {true, 25},
         {"Manodopera (12.5% sul costo materie prime)", "Ricavo (25% sul costo di produzione)"}},
        {{false, 12.5}, {false, 30}, {"Manodopera 12,50", "Ricavo fisso 30,00"}},
        {{true, 0.5}, {}, {"Manodopera (.5% sul costo materie prime)"}},
        {{}, {}, {}},
    };
    std::vector<int32_t> sheets;
    for (const Case& c : cases)
        sheets.push_back(sheet(1, {{2, 1, 0, ""}}, c.labour, c.revenue));
    startProgram();
    // The card looks up sheets by number: each case is its own sheet of the same product.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Set directly, because the refill button reads the sheet number from the program. Only
        // the first case goes through the main window, to open the card; the later ones refill it
        // in place.
        program->numprodotto = sheets[i];
        if (i == 0) {
            select(sheets[0]);
            form().bottone[3].click();
        }
        auto& w = program->ambdisc();
        w.bottone[4].click();
        // Row 1 is the material line, so labour and revenue start at row 2 and righe() is 2 plus
        // their number.
        ASSERT_EQ(w.righe(), 2 + static_cast<int>(cases[i].rows.size()));
        for (size_t k = 0; k < cases[i].rows.size(); ++k) {
            EXPECT_EQ(w.elenco.textMatrix(2 + static_cast<int>(k), 1), cases[i].rows[k]);
            EXPECT_EQ(w.elenco.textMatrix(2 + static_cast<int>(k), 7), "") << "no row number";
        }
    }
}

TEST_F(Card, RequirementMultipliesByThePiecesAlongThePath)
{
    putArticles({{"P"}, {"A"}, {"S"}, {"X"}});
    const int32_t p = sheet(1, {{2, 2.5, 0, ""}, {3, 0.25, 0, ""}, {0, 0, 3, "prezzo"}});
    sheet(3, {{4, 4, 0, ""}});
    startProgram();
    struct Case
    {
        std::string pieces;
        std::vector<std::string> requirement;
    };
    // For 3 pieces: 2.5 x 3 = 7,50 of A, 0.25 x 3 = 0,75 of S, and 0.75 x 4 = (3,00) of X below S.
    // The 2,5 case shows that rounding is for display only: S needs 0.625, shown as 0,63, yet X is
    // 0.625 x 4 = (2,50), not 2,52. Text that is no number counts as no pieces.
    const std::vector<Case> cases{{"3", {"7,50", "0,75", "(3,00)", ""}},
                                  {"2", {"5,00", "0,50", "(2,00)", ""}},
                                  {"2,5", {"6,25", "0,63", "(2,50)", ""}},
                                  {"abc", {"", "", "", ""}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces);
        auto& w = openRequirement(p, c.pieces, 2);
        // With no pieces the sub-lines have quantity 0 and no price: they are comments.
        const bool none = c.requirement[0].empty();
        // The rows are A, S, X under S and the priced line; without pieces the row of X drops out.
        ASSERT_EQ(w.righe(), none ? 4 : 5);
        EXPECT_EQ(w.elenco.textMatrix(1, 3), c.requirement[0]);
        EXPECT_EQ(w.elenco.textMatrix(2, 3), c.requirement[1]);
        if (!none) {
            EXPECT_EQ(w.elenco.textMatrix(3, 3), c.requirement[2]);
        }
    }
}

TEST_F(Card, RecordsThatCannotBeReadAreToldOnceAfterTheFill)
{
    putArticles({{"P"}, {"A"}});
    const int32_t p = sheet(1, {{2, 1, 0, ""}});
    startProgram();
    auto& w = openCard(p);
    // Makes sure a row was there, so that the 1 expected at the end proves the failed refill
    // emptied the card instead of leaving old rows.
    ASSERT_EQ(w.righe(), 2);
    program->files().pro.close(); // every read of the sheets fails from now on
    host.clearMessages();
    w.bottone[4].click();
    // Exactly one message for the whole fill, and it must name the file by its full path.
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.pro")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(w.righe(), 1);
}

} // namespace
