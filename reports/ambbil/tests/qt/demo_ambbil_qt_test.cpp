// The balance program on a new user's demo installation, on the Qt host: the trial balance by
// groups, ledgers and accounts, with and without customers and suppliers, balances and
// progressives with the previous year's columns, the balance sheet, the income statement and
// the inventory, recomputed for a quarter and made a PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambbil/ambbil.h"
#include "reports/ambbil/program.h"

#include <QDate>
#include <QTest>

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <set>
#include <tuple>
#include <string>
#include <vector>

namespace {

class DemoBalanceQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    std::vector<std::string> column(ambbil::Ambbil& w, int c)
    {
        std::vector<std::string> out;
        for (int r = 1; r < w.righe(); ++r)
            out.push_back(vb::trim(w.elenco.textMatrix(r, c)));
        return out;
    }
    // The row "Totale a pareggio", cells 4 and 5.
    std::pair<std::string, std::string> pareggio(ambbil::Ambbil& w)
    {
        for (int r = 1; r < w.righe(); ++r)
            if (vb::trim(w.elenco.textMatrix(r, 1)) == "Totale a pareggio")
                return {vb::trim(w.elenco.textMatrix(r, 4)), vb::trim(w.elenco.textMatrix(r, 5))};
        ADD_FAILURE() << "no total row";
        return {};
    }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoBalanceQt, ANewUserBuildsEveryStatementForAQuarterAndMakesItsPdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambbil::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    ambbil::Ambbil& w = program.ambbil();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    const int year = QDate::currentDate().year();
    qthost::testing::pickFromCalendar(host, w.text1[0], QDate(year - 1, 1, 1));
    qthost::testing::pickFromCalendar(host, w.text1[1], QDate(year + 1, 12, 31));

    // The trial balance by groups: the demo's entries balance, so the debits equal the credits
    // and no difference follows the totals.
    click(w.bottone[4]);
    // Every journal row finds its account: the cash book's too.
    for (const std::string& message : asked)
        EXPECT_EQ(message.find("conto assente dal piano dei conti"), std::string::npos) << message;
    auto [dare, avere] = pareggio(w);
    EXPECT_FALSE(dare.empty());
    EXPECT_EQ(dare, avere);
    EXPECT_EQ(column(w, 1).back(), "Totale a pareggio");
    // Ledgers, accounts, accounts without customers and suppliers: the same totals.
    for (int level : {1, 2, 3}) {
        click(w.combo2[level]);
        EXPECT_EQ(pareggio(w), std::pair(dare, avere)) << level;
    }
    // The cash book's means and generic counter-parts stand in the chart as accounts.
    const std::vector<std::string> codes = column(w, 0);
    for (const char* code : {"25.01.0001", "25.01.0002", "25.01.9999", "51.01.9999", "52.01.9999"})
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
    click(w.combo4[1]);
    click(w.combo5);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(0, 2)), "Dare preced.");
    click(w.combo4[0]);
    click(w.combo5);
    // The balance sheet and the income statement carry the result as opposite differences.
    w.Combo1.setListIndex(1);
    const auto patrimoniale = column(w, 1);
    EXPECT_EQ(patrimoniale.back(), "Differenza");
    w.Combo1.setListIndex(2);
    EXPECT_EQ(column(w, 1).back(), "Differenza");
    w.Combo1.setListIndex(3);
    EXPECT_TRUE(w.combo2[2].value());
    EXPECT_EQ(w.combo3.value(), 0);

    // A quarter: other dates are recomputed first.
    w.Combo1.setListIndex(0);
    const QDate today = QDate::currentDate();
    const QDate start(today.year(), (today.month() - 1) / 3 * 3 + 1, 1);
    qthost::testing::pickFromCalendar(host, w.text1[0], start);
    qthost::testing::pickFromCalendar(host, w.text1[1], start.addMonths(3).addDays(-1));
    click(w.bottone[4]);
    EXPECT_EQ(w.statoelaborazione, 1);
    EXPECT_EQ(w.periododal, start.toString("yyyyMMdd").toStdString());
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("bilancio.pdf"), std::string::npos);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(shown.find("Bilancio di verifica al "), std::string::npos) << shown;
    EXPECT_NE(shown.find("Totale a pareggio"), std::string::npos) << shown;
    // The same statement on the printer.
    click(w.bottone[2]);
    const std::string paper = ambdemo::testing::pdfText(host.printedPdf());
    EXPECT_NE(paper.find("Bilancio di verifica al "), std::string::npos) << paper;
    EXPECT_NE(paper.find("Totale a pareggio"), std::string::npos) << paper;
}

