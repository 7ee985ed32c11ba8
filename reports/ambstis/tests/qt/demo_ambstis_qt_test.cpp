// The ledgers program on a new user's demo installation, on the Qt host: the cash account's
// ledger over the demo's two quarters with the other rows of each entry, the grid made a PDF,
// then one ledger per account made a PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstis/ambstis.h"
#include "reports/ambstis/program.h"

#include <QDate>
#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoLedgersQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    void expectPdf(const std::string& pdf, const std::vector<std::string>& texts)
    {
        EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdf + "'").status, 0) << pdf;
        const std::string shown = ambdemo::testing::pdfText(pdf);
        for (const std::string& t : texts)
            EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;
    }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoLedgersQt, ANewUserListsTheCashLedgerAndMakesBothPdfs)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstis::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    ambstis::Ambstis& w = program.ambstis();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    // Two years wide, so that both quarters of the demo fall inside whatever today is.
    const int year = QDate::currentDate().year();
    qthost::testing::pickFromCalendar(host, w.text1[0], QDate(year - 1, 1, 1));
    qthost::testing::pickFromCalendar(host, w.text1[2], QDate(year - 1, 1, 1));
    qthost::testing::pickFromCalendar(host, w.text1[1], QDate(year + 1, 12, 31));
    for (int i = 0; i < 3; ++i) {
        static const char* const cassa[3] = {"02", "06", "0001"};
        qthost::testing::typeText(host, w.cnti[i], cassa[i]);
        qthost::testing::typeText(host, w.cntf[i], cassa[i]);
    }
    click(w.regi);
    click(w.bottone[4]);
    std::vector<std::string> descrizioni;
    for (int r = 1; r < w.righe(); ++r)
        descrizioni.push_back(vb::trim(w.elenco.textMatrix(r, 4)));
    auto holds = [&](const std::string& t) {
        return std::find(descrizioni.begin(), descrizioni.end(), t) != descrizioni.end();
    };
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 0)), "02.06.0001");
    EXPECT_TRUE(holds("Riporto iniziale"));
    EXPECT_TRUE(holds("Vendita al banco"));
    EXPECT_TRUE(holds("Reso merce al banco"));
    EXPECT_TRUE(holds("A riportare"));
    EXPECT_FALSE(holds("Registrazione errata")); // cancelled
    click(w.saldo);
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    expectPdf(pdfs[0], {"Mastrini", "250,00", "Vendita al banco"});
    click(w.sepa);
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 2u);
    EXPECT_NE(pdfs[1].find("mastrini.pdf"), std::string::npos);
    expectPdf(pdfs[1], {"02.06.0001", "Riporto iniziale", "Saldo"});
    // The ledgers on the printer, one account after the other.
    click(w.bottone[2]);
    const std::string paper = ambdemo::testing::pdfText(host.printedPdf());
    for (const char* t : {"02.06.0001", "Vendita al banco", "250,00", "A riportare"})
        EXPECT_NE(paper.find(t), std::string::npos) << t << "\n" << paper;
}
