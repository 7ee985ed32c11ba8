// The article list on a new user's demo installation, on the Qt host: the articles filtered by
// category and by supplier, two rows unmarked and left out of the PDF, the printed columns
// changed in the column editor.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstma/ambstma.h"
#include "reports/ambstma/program.h"

#include <QComboBox>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DemoArticleListQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    std::vector<std::string> codes(const ambstma::Ambstma& w)
    {
        std::vector<std::string> out;
        for (int r = 1; r < w.righe(); ++r)
            out.push_back(vb::trim(w.elenco.textMatrix(r, 0)));
        return out;
    }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoArticleListQt, ANewUserFiltersUnmarksChangesTheColumnsAndPrintsTheArticles)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstma::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    ambstma::Ambstma& w = program.ambstma();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    const auto all = codes(w);
    for (const ambdemo::DemoArticle& d : ambdemo::demoArticles())
        EXPECT_NE(std::find(all.begin(), all.end(), d.codice), all.end()) << d.codice;

    // The first category, then a supplier of it.
    auto* categoria = qobject_cast<QComboBox*>(host.widget(w.Combo0[0]));
    ASSERT_NE(categoria, nullptr);
    ASSERT_EQ(categoria->count(), 201);
    const int bulloneria = categoria->findText(ambdemo::demoCategories()[0]);
    ASSERT_EQ(bulloneria, 1);
    categoria->setCurrentIndex(bulloneria);
    emit categoria->activated(bulloneria);
    click(w.bottone[4]);
    EXPECT_EQ(codes(w), (std::vector<std::string>{"BUL-M8X40", "DAD-M8"}));
    qthost::testing::typeText(host, w.Text[1], "0004");
    click(w.bottone[4]);
    EXPECT_EQ(codes(w), (std::vector<std::string>{"BUL-M8X40"}));
    // A supplier found as the first, second or third supplier of the articles of each VAT kind.
    categoria->setCurrentIndex(0);
    emit categoria->activated(0);
    qthost::testing::typeText(host, w.Text[1], "0003");
    click(w.bottone[4]);
    EXPECT_EQ(codes(w), (std::vector<std::string>{"MAN-ELE", "MAS-FFP2", "PEL-15"}));
    // The box emptied as the person does it.
    qthost::testing::typeText(host, w.Text[1], "");
    QTest::keyClick(host.widget(w.Text[1]), Qt::Key_Delete);
    categoria->setCurrentIndex(0);
    emit categoria->activated(0);
    click(w.bottone[4]);
    ASSERT_EQ(codes(w), all);

    // Two rows unmarked.
    qthost::testing::clickCell(host, w.elenco, 1, 0);
    qthost::testing::clickCell(host, w.elenco, 2, 1);
    EXPECT_EQ(w.elenco.textMatrix(1, ambstma::colonnaSegno), "NO");
    EXPECT_EQ(w.elenco.textMatrix(2, ambstma::colonnaSegno), "NO");

    // The barcode column taken out in the editor and the sale price added in its place.
    click(w.bottone[5]);
    amb::report::Zultab& z = program.zultab();
    ASSERT_TRUE(z.visible());
    ASSERT_EQ(z.numcolonne(), 5);
    qthost::testing::clickCell(host, z.elenco, 0, 4);
    ASSERT_TRUE(z.frame3d1[1].visible());
    auto* campo = qobject_cast<QComboBox*>(host.widget(z.Combo1));
    ASSERT_NE(campo, nullptr);
    campo->setCurrentIndex(7);
    emit campo->activated(7);
    ASSERT_EQ(z.Combo1.text(), "Prezzo vendita 1");
    click(z.confermaModifica);
    click(z.bottone[1]);
    EXPECT_FALSE(z.visible());

    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("elencoarticoli.pdf"), std::string::npos);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(shown.find("Elenco articoli"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Vendita 1"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Codice barre"), std::string::npos) << shown;
    EXPECT_NE(shown.find(all[2]), std::string::npos) << shown;
    EXPECT_EQ(shown.find(all[0] + " "), std::string::npos) << shown;
    EXPECT_EQ(shown.find(all[1] + " "), std::string::npos) << shown;
    // The trapano's sale price with its decimals.
    EXPECT_NE(shown.find("120,15"), std::string::npos) << shown;
}
