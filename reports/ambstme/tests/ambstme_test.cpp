// The article labels over the headless host: the field texts of an article, the copies column
// and the print of the chosen labels.
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/strings.h"
#include "reports/ambstme/ambstme.h"
#include "reports/ambstme/program.h"
#include "reports/testing/article_variant_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>

namespace {

using amb::records::RecArticolo;

// A test calls startProgram itself, after putting its articles into the archives: the window fills
// its list as it starts, so an article put later would not be in it.
class ArticleLabelsTest : public ambtest::ArchivesTest
{
protected:
    void startProgram()
    {
        ambtest::startModule(program, host, install());
        ASSERT_TRUE(window().visible());
    }
    ambstme::Ambstme& window() { return program->ambstme(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }

    ambtest::HeadlessHost host;
    // Declared after host and therefore destroyed before it, while the host it runs on still
    // exists.
    std::unique_ptr<ambstme::Program> program;
};

TEST_F(ArticleLabelsTest, ThePricesWithVatAndTheVatTextOfALabel)
{
    amb::printing::Settings st(install(), 0);
    st.caricaconfig();
    amb::labels::VatTexts iva{};
    iva[1] = "22";
    iva[2] = "10";
    iva[13] = "Esente art. 10";
    // The path does not exist, so the layout can't depend on a label file of the installation.
    const amb::layouts::LabelLayout layout = amb::layouts::readLabelFile("/nonexistent", 3).layout;
    struct Case
    {
        const char* decimali;
        int codiceiva;
        double prezzo;
        const char* ivato;
        const char* testoiva;
    };
    // 10 at 22% gives 12,20; 10.005 at 10% gives 11.0055, shown as 11,006 with three decimals.
    // Code 13 carries an exemption text, so the price with VAT stays blank and the text is printed
    // as it is. Code 0 has no rate set here: the price is unchanged and no figure stands before
    // the percent sign.
    const Case cases[] = {{"2", 1, 10, "12,20", "Aliquota iva 22%"},
                          {"3", 2, 10.005, "11,006", "Aliquota iva 10%"},
                          {"2", 13, 10, "", "Esente art. 10"},
                          {"2", 0, 10, "10,00", "Aliquota iva %"}};
    for (const Case& c : cases) {
        // The number of decimals is read from the settings at each call, so one settings object
        // serves all the cases.
        st.config[5] = c.decimali;
        RecArticolo a;
        a.codice = "A1";
        a.codiceiva = static_cast<int16_t>(c.codiceiva);
        a.prezzo1 = c.prezzo;
        const std::vector<std::string> f = amb::labels::campiArticolo(st, a, iva, "", layout);
        ASSERT_EQ(f.size(), 18u);
        EXPECT_EQ(f[7], c.ivato) << c.codiceiva << " " << c.prezzo;
        EXPECT_EQ(f[12], c.testoiva) << c.codiceiva;
        EXPECT_EQ(f[13], "Euro");
    }
}

TEST_F(ArticleLabelsTest, TheCopiesColumnByClickFromStockAndForAll)
{
    putArticle(1, "A1", 12.7);
    putArticle(2, "B2", -1);
    putArticle(3, "C3", 3, [](RecArticolo& a) { a.eliminato = 1; });
    startProgram();
    ambstme::Ambstme& w = window();
    reportstest::expectArticleVariant(w, amb::reportprogram::ProgrammaArticoli::Etichette);
    // righe() counts the heading row too: A1 and B2 make 3, and C3 is left out because its
    // eliminato is 1.
    EXPECT_EQ(w.righe(), 3);
    EXPECT_EQ(cell(1, 5), "1");
    // The grid is padded to 26 rows, so the rows from righe() on are fillers that must never
    // receive copies.
    EXPECT_EQ(w.elenco.rows(), 26);
    w.Text1[0].setText("2");
    std::vector<std::string> seen;
    for (int k = 0; k < 3; ++k) {
        w.elenco.userClickCell(1, 1);
        seen.push_back(cell(1, 5));
    }
    // The row starts at 1 copy. The first click gives it the 2 of the box, the second finds it at
    // 2 and sets 0, the third brings back 2.
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "0", "2"}));
    w.elenco.userClickCell(5, 1);
    EXPECT_EQ(cell(5, 5), "") << "a filler row stays empty";
    w.bottone[1].click();
    // Copies from stock are whole and not negative: 12.7 gives 12, and -1 gives 0.
    EXPECT_EQ(cell(1, 5), "12");
    EXPECT_EQ(cell(2, 5), "0");
    // Button 6 gives the articles the number in the box, still 2, and button 5 sets them to 0; row
    // 3, a filler, stays blank through both.
    w.bottone[6].click();
    EXPECT_EQ(cell(2, 5), "2");
    w.bottone[5].click();
    EXPECT_EQ(cell(1, 5), "0");
    EXPECT_EQ(cell(3, 5), "");
    EXPECT_EQ(ambtest::layoutFaults(w), std::vector<std::string>{});
}

