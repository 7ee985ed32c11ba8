// The supplier list on a new user's demo installation, on the Qt host: every demo supplier
// listed, two unmarked by a click on their rows and left out of the PDF and of the paper
// printout, a column widened, one added and one deleted in the editor and printed, then the
// list narrowed by city.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "reports/ambstfc/ambstfc.h"
#include "reports/ambstfc/program.h"
#include "reports/testing/column_drag.h"

#include <QComboBox>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DemoSupplierListQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoSupplierListQt, ANewUserListsUnmarksChangesTheColumnsPrintsAndNarrowsTheSuppliers)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstfc::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    ambstfc::Ambstfc& w = program.ambstfc();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);

    std::vector<std::string> listed;
    for (int r = 1; r < w.righe(); ++r)
        listed.push_back(vb::trim(w.elenco.textMatrix(r, 0)));
    for (const ambdemo::DemoSupplier& d : ambdemo::demoSuppliers())
        EXPECT_NE(std::find(listed.begin(), listed.end(), d.nome), listed.end()) << d.nome;
    ASSERT_GE(listed.size(), 3u);

    qthost::testing::clickCell(host, w.elenco, 1, 0);
    qthost::testing::clickCell(host, w.elenco, 2, 2);
    EXPECT_EQ(w.elenco.textMatrix(1, amb::reportprogram::colonnaSegno), "NO");
    EXPECT_EQ(w.elenco.textMatrix(2, amb::reportprogram::colonnaSegno), "NO");

    // The first column widened by its border, "Partita iva" added at the right of "Città",
    // "Nominativo riga 2" deleted, the layout stored.
    click(w.colonne_);
    amb::report::Zultab& z = program.zultab();
    ASSERT_TRUE(z.visible());
    const int before = z.elenco.colWidth(0);
    reportstest::dragColumnBorder(host, z.elenco, 0, 60);
    EXPECT_GT(z.elenco.colWidth(0), before);
    EXPECT_GT(z.layout().larghezza(1), 6);
    click(z.aggiungi);
    qthost::testing::clickCell(host, z.elenco, 0, 5);
    click(z.destra);
    auto* campo = qobject_cast<QComboBox*>(host.widget(z.Combo2));
    ASSERT_NE(campo, nullptr);
    ASSERT_EQ(campo->count(), 28);
    campo->setCurrentIndex(15);
    emit campo->activated(15);
    click(z.confermaAggiunta);
    ASSERT_EQ(z.numcolonne(), 7);
    qthost::testing::clickCell(host, z.elenco, 0, 2);
    ASSERT_TRUE(z.frame3d1[1].visible());
    click(z.elimina);
    ASSERT_EQ(z.numcolonne(), 6);
    click(z.bottone[1]);
    EXPECT_FALSE(z.visible());
    vb::Err err;
    const auto stored = vb::readTextFile(err, install.programFile("ambstfc.tab"));
    ASSERT_EQ(stored.size(), 42u);
    EXPECT_EQ(stored[0], "6");
    EXPECT_EQ(vb::trim(stored[2]), "1");
    EXPECT_GT(vb::val(stored[3]), 6);
    EXPECT_EQ(vb::trim(stored[12]), "16"); // "Partita iva", sixth after the deletion

    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("elencofornitori.pdf"), std::string::npos);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(shown.find("Elenco fornitori"), std::string::npos);
    EXPECT_NE(shown.find("Partita iva"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Nominativo (riga 2)"), std::string::npos) << shown;
    // Six columns share the page: the names print cut to their column.
    const auto start = [&](size_t i) { return vb::left(listed[i], 10); };
    EXPECT_NE(shown.find(start(2)), std::string::npos) << shown;
    EXPECT_EQ(shown.find(start(0)), std::string::npos) << shown;
    EXPECT_EQ(shown.find(start(1)), std::string::npos) << shown;

    // On paper the same columns and the marked rows only.
    click(w.bottone[2]);
    ASSERT_EQ(host.printedJobs.size(), 1u);
    const std::string paper = ambdemo::testing::pdfText(host.printedPdf());
    EXPECT_NE(paper.find("Elenco fornitori"), std::string::npos) << paper;
    EXPECT_NE(paper.find("Partita iva"), std::string::npos) << paper;
    EXPECT_EQ(paper.find("Nominativo (riga 2)"), std::string::npos) << paper;
    EXPECT_NE(paper.find(start(2)), std::string::npos) << paper;
    EXPECT_EQ(paper.find(start(0)), std::string::npos) << paper;
    EXPECT_EQ(paper.find(start(1)), std::string::npos) << paper;

    const ambdemo::DemoSupplier& primo = ambdemo::demoSuppliers()[0];
    qthost::testing::typeText(host, w.Text1[1], vb::left(primo.citta, 3).c_str());
    click(w.bottone[4]);
    ASSERT_GE(w.righe(), 2);
    for (int r = 1; r < w.righe(); ++r)
        EXPECT_EQ(w.elenco.textMatrix(r, amb::reportprogram::colonnaSegno), "SI");
    listed.clear();
    for (int r = 1; r < w.righe(); ++r)
        listed.push_back(vb::trim(w.elenco.textMatrix(r, 0)));
    EXPECT_NE(std::find(listed.begin(), listed.end(), primo.nome), listed.end());
}
