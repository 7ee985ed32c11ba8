// The due-date schedule on a new user's demo installation, on the Qt host: the open
// instalments of the demo's months with a payment kind chosen, then with the previous-year
// company's, as PDF, and of one month.
#include "common/printing/number_format.h"
#include "common/records/invoice.h"
#include "platform/qt/tests/test_qt_host.h"
#include "platform/vb/archive.h"
#include "shell/ambdemo/demo_invoices.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstcd/program.h"

#include <QComboBox>
#include <QDate>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DemoScheduleQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

TEST_F(DemoScheduleQt, ANewUserListsTheInstalmentsOfAKindAndAddsThePreviousYear)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstcd::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    amb::invoicelists::Scadenziario& w = program.window();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    const vb::Date today = vb::today(install);
    qthost::testing::pickFromCalendar(host, w.text1[0], QDate(today.year() - 1, 1, 1));
    qthost::testing::pickFromCalendar(host, w.text1[1], QDate(today.year() + 1, 12, 31));
    // The kind of the demo's first payment term, chosen in its list: the list builds at once.
    const int kind = amb::invoicelists::modalitaTermine(w.pagamenti()[1]) + 1;
    auto* modalita = qobject_cast<QComboBox*>(host.widget(w.Combo3));
    ASSERT_NE(modalita, nullptr);
    modalita->setCurrentIndex(kind);
    emit modalita->activated(kind);
    // The demo's invoices are all of that term: listed.
    ASSERT_GE(w.righe() - 2, 1);
    // Every kind again: the list builds at once.
    modalita->setCurrentIndex(0);
    emit modalita->activated(0);
    const int own = w.righe() - 2;
    const double ownTotal = w.totalescoperto();
    EXPECT_GT(ownTotal, 0);
    // The instalment invoice: its first instalment, due on its date, collected, the second in
    // part ahead of its due date, the other four open up to instalment 6 of its second record,
    // all of them to come.
    std::vector<long> due;
    for (int r = 1; r <= own; ++r)
        if (vb::trim(w.elenco.textMatrix(r, 0)) == std::to_string(ambdemo::fatturaRate))
            due.push_back(vb::Date::parse(vb::trim(w.elenco.textMatrix(r, 4))).serial());
    ASSERT_EQ(due.size(), 5u);
    std::sort(due.begin(), due.end());
    EXPECT_GT(due.front(), today.serial());
    {
        vb::Err err;
        vb::Archive<amb::records::RecFattura2> f2e(err);
        ASSERT_TRUE(f2e.open(companyFile("ambrelo.f2e")));
        EXPECT_EQ(due.back(),
                  vb::Date::parseStored(f2e.get(ambdemo::fatturaRate).scadenza[1]).serial());
    }
    // The previous-year company is the one the list proposes.
    click(w.prec[0]);
    ASSERT_EQ(w.prec[0].value(), 1);
    click(w.bottone[4]);
    EXPECT_GT(w.righe() - 2, own);
    EXPECT_GT(w.totalescoperto(), ownTotal);
    const std::string total = vb::trim(w.elenco.textMatrix(w.righe() - 1, 5));
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    for (const std::string& t : {std::string("Scadenziario fatture emesse"),
                                 std::string("Scoperto"), std::string("Totale"), total})
        EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;
    // One month, both companies still: the month of the instalment invoice's last instalment
    // lists the instalments of the long period due in it, and adds them.
    auto shownRows = [&] {
        std::vector<std::string> rows;
        for (int r = 1; r < w.righe() - 1; ++r)
            rows.push_back(vb::trim(w.elenco.textMatrix(r, 0)) + "|" +
                           vb::trim(w.elenco.textMatrix(r, 4)) + "|" +
                           vb::trim(w.elenco.textMatrix(r, 5)));
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    const vb::Date last = vb::Date::fromSerial(due.back());
    const QDate month(last.year(), last.month(), 1);
    std::vector<std::string> ofTheMonth;
    for (const std::string& row : shownRows()) {
        const vb::Date d = vb::Date::parse(row.substr(row.find('|') + 1, 10));
        if (d.year() == last.year() && d.month() == last.month())
            ofTheMonth.push_back(row);
    }
    ASSERT_FALSE(ofTheMonth.empty());
    qthost::testing::pickFromCalendar(host, w.text1[0], month);
    qthost::testing::pickFromCalendar(host, w.text1[1], month.addMonths(1).addDays(-1));
    click(w.bottone[4]);
    ASSERT_EQ(w.prec[0].value(), 1);
    EXPECT_EQ(shownRows(), ofTheMonth);
    double sum = 0;
    for (int r = 1; r < w.righe() - 1; ++r)
        sum += amb::printing::valnum(vb::trim(w.elenco.textMatrix(r, 5)));
    EXPECT_NEAR(w.totalescoperto(), sum, 0.005);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(w.righe() - 1, 2)), "Totale");
}

} // namespace
