// The article cards over the headless host, with articles and movements written straight into
// the files.
#include "common/records/movement.h"
#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstms/ambstms.h"
#include "reports/ambstms/program.h"
#include "reports/testing/printed_rows.h"

#include "reports/testing/fake_pdf_program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

using amb::records::RecArticolo;
using amb::records::RecMovMag;
using Rows = std::vector<std::string>;

// Lines starting with # are notes and are dropped. A missing file fails the test but still returns
// an empty text.
std::string golden(const std::string& name)
{
    std::ifstream in(std::string(AMBSTMS_TEST_DATA) + "/" + name);
    EXPECT_TRUE(in) << name;
    std::string out, line;
    while (std::getline(in, line))
        if (!line.starts_with("#"))
            out += line + "\n";
    return out;
}

// Shared helpers for tests that write movements, start the program and read the grid. Articles and
// movements must be stored before the cards are computed.
class ArticleCardsTest : public ambtest::ArchivesTest
{
protected:
    // tipo 0 loads and 1 issues. origine is stored in progressivi, where 99 marks goods on
    // deposit.
    long movement(const std::string& data, int articolo, int tipo, double quantita,
                  const std::string& descrizione, int annullato = 0, int origine = 0)
    {
        RecMovMag m;
        m.data = data;
        m.descrizione = descrizione;
        m.articolo = static_cast<int16_t>(articolo);
        m.tipo = static_cast<int16_t>(tipo);
        m.quantita = quantita;
        m.annullato = static_cast<int16_t>(annullato);
        m.progressivi = static_cast<int16_t>(origine);
        return putMovement(m);
    }
    void startProgram()
    {
        // host is declared before program and so outlives it, as members are destroyed in reverse
        // order.
        ambtest::startModule(program, host, install());
        ASSERT_TRUE(window().visible());
    }
    // The cards of January 2024 carried from `riporto`.
    void compute(const std::string& riporto = "01/12/2023")
    {
        window().text1[0].setText("01/01/2024");
        window().text1[1].setText("31/01/2024");
        window().text1[2].setText(riporto);
        window().bottone[4].click();
    }
    ambstms::Ambstms& window() { return program->ambstms(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    // One text per filled row, with columns 0 to 5 joined by bars. The article's number in column
    // 6 is left out.
    Rows rows()
    {
        Rows out;
        for (int r = 1; r < window().righe(); ++r) {
            std::string line;
            for (int c = 0; c <= 5; ++c)
                line += (c ? " | " : "") + cell(r, c);
            out.push_back(line);
        }
        return out;
    }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambstms::Program> program;
};

// A1: a load carried from December, two movements of January, a cancelled issue, a load of
// December stored after January's; one after the period. B2: one movement. C3: movements
// only before the period.
class ArticleCards : public ArticleCardsTest
{
protected:
    // Movements are numbered from 1 in the order stored here, and the cards show these numbers:
    // the load of 10 January is 2, the issue of 20 January is 3 and the load of B2 is 6. Moving or
    // inserting a line changes the expected rows.
    void SetUp() override
    {
        ArticleCardsTest::SetUp();
        putArticle(1, "A1", 0);
        putArticle(2, "B2", 0);
        putArticle(3, "C3", 0);
        movement("20231231", 1, 0, 10, "Riporto dicembre");
        movement("20240110", 1, 0, 5, "Carico");
        movement("20240120", 1, 1, 4, "Scarico");
        movement("20240125", 1, 1, 9, "Annullato", 1);
        movement("20231215", 1, 0, 2, "Dicembre registrato dopo");
        movement("20240115", 2, 0, 1.5, "Carico B");
        movement("20240201", 1, 0, 8, "Febbraio");
        movement("20231130", 1, 0, 100, "Prima del riporto");
        movement("20231210", 3, 0, 3, "Solo prima");
    }
};

TEST_F(ArticleCards, EachCardCarriesEveryMovementFromItsStartWhereverItIsStored)
{
    startProgram();
    EXPECT_EQ(window().righe(), 1) << "nothing before the first press";
    compute();
    // A1 opens with 10 + 2 = 12 from December; the 100 of 30 November lies before the
    // carry-forward start. The load of 5 makes 17 to carry, against 4 issued: the cancelled 9 and
    // the 8 of February are left out. C3 has nothing in January and gets no card. An empty row
    // follows each card.
    EXPECT_EQ(rows(),
              (Rows{"A1 Articolo A1 |  |  | Riporto iniziale | 12,00 | ",
                    " | 2 | 10/01/2024 | Carico | 5,00 | ", " | 3 | 20/01/2024 | Scarico |  | 4,00",
                    " |  |  | A riportare | 17,00 | 4,00", " |  |  |  |  | ",
                    "B2 Articolo B2 |  |  | Riporto iniziale |  | ",
                    " | 6 | 15/01/2024 | Carico B | 1,50 | ", " |  |  | A riportare | 1,50 | ",
                    " |  |  |  |  | "}));
    EXPECT_EQ(window().elenco.textMatrix(1, 6), " 1");
    // The two cards fill only nine rows below the header; the rest is padding up to righeMinime.
    EXPECT_EQ(window().elenco.rows(), 28);
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
    // A carry-forward start after the period's start carries nothing.
    compute("01/01/2024");
    // With both starts on 1 January the December loads of 10 and 2 drop out, so the closing row
    // shows 5 instead of 17.
    EXPECT_EQ(cell(1, 4), "");
    EXPECT_EQ(cell(4, 4), "5,00");
}

TEST_F(ArticleCards, ThePrintFileHoldsTheCards)
{
    startProgram();
    compute();
    std::vector<std::string> started;
    program->runProgram = reportstest::fakePdfProgram(install(), started);
    // The boxes shown while printing are acknowledged by the host, as nobody is there to press a
    // button.
    host.setAutoAcknowledge(true);
    window().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("schedearticoli.pdf"), std::string::npos);
    // The printed rows are compared as a whole with a stored text, so a change of column widths or
    // wording shows up here.
    EXPECT_EQ(reportstest::printedRows(amb::report::printFilePath(install()), "Articolo"),
              golden("article_cards.txt"));
}

TEST_F(ArticleCardsTest, TheFiltersChooseTheArticlesAndTheDepositBoxTheMovements)
{
    // The supplier filter has to find this article through its second supplier code, and in spite
    // of the lower case.
    putArticle(1, "AA1", 0, [](RecArticolo& a) {
        a.categoria = "1";
        a.codfornitore2 = "xy12";
    });
    // The leading blank matters: the description filter "BUL" must not find it, as the text does
    // not begin with those letters.
    putArticle(2, "BB2", 0, [](RecArticolo& a) { a.descrizione = " Bullone"; });
    // A deleted article has movements like the others, yet no case lists it.
    putArticle(3, "CC3", 0, [](RecArticolo& a) { a.eliminato = 1; });
    putArticle(4, "DD4", 0);
    for (int a = 1; a <= 4; ++a)
        movement("20240110", a, 0, 1, "Carico");
    // The only movement of origin 99, so DD4 alone keeps a card when the deposit box is ticked.
    movement("20240111", 4, 1, 2, "Deposito", 0, 99);
    startProgram();
    struct Case
    {
        const char* da;
        const char* a;
        const char* fornitore;
        const char* descrizione;
        int categoria;
        bool deposito;
        Rows articoli;
    };
    // The category is a position in the list, not a code: 0 filters nothing and 2 selects the
    // category stored as "1".
    const Case cases[] = {
        {"", "", "", "", 0, false, {"AA1", "BB2", "DD4"}},
        {"b", "c", "", "", 0, false, {"BB2"}},
        {"", "", "XY", "", 0, false, {"AA1"}},
        {"", "", "", "BUL", 0, false, {}},
        {"", "", "", "ART", 0, false, {"AA1", "DD4"}},
        {"", "", "", "", 2, false, {"AA1"}},
        {"", "", "", "", 0, true, {"DD4"}},
    };
    // Every filter is set anew in each case, so none is left over from the case before. The window
    // keeps the deposit card of the last case for the checks after the loop.
    for (const Case& k : cases) {
        window().t_inizio.setText(k.da);
        window().t_fine.setText(k.a);
        window().Text[1].setText(k.fornitore);
        window().Text3.setText(k.descrizione);
        window().Combo0[0].setListIndex(k.categoria);
        window().cdep.setValue(k.deposito ? 1 : 0);
        compute();
        Rows articoli;
        // Only the first row of a card has text in column 0, so each article is counted once.
        for (int r = 1; r < window().righe(); ++r)
            if (!cell(r, 0).empty())
                articoli.push_back(vb::left(cell(r, 0), 3));
        EXPECT_EQ(articoli, k.articoli) << k.da << "/" << k.a << "/" << k.fornitore << "/"
                                        << k.descrizione << "/" << k.categoria;
    }
    // Only the deposit movement shows on the deposit card.
    EXPECT_EQ(cell(2, 3), "Deposito");
    // Row 3 closes the card with the 2 pieces issued; the load of 1 that is not on deposit plays
    // no part.
    EXPECT_EQ(cell(3, 5), "2,00");
}

} // namespace