// The trial balance by accounts on paper and in its PDF, over two sheets: every amount, the
// ledgers' and the groups' totals among them, reads as the grid holds it and ends where the
// amounts of its side end (in the PDF within the millimetre its print file places text at).
TEST_F(DemoBalanceQt, EveryTotalEndsInTheColumnOfItsSideOnBothRoutes)
{
    AMB_NEED_TOOLS("pdftotext");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambbil::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    ambbil::Ambbil& w = program.ambbil();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    const int year = QDate::currentDate().year();
    qthost::testing::pickFromCalendar(host, w.text1[0], QDate(year - 1, 1, 1));
    qthost::testing::pickFromCalendar(host, w.text1[1], QDate(year + 1, 12, 31));
    click(w.combo2[2]);
    click(w.bottone[4]);
    // The code of each grid row with an amount: the amount and its side (0 debit, 1 credit).
    std::map<std::string, std::pair<std::string, int>> grid;
    for (int r = 1; r < w.righe(); ++r)
        for (int side : {0, 1})
            if (const std::string a = vb::trim(w.elenco.textMatrix(r, 4 + side)); !a.empty())
                if (const std::string code = vb::trim(w.elenco.textMatrix(r, 0)); !code.empty())
                    grid[code] = {a, side};
    ASSERT_TRUE(grid.contains("51") && grid.contains("52")) << "the two groups of the income";

    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    click(w.bottone[2]);
    constexpr double mm = 72 / 25.4;
    for (const auto& [pdf, within] : {std::pair{pdfs[0], 1.0 * mm}, std::pair{host.printedPdf(), 0.01}}) {
        SCOPED_TRACE(pdf);
        std::string boxes;
        for (const std::string& l : ambtest::runCommand("pdftotext -bbox '" + pdf + "' -").lines)
            boxes += l + "\n";
        // The words of each printed line (left edge, right edge, text), keyed by page and height.
        const std::regex word(
            R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
        std::map<std::pair<int, long>, std::vector<std::tuple<double, double, std::string>>> lines;
        int page = 0;
        for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
             it != std::sregex_iterator(); ++it) {
            if (!(*it)[1].matched) {
                ++page;
                continue;
            }
            lines[{page, std::lround(std::stod((*it)[2]) * 10)}].push_back(
                {std::stod((*it)[1]), std::stod((*it)[3]), (*it)[4]});
        }
        EXPECT_GE(page, 2);
        std::set<std::string> found;
        std::array<std::vector<double>, 2> edges;
        for (auto& [at, words] : lines) {
            std::sort(words.begin(), words.end());
            const auto row = grid.find(std::get<2>(words.front()));
            if (words.size() < 2 || row == grid.end())
                continue;
            found.insert(row->first);
            EXPECT_EQ(std::get<2>(words.back()), row->second.first) << row->first;
            edges[static_cast<size_t>(row->second.second)].push_back(std::get<1>(words.back()));
        }
        EXPECT_EQ(found.size(), grid.size());
        for (const std::vector<double>& side : edges) {
            ASSERT_FALSE(side.empty());
            const auto [least, most] = std::minmax_element(side.begin(), side.end());
            EXPECT_LT(*most - *least, within) << ::testing::PrintToString(side);
        }
        // The credit column lies a column's width right of the debit column.
        EXPECT_GT(edges[1].front() - edges[0].front(), 20 * mm);
    }
}
