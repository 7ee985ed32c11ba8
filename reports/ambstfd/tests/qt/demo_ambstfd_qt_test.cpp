// The due-date schedule of the received invoices on a new user's demo installation, on the Qt
// host: what is owed to the suppliers from last year to the next, as PDF.
#include "shell/ambdemo/testing/demo_list_qt.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstfd/program.h"

#include <QDate>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DemoReceivedScheduleQt : public ambtest::DemoListQt<ambstfd::Program>
{
};

TEST_F(DemoReceivedScheduleQt, ANewUserListsWhatIsOwedToTheSuppliersAndMakesThePdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    amb::invoicelists::Scadenziario& w = start();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    EXPECT_EQ(w.caption(), "Scadenziario fatture ricevute");
    const vb::Date today = vb::today(install);
    qthost::testing::pickFromCalendar(host, w.text1[0], QDate(today.year() - 1, 1, 1));
    qthost::testing::pickFromCalendar(host, w.text1[1], QDate(today.year() + 1, 12, 31));
    click(w.bottone[4]);
    // The three received invoices registered today, due in 30 days and not paid: 450, 1.200
    // and 500 at 22 %.
    const std::string due = today.addDays(30).format();
    std::vector<std::string> owed;
    for (int r = 1; r < w.righe() - 1; ++r)
        if (vb::trim(w.elenco.textMatrix(r, 4)) == due)
            owed.push_back(vb::trim(w.elenco.textMatrix(r, 5)));
    for (const char* amount : {"549,00", "1.464,00", "610,00"})
        EXPECT_NE(std::find(owed.begin(), owed.end(), amount), owed.end()) << amount;
    ambtest::expectListAndPdf(host, w, pdfs, "Scadenziario fatture ricevute", 2, 5);
}

} // namespace