namespace {

// The register's own bytes read outside the suite: over many movements of a few articles,
// some cancelled, some before the carry-forward start or after the period, each card's
// "A riportare" holds what the movements from the carry-forward start to the period's end
// loaded and issued.
TEST_F(ArticleCardsTest, AnOutsideReaderOfTheMovementsFindsEveryClosingRow)
{
    AMB_NEED_TOOLS("python3");
    for (long n = 1; n <= 5; ++n)
        putArticle(n, "A" + std::to_string(n), 0);
    // The first matching rule sets the date: multiples of 7 fall before the carry-forward start,
    // then multiples of 5 in December, multiples of 11 after the period, the rest in January.
    // Article 1 takes just the multiples of 5, so nothing of it falls in January and it has no
    // card. Days run from 10 to 28, always two digits and valid.
    for (int i = 0; i < 80; ++i) {
        const std::string data = i % 7 == 0    ? "20231125"
                                 : i % 5 == 0  ? "202312" + std::to_string(10 + i % 19)
                                 : i % 11 == 0 ? "20240205"
                                               : "202401" + std::to_string(10 + i % 19);
        // Quantities are multiples of 0.25, which binary fractions hold exactly, so the order of
        // adding cannot change a sum.
        movement(data, 1 + i % 5, i % 3 == 0 ? 1 : 0, 0.25 * (i + 1), "Movimento",
                 i % 13 == 4 ? 1 : 0);
    }
    startProgram();
    compute();
    // The script gets the period's start and end and the carry-forward start, the same dates that
    // compute sets.
    const auto out =
        ambtest::runCommand("python3 '" AMB_STOCK_CARDS "' '" + companyFile("ambrelo.mag") +
                            "' 20240101 20240131 20231201");
    ASSERT_EQ(out.status, 0);
    std::vector<std::string> expected, shown;
    for (const std::string& line : out.lines)
        if (!line.starts_with("list|"))
            expected.push_back(line);
    // Remembers the article from the first row of a card until its closing row, which does not
    // name it.
    long article = 0;
    for (int r = 1; r < window().righe(); ++r) {
        if (!cell(r, 0).empty())
            article = std::stol(window().elenco.textMatrix(r, 6));
        // The amounts lose their thousands points and the decimal comma becomes a point, so
        // "1.234,50" is compared as "1234.50".
        if (cell(r, 3) == "A riportare")
            shown.push_back(std::to_string(article) + "|" +
                            vb::replace(vb::replace(cell(r, 4), ".", ""), ",", ".") + "|" +
                            vb::replace(vb::replace(cell(r, 5), ".", ""), ",", "."));
    }
    // Compares the order as well as the amounts, and a card missing on either side fails too.
    EXPECT_EQ(shown, expected);
}

} // namespace
