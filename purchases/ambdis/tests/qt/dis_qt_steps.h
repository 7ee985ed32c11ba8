#pragma once
// What a person does in the bill-of-materials windows on the Qt host, for a test fixture `Base`
// that holds the desktop host `host`: clicks, typing, Enter, the reach check and the print
// button, every message box kept in `asked`.

#include "common/report/report_window.h"
#include "platform/qt/tests/reach_check.h"
#include "platform/qt/tests/test_qt_host.h"

#include <QTest>

#include <string>
#include <vector>

template <class Base> class DisQtSteps : public Base
{
protected:
    void click(forms::Control& c) { qthost::testing::click(this->host, c); }
    void type(forms::TextBox& box, const std::string& text)
    {
        QWidget* w = this->host.widget(box);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, QString::fromStdString(text));
    }
    void enter(forms::TextBox& box) { QTest::keyClick(this->host.widget(box), Qt::Key_Return); }
    void expectReachable(forms::Form& f)
    {
        const std::vector<std::string> faults = qthost::testing::reachFaults(this->host, f);
        EXPECT_TRUE(faults.empty()) << f.name() << ": " << ::testing::PrintToString(faults);
    }
    // The print button, whose first question is the printer's.
    void print(amb::report::ReportWindow& w)
    {
        const size_t before = asked.size();
        click(w.bottone[2]);
        ASSERT_GT(asked.size(), before);
        EXPECT_EQ(asked[before], "Iniziare la stampa?");
    }

    std::vector<std::string> asked;
};
