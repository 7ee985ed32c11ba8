// The overdue received invoices on a new user's demo installation, on the Qt host: nothing of
// the received invoices falls due by today; 40 days on, their instalments are overdue, as PDF.
#include "shell/ambdemo/testing/demo_list_qt.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstfu/program.h"

#include <QDate>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DemoReceivedOverdueQt : public ambtest::DemoListQt<ambstfu::Program>
{
};

TEST_F(DemoReceivedOverdueQt, ANewUserListsWhatFellDueToTheSuppliersAndMakesThePdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    amb::invoicelists::Scadute& w = start();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    EXPECT_EQ(w.caption(), "Elenco fatture ricevute scadute");
    const vb::Date today = vb::today(install);
    auto dueDates = [&] {
        std::vector<std::string> dates;
        for (int r = 1; r < w.righe() - 1; ++r)
            dates.push_back(vb::trim(w.elenco.textMatrix(r, 4)));
        return dates;
    };
    // At today: the three received invoices due in 30 days are not yet overdue.
    click(w.bottone[4]);
    const std::string due = today.addDays(30).format();
    auto atToday = dueDates();
    EXPECT_EQ(std::count(atToday.begin(), atToday.end(), due), 0);
    // 40 days on: they are, and nothing listed falls due after the date.
    const vb::Date later = today.addDays(40);
    qthost::testing::pickFromCalendar(host, w.text1[0],
                                      QDate(later.year(), later.month(), later.day()));
    click(w.bottone[4]);
    const auto atLater = dueDates();
    EXPECT_EQ(std::count(atLater.begin(), atLater.end(), due), 3);
    for (const std::string& d : atLater)
        EXPECT_LE(vb::Date::parse(d).serial(), later.serial()) << d;
    ambtest::expectListAndPdf(host, w, pdfs, "Fatture ricevute scadute", 2, 5);
}

} // namespace
