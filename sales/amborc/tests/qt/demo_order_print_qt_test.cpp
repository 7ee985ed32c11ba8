// The demo's open order reopened on the Qt host, as a new user would: its rows show the set of
// keys taken with its extended description; saved unchanged and printed, the paper and the
// PDF carry the order's title where the demo's order layout places it, and its rows.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/vb/strings.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcz.h"
#include "sales/amborc/program.h"

#include <string>
#include <vector>

namespace {

using DemoOrderPrintQt = ambdemo::testing::DemoTest;

} // namespace

// Opens the first order of the register by a click, checks its rows in the editor and saves it,
// which leads through the print questions to the paper and the PDF. The boxes are answered yes
// except for a further copy, so one copy is printed. The converter is set before the program
// starts and notes the PDF's path, which the last checks use to read the text back.
TEST_F(DemoOrderPrintQt, TheDemoOrderPrintsItsTitleAndItsExtendedDescription)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    makeDemo();
    // Declared before the program, so it is destroyed after it.
    qthost::testing::TestQtHost host;
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(
        host, asked, [](const std::string& text) { return text != "Stampa altra copia?"; });
    amborc::Program program(host, install, args());
    std::vector<std::string> pdfs;
    program.runProgram = program.startProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    program.start();
    amborc::Amborc& list = program.amborc();
    ASSERT_NE(qthost::testing::activate(host, list), nullptr);
    qthost::testing::clickCell(host, list.elenco, 1, 1);
    amborc::Amborcz& z = program.amborcz();
    ASSERT_TRUE(z.visible());
    ASSERT_NE(qthost::testing::activate(host, z), nullptr);
    const auto& righe = z.righe.righe;
    EXPECT_EQ(vb::trim(righe[3].codice), "CHI-SET12");
    // The extended description is a row of its own, right after its article and with article
    // number 0.
    EXPECT_EQ(righe[4].numart, 0);
    EXPECT_EQ(vb::trim(righe[4].descrizione), "Misure da 6 a 22 mm, in astuccio");
    EXPECT_EQ(vb::trim(righe[5].descrizione), "Consegna in cantiere");

    // Nothing was edited, yet saving asks for the print as it does for a new order.
    qthost::testing::click(host, z.comando[amborc::comandoSalva]);
    // The last box names the PDF just made; pdfs is tested first because back() needs an element.
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "Stampare l'ordine?", "Iniziare la stampa?", "Stampa altra copia?",
                         "Generare il file PDF ed eventualmente inviarlo tramite posta "
                         "elettronica?",
                         pdfs.empty() ? std::string() : forms::fileCreato(pdfs.back())}))
        << ::testing::PrintToString(asked);
    ASSERT_TRUE(list.visible());
    const std::string paper = ambdemo::testing::pdfText(host.printedPdf());
    EXPECT_NE(paper.find("ORDINE CLIENTE"), std::string::npos) << paper;
    ASSERT_EQ(pdfs.size(), 1u);
    // The name is built from the order's number, here 1.
    EXPECT_NE(pdfs[0].find("orc1.pdf"), std::string::npos) << pdfs[0];
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string pdf = ambdemo::testing::pdfText(pdfs[0]);
    for (const char* shown : {"ORDINE CLIENTE", "Set 12 chiavi combinate",
                              "Misure da 6 a 22 mm, in astuccio", "Consegna in cantiere"})
        EXPECT_NE(pdf.find(shown), std::string::npos) << shown << "\n" << pdf;
    program.endProgram();
}