TEST_F(ArticleLabelsTest, ThePrintPutsEachChosenArticleAsManyTimesAsItsCopiesFromTheStart)
{
    putArticle(1, "A1", 0);
    putArticle(2, "B2", 0);
    startProgram();
    ambstme::Ambstme& w = window();
    // Starting gave both articles one copy. A1 now gets two and B2 none, so the sheet must hold
    // exactly two codes.
    w.elenco.setTextMatrix(1, 5, "2");
    w.elenco.setTextMatrix(2, 5, "0");
    w.Text1[1].setText("5");
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    w.bottone[2].click();
    ASSERT_EQ(host.printJobs().size(), 1u);
    std::vector<std::pair<std::string, double>> codes;
    for (const forms::PrintOp& op : host.printJobs()[0].pages[0].ops)
        if (const auto* t = std::get_if<forms::TextOp>(&op); t && vb::trim(t->text) == "A1")
            codes.emplace_back(t->text, t->x);
    // Positions 5 and 6: the second and third column of the second row.
    ASSERT_EQ(codes.size(), 2u);
    // Columns are 70 mm apart and the code stands 5 mm inside its label: 70 + 5 = 75 mm and 140 +
    // 5 = 145 mm, turned into twips at 1440 to the inch of 25.4 mm.
    EXPECT_NEAR(codes[0].second, 75 * 1440 / 25.4, 1e-6);
    EXPECT_NEAR(codes[1].second, 145 * 1440 / 25.4, 1e-6);
    // Anything but Yes prints nothing.
    host.answerNext(forms::MsgResult::No, "Iniziare la stampa?");
    w.bottone[2].click();
    EXPECT_EQ(host.printJobs().size(), 1u);
}

TEST_F(ArticleLabelsTest, APageThePrinterRefusesIsToldNamingThePrinter)
{
    putArticle(1, "A1", 0);
    startProgram();
    ambstme::Ambstme& w = window();
    // 25 labels: the 25th on a second sheet, which the printer refuses.
    w.elenco.setTextMatrix(1, 5, "25");
    host.refusePage(2);
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    const std::string refused = "La stampante " + w.app().printer().deviceName() +
                                " ha rifiutato una pagina: le etichette non sono state stampate.";
    // The answers are set in the order the boxes appear: first the question, then the message
    // about the refusal.
    host.answerNext(forms::MsgResult::Ok, refused);
    w.bottone[2].click();
    ASSERT_EQ(host.printJobs().size(), 1u);
    // The first sheet was accepted and stays in the job; only the refused one is absent from it.
    EXPECT_EQ(host.printJobs()[0].pages.size(), 1u);
    const auto& m = host.lastMessage();
    EXPECT_EQ(m.text, refused);
    EXPECT_EQ(m.title, "Stampa etichette");
    EXPECT_EQ(m.icon, forms::MsgIcon::Critical);
    // A run the printer takes whole says nothing.
    host.clearMessages();
    // 24 copies fill one sheet of 3 by 8 exactly, so no second page is begun.
    w.elenco.setTextMatrix(1, 5, "24");
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    w.bottone[2].click();
    ASSERT_EQ(host.printJobs().size(), 2u);
    EXPECT_EQ(host.messages().size(), 1u) << "the question only";
}

} // namespace
