// The sales and the purchase statistics on a new user's demo installation, on the Qt host:
// each lists the demo's progressives and makes them a PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstmt/ambstmt.h"
#include "reports/ambstmt/program.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

// The host is a member, so it outlives each Program that a test body builds on it.
class DemoStatisticsQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoStatisticsQt, ANewUserListsTheSalesAndThePurchasesOfEveryArticleAsPdfs)
{
    // The finished PDFs are examined with these two command-line tools: qpdf for the structure,
    // pdftotext for the words.
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    // Boxes get the same answer whatever their text, so no click is left waiting for a user.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    struct Case
    {
        ambstmt::Statistica statistica;
        const char* titolo;
        const char* quantita;
        const char* pdf;
    } cases[] = {
        {ambstmt::Statistica::Vendite, "Statistica vendite", "Venduto", "statisticavendite.pdf"},
        {ambstmt::Statistica::Acquisti, "Statistica acquisti", "Acquistato",
         "statisticaacquisti.pdf"},
    };
    for (const Case& c : cases) {
        // Local to the round: the sales program is destroyed before the purchases one is built on
        // the same host and installation.
        ambstmt::Program program(host, install, args(), c.statistica);
        program.start();
        // A fresh list for each round, so that the size of 1 checked below counts this statistics'
        // PDF alone.
        std::vector<std::string> pdfs;
        program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
        ambstmt::Ambstmt& w = program.ambstmt();
        ASSERT_NE(qthost::testing::activate(host, w), nullptr) << c.titolo;
        EXPECT_EQ(w.caption(), c.titolo);
        EXPECT_EQ(w.elenco.textMatrix(0, 3), c.quantita);
        // The header and the total take two rows, so more than two means at least one article is
        // listed. Row 1 is then an article and can be read below.
        ASSERT_GT(w.righe(), 2) << c.titolo;
        // Code and total are read before the sort, which may move another article to row 1. Both
        // must still turn up in the PDF, since sorting changes the order and not the content.
        const std::string codice = vb::trim(w.elenco.textMatrix(1, 0));
        const std::string totale = vb::trim(w.elenco.textMatrix(w.righe() - 1, 4));
        // Sorted by description, the total stays last.
        click(w.srx[1]);
        EXPECT_EQ(vb::trim(w.elenco.textMatrix(w.righe() - 1, 1)), "Valore complessivo");
        click(w.bottone[1]);
        ASSERT_EQ(pdfs.size(), 1u) << c.titolo;
        EXPECT_NE(pdfs[0].find(c.pdf), std::string::npos);
        // qpdf ends with status 0 only when it finds neither errors nor warnings.
        EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
        const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
        // The code and total taken from the grid tie the PDF to this list; the title and caption
        // alone would also match an empty one.
        for (const std::string& t : {std::string(c.titolo), std::string(c.quantita), codice,
                                     std::string("Valore complessivo"), totale})
            EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;
        click(w.bottone[0]);
    }
}
