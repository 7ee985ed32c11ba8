// The register of collections on a new user's demo installation, on the Qt host: the year's
// collections with their total, the previous year's company ticked in, today's quarter picked
// in the calendars, the register's PDF, and the detail by customer narrowed to the invoices
// not collected in full.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstci/program.h"

#include <QDate>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DemoRegisterQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

// The invoice numbers of the detail's lines (column 1 but the "Totale" lines).
std::vector<std::string> invoices(amb::reportprogram::RegisterDetailWindow& d)
{
    std::vector<std::string> out;
    for (int r = 1; r < d.righe(); ++r) {
        const std::string n = vb::trim(d.elenco.textMatrix(r, 1));
        if (!n.empty() && n != "Totale")
            out.push_back(n);
    }
    return out;
}

} // namespace

TEST_F(DemoRegisterQt, ANewUserListsTheCollectionsWithThePreviousYearAndOpensTheDetail)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstci::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    amb::reportprogram::RegisterWindow& w = program.ambstci();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    const int rows = w.righe();
    ASSERT_GE(rows, 4); // the demo's collections and the total
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(rows - 1, 0)), "Totale");
    EXPECT_NE(vb::trim(w.elenco.textMatrix(rows - 1, 5)), "");
    for (int r = 2; r < rows - 1; ++r)
        EXPECT_LE(w.elenco.textMatrix(r - 1, 7), w.elenco.textMatrix(r, 7)) << r;

    // The previous year's company is the one the box offers; ticking it refills at once.
    const int previous = static_cast<int>(vb::val(vb::left(w.Combo1.text(), 3)));
    ASSERT_NE(previous, 0);
    click(w.prec);
    EXPECT_EQ(w.prec.value(), 1);
    EXPECT_EQ(w.seconda(), previous);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(w.righe() - 1, 0)), "Totale");
    // The previous year's invoices collected this year come with it: the first, collected
    // today, and the one with VAT due on collection, collected in January.
    std::vector<std::string> previousRows;
    for (int r = 1; r < w.righe() - 1; ++r) {
        const std::string n = vb::trim(w.elenco.textMatrix(r, 1));
        if (n == "41" || n == "43")
            previousRows.push_back(n + " " + vb::trim(w.elenco.textMatrix(r, 5)));
    }
    std::sort(previousRows.begin(), previousRows.end());
    EXPECT_EQ(previousRows, (std::vector<std::string>{"41 610,00", "43 610,00"}));
    EXPECT_EQ(w.righe(), rows + 2);

    // Today's quarter picked in the two calendars, the previous year's company still ticked:
    // the year's collections of the quarter and no other, the previous year's one among them.
    const vb::Date today = vb::today(install);
    const QDate from(today.year(), (today.month() - 1) / 3 * 3 + 1, 1);
    const QDate to = from.addMonths(3).addDays(-1);
    const std::string dal = from.toString(QStringLiteral("yyyyMMdd")).toStdString();
    const std::string al = to.toString(QStringLiteral("yyyyMMdd")).toStdString();
    std::vector<std::string> inQuarter;
    for (int r = 1; r < w.righe() - 1; ++r) {
        const std::string key = w.elenco.textMatrix(r, 7);
        if (key >= dal && key <= al)
            inQuarter.push_back(key);
    }
    qthost::testing::pickFromCalendar(host, w.text1[0], from);
    qthost::testing::pickFromCalendar(host, w.text1[1], to);
    click(w.bottone[4]);
    EXPECT_EQ(w.prec.value(), 1);
    std::vector<std::string> listed;
    bool previousListed = false;
    for (int r = 1; r < w.righe() - 1; ++r) {
        listed.push_back(w.elenco.textMatrix(r, 7));
        previousListed = previousListed || vb::trim(w.elenco.textMatrix(r, 1)) == "41";
    }
    EXPECT_EQ(listed, inQuarter);
    EXPECT_TRUE(previousListed);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(w.righe() - 1, 0)), "Totale");

    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("registroincassi.pdf"), std::string::npos);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(shown.find("Registro incassi fatture emesse"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Totale"), std::string::npos) << shown;
    EXPECT_NE(shown.find(vb::trim(w.elenco.textMatrix(1, 1))), std::string::npos) << shown;
    // The collected amounts and their total end at the "Incassato" column's right edge less
    // the cell's 2 mm: the print file places each by its width cut to whole millimetres, so
    // each ends within that millimetre (and the PDF's rounding).
    const bool portrait = program.app().printer().orientation() == forms::Orientation::Portrait;
    const double end = portrait ? 152 : 208;
    int amounts = 0;
    for (int r = 1; r < w.righe(); ++r) {
        const std::string amount = vb::trim(w.elenco.textMatrix(r, 5));
        if (amount.empty())
            continue;
        const double edge = ambdemo::testing::lastRightEdgeMm(pdfs[0], amount);
        EXPECT_GE(edge, end - 0.2) << amount;
        EXPECT_LE(edge, end + 1.2) << amount;
        ++amounts;
    }
    EXPECT_GE(amounts, 2) << "the collections and their total";

    // The detail, told first that it covers the working company only.
    asked.clear();
    click(w.dettaglio);
    ASSERT_EQ(asked.size(), 1u);
    amb::reportprogram::RegisterDetailWindow& d = program.ambstcii();
    ASSERT_TRUE(d.visible());
    EXPECT_EQ(vb::trim(d.elenco.textMatrix(d.righe() - 1, 0)), "Totale complessivo");
    const auto all = invoices(d);
    click(d.vis);
    click(d.bottone[4]);
    const auto open = invoices(d);
    EXPECT_LT(open.size(), all.size());
    EXPECT_FALSE(open.empty());
    click(d.bottone[0]);
    EXPECT_FALSE(d.visible());
    EXPECT_TRUE(w.visible());
}
