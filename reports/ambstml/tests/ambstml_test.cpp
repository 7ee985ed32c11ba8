/*
 * Checks the four price cells of a row on their own first, through prezziListino and a table of
 * worked cases, and then the whole program over the headless host. The grid tests share the
 * articles that PriceListGrid writes before the start. They drive the window through its controls,
 * read the list back from the grid and follow the PDF button down to the print file. That file is
 * read record by record in one test and compared byte for byte in another.
 */
#include "reports/ambstml/tests/ambstml_fixture.h"
#include "reports/testing/pdf_stand_in.h"

#include "common/printing/settings.h"
#include "common/report/testing/print_expectation.h"
#include "platform/vb/working_date.h"
#include "reports/testing/printed_rows.h"

#include <algorithm>

namespace {

using amb::records::RecArticolo;

TEST(PriceListRow, TheKindGivesThePriceItsVatOrTheMarkUpOverThePurchasePrice)
{
    vb::Installation install{"/nonexistent"};
    // The two differ in config[1]: with "0" the cases below expect amounts in whole units, with
    // "1" two decimals.
    amb::printing::Settings euro(install, 0), lire(install, 0);
    euro.config[1] = "1";
    euro.config[5] = "2";
    lire.config[1] = "0";
    ambstml::TabellaIva tabiva{};
    tabiva[1] = "22";
    tabiva[2] = "20";
    tabiva[13] = "Art.15";
    struct Case
    {
        const amb::printing::Settings* st;
        int tipo;
        double prezzo1, acquisto;
        int codiceiva;
        double sconto, ricarico;
        std::array<std::string, 4> celle;
    };
    // The cells are price, VAT rate, VAT and total for kinds 0, 2 and 6, and sale price, purchase
    // price, difference and percentage for kind 7. In lire, 20 % of 10001 is 2000.2 and goes up to
    // 2.001, while an exact 2000 stays as it is. For kind 7, 10 against 3 gives 7 / 3 = 233,33 %,
    // and 2 against 3 gives -33.333..., expected as the lower -33,34.
    const Case cases[] = {
        // 12.34 less 10 %: the discount 1.23, VAT at 22 on 11.11.
        {&euro, 2, 12.34, 0, 1, 10, 0, {"11,11", "22", "2,44", "13,55"}},
        // An empty discount box leaves the price as it is.
        {&euro, 2, 12.34, 0, 1, 0, 0, {"12,34", "22", "2,71", "15,05"}},
        {&lire, 0, 10000, 0, 2, 0, 0, {"10.000", "20", "2.000", "12.000"}},
        {&lire, 0, 10001, 0, 2, 0, 0, {"10.001", "20", "2.001", "12.002"}},
        // An exemption shows its text and bears no VAT; code 0 shows no rate.
        {&euro, 0, 5, 0, 13, 0, 0, {"5,00", "Art.15", "", "5,00"}},
        {&euro, 0, 5, 0, 0, 0, 0, {"5,00", "", "", "5,00"}},
        // The purchase price raised by the mark-up.
        {&euro, 6, 0, 4, 1, 0, 25, {"5,00", "22", "1,10", "6,10"}},
        {&euro, 7, 10, 3, 1, 0, 0, {"10,00", "3,00", "7,00", "233,33"}},
        {&euro, 7, 2, 3, 1, 0, 0, {"2,00", "3,00", "-1,00", "-33,34"}},
        // No purchase price: taken as 1, the percentage clamped.
        {&euro, 7, 150, 0, 1, 0, 0, {"150,00", "1,00", "149,00", "9.999,99"}},
    };
    for (const Case& c : cases) {
        RecArticolo a;
        a.prezzo1 = c.prezzo1;
        a.prezzoacquisto = c.acquisto;
        a.codiceiva = static_cast<int16_t>(c.codiceiva);
        EXPECT_EQ(ambstml::prezziListino(*c.st, c.tipo, a, c.sconto, c.ricarico, tabiva), c.celle)
            << c.tipo << " " << c.prezzo1;
    }
}

// Articles 1 to 3 carry the categories 0, 1 and 250, and only the first two have a name in the
// categories file. Article 4 has no code and article 5 is marked deleted, so neither may take a
// row.
class PriceListGrid : public PriceListTest
{
protected:
    void SetUp() override
    {
        PriceListTest::SetUp();
        putArticle(1, "A", 0, [](RecArticolo& a) {
            a.categoria = "0";
            a.codfornitore2 = "AB12";
        });
        putArticle(2, "B", 0, [](RecArticolo& a) { a.categoria = "1"; });
        putArticle(3, "B1", 0, [](RecArticolo& a) {
            a.categoria = "250";
            a.codiceiva = 13;
        });
        putArticle(4, "", 0);
        putArticle(5, "C", 0, [](RecArticolo& a) { a.eliminato = 1; });
    }
    // Clears the filters before set applies the one under test, so that one call does not narrow
    // the next, and then refills the list with button 4. Empty codes are dropped, so a filter that
    // matches nothing gives an empty vector. The program must have been started.
    std::vector<std::string> listed(const std::function<void()>& set)
    {
        window().t_inizio.setText("");
        window().t_fine.setText("");
        window().Text[1].setText("");
        window().Text3.setText("");
        window().Combo0[0].setListIndex(0);
        set();
        window().bottone[4].click();
        std::vector<std::string> codes = column(0);
        codes.erase(std::remove(codes.begin(), codes.end(), ""), codes.end());
        return codes;
    }
};

TEST_F(PriceListGrid, TheStartListsSalePriceOneAndTheFiltersNarrowIt)
{
    startProgram();
    EXPECT_EQ(window().Combo1.listCount(), 9);
    EXPECT_EQ(window().elenco.textMatrix(0, 4), "% Iva");
    EXPECT_EQ(window().elenco.rows(), 26);
    EXPECT_EQ(column(0), (std::vector<std::string>{"A", "B", "B1"}));
    EXPECT_EQ(cell(1, 2), "Alimentari");
    EXPECT_EQ(cell(2, 2), "Bevande");
    EXPECT_EQ(cell(3, 2), "");
    EXPECT_EQ(cell(3, 4), "Art.15");
    EXPECT_EQ(cell(1, 3), "10,00");
    // 10,00 with VAT at 22 % is 12,20.
    EXPECT_EQ(cell(1, 6), "12,20");

    using V = std::vector<std::string>;
    // Both bounds are b: case is ignored, and B1 already lies past the upper bound.
    EXPECT_EQ(listed([&] { window().t_inizio.setText("b"), window().t_fine.setText("b"); }),
              V{"B"});
    EXPECT_EQ(listed([&] { window().Text[1].setText("ab"); }), V{"A"});
    // Index 0 filters nothing, so index 2 stands for category 1, that of B.
    EXPECT_EQ(listed([&] { window().Combo0[0].setListIndex(2); }), V{"B"});
    EXPECT_EQ(listed([&] { window().Text3.setText("articolo b"); }), (V{"B", "B1"}));
}

TEST_F(PriceListGrid, TheMarkUpCheckChangesTheHeadingsAndTheSortKeepsEmptyRowsBelow)
{
    startProgram();
    // Choosing the kind refills the list without button 4. The purchase price shows as 1,00, so
    // the mark-up is 10 - 1 = 9, which is 900 % of it.
    window().Combo1.setListIndex(7);
    EXPECT_EQ(window().elenco.textMatrix(0, 3), "Vendita");
    EXPECT_EQ(window().elenco.textMatrix(0, 6), "%Ricarico");
    EXPECT_EQ(cell(1, 4), "1,00");
    EXPECT_EQ(cell(1, 6), "900,00");
    window().srx[0].click();
    EXPECT_EQ(column(0)[0], "A");
    // Row 4 is the first empty row below the three articles; sorted along with them, the empty
    // codes would rise to the top.
    EXPECT_EQ(cell(4, 0), "");
}

TEST_F(PriceListGrid, ThePdfPrintsTheKindsTitleAndTheVatColumnAsShown)
{
    std::vector<std::string> lines;
    startProgram();
    // The PDF program stand-in leaves the PDF where the command names it.
    program->runProgram = reportstest::pdfStandIn(install(), lines);
    // The answer has to be queued before the click that brings up the message box.
    host.answerNext(forms::MsgResult::Ok);
    window().bottone[1].click();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(host.lastMessage().text.find("Il file listini.pdf è stato creato"),
              std::string::npos);
    EXPECT_NE(lines[0].find("listini.pdf"), std::string::npos);
    vb::Err err;
    amb::report::PrintFileReader in(err);
    ASSERT_TRUE(in.open(amb::report::printFilePath(install())));
    std::vector<std::string> texts;
    amb::report::RecStampa r;
    while (in.read(r))
        if (amb::report::kindOf(r.tipo) == amb::report::RecordKind::Text)
            texts.push_back(vb::trim(r.testo));
    err.clear(); // the end of the file
    auto has = [&](const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    };
    EXPECT_TRUE(has("Listino prezzi"));
    EXPECT_TRUE(has("Art.15"));
    EXPECT_TRUE(has("12,20"));
    // C is the deleted article. The comparison is with whole texts, so a C inside another word
    // does not count.
    EXPECT_FALSE(has("C"));
}

TEST_F(PriceListGrid, TheSalePriceListPrintsTheHandMadeRows)
{
    vb::Err err;
    // The working date is fixed before the start so that the expected bytes do not depend on the
    // day the test runs.
    ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
    // Category names short enough for their narrow column, which cuts longer ones.
    writeText(companyFile("ambrelo.tb2"), {"AL", "BE"});
    startProgram();
    // Nothing is converted: the print file is left behind for the two comparisons, which are all
    // that this test looks at.
    program->runProgram = [&](const std::string&) { return vb::ProcessStatus{}; };
    host.answerNext(forms::MsgResult::Ok);
    window().bottone[1].click();
    EXPECT_EQ(reportstest::printedRows(amb::report::printFilePath(install()), "Articolo"),
              readBytes(std::string(AMBSTML_TEST_DATA) + "/listino_vendita.txt"));
    // The whole print file, byte for byte, against the records written by hand.
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())),
              ambtest::expectedFile(AMBSTML_TEST_DATA, "listino_vendita_print.txt"));
}

} // namespace
