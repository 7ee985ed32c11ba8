// The customer labels on a new user's demo installation, on the Qt host: every customer's
// label, the one that asks for it at its secondary address, printed through the host into a
// PDF file and read back with pdftotext.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstce/program.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoCustomerLabelsQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoCustomerLabelsQt, ANewUserPrintsTheCustomersLabelsWithTheWarehouseAddress)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstce::Program program(host, install, args());
    program.start();
    amb::labels::AddressLabels& w = program.ambstce();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    int bianchi = -1;
    for (int r = 1; r < w.righe(); ++r)
        if (vb::trim(w.elenco.textMatrix(r, 1)) == "MAGAZZINO RICEVIMENTO MERCI")
            bianchi = r;
    ASSERT_GT(bianchi, 0);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(bianchi, 2)), "STRADA DEL DROSSO 40");
    // Only the first customer and the one at its warehouse: a click takes each other out.
    for (int r = 2; r < w.righe(); ++r)
        if (r != bianchi)
            qthost::testing::clickCell(host, w.elenco, r, 0);
    click(w.traccia);
    click(w.bottone[2]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), "Iniziare la stampa?");
    ASSERT_EQ(host.printedJobs.size(), 1u);
    const std::string pdf = host.printedPdf();
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdf + "'").status, 0) << pdf;
    const std::string shown = ambdemo::testing::pdfText(pdf);
    EXPECT_NE(shown.find("STRADA DEL DROSSO 40"), std::string::npos) << shown;
    EXPECT_NE(shown.find(vb::trim(w.elenco.textMatrix(1, 0))), std::string::npos) << shown;
    EXPECT_EQ(shown.find("CORSO ITALIA 12"), std::string::npos) << "the main address is not used";
}
