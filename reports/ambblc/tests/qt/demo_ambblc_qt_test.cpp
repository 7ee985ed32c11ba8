// The simplified statement on a new user's demo installation, on the Qt host: the summary of
// the demo's invoices by their statement positions, the non-deductible VAT, the detail and the
// statement made a PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambblc/ambblc.h"
#include "reports/ambblc/program.h"

#include <QDate>
#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoStatementQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoStatementQt, ANewUserSeesTheStatementByPositionAndMakesThePdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambblc::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    ambblc::Ambblc& w = program.ambblc();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    EXPECT_EQ(w.elenco.textMatrix(0, 0), "Ricavi");
    // Two years wide, so that the demo's invoices fall inside whatever today is.
    const int year = QDate::currentDate().year();
    qthost::testing::pickFromCalendar(host, w.text1[0], QDate(year - 1, 1, 1));
    qthost::testing::pickFromCalendar(host, w.text1[1], QDate(year + 1, 12, 31));
    click(w.bottone[4]);
    auto column = [&](int c) {
        std::vector<std::string> out;
        for (int r = 1; r < w.righe(); ++r)
            out.push_back(vb::trim(w.elenco.textMatrix(r, c)));
        return out;
    };
    auto rowOf = [&](int c, const std::string& text) {
        for (int r = 1; r < w.righe(); ++r)
            if (vb::trim(w.elenco.textMatrix(r, c)) == text)
                return r;
        return -1;
    };
    // The demo's positions: goods (its first invoice less the split to consulting, less the
    // credit note), services and consulting, against goods, services and telephone costs.
    const auto ricavi = column(0);
    ASSERT_GE(ricavi.size(), 3u);
    EXPECT_EQ(ricavi[0], "Vendita di merci");
    EXPECT_EQ(ricavi[1], "Prestazioni di servizi");
    EXPECT_EQ(ricavi[2], "Consulenze tecniche");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 1)), "31,50"); // 220.50 - 180.00 - 9.00
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(3, 2)), "Spese telefoniche");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(3, 3)), "500,00");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(3, 4)), "400,00"); // 80 %
    ASSERT_GT(rowOf(0, "Totale ricavi"), 0);

    // With the non-deductible VAT: the telephone invoice's 110.00 of VAT, 40 % deductible, adds
    // 66.00.
    click(w.nondett);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(3, 3)), "566,00");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(3, 4)), "452,80");

    // The detail: the first invoice's split under consulting.
    click(w.dett);
    EXPECT_EQ(w.elenco.textMatrix(0, 0), "Bilancio");
    const int consulenze = rowOf(0, "Consulenze tecniche");
    ASSERT_GT(consulenze, 0);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(consulenze, 4)), "180,00");
    EXPECT_GT(rowOf(0, "C O S T I"), consulenze);
    EXPECT_GT(rowOf(3, "Totale Spese telefoniche/Quota deducibile"), 0);

    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("bilancino.pdf"), std::string::npos);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    for (const char* t : {"Bilancino contabile", "Consulenze tecniche", "180,00",
                          "Totale Vendita di merci", "31,50"})
        EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;
}
