#pragma once
// What the year-end windows' Qt tests do alike: the account keyed in the three code boxes, one
// after the other, then a click into the description box, as a person tabs through them.

#include "platform/qt/tests/test_qt_host.h"

#include <QTest>

namespace yearendqt {

template <class W>
void keyAccount(qthost::QtHost& host, W& w, const char* group, const char* ledger,
                const char* account)
{
    qthost::testing::typeText(host, w.Text1[3], group);
    qthost::testing::typeText(host, w.Text1[4], ledger);
    qthost::testing::typeText(host, w.Text1[5], account);
    QTest::mouseClick(host.widget(w.Text1[0]), Qt::LeftButton);
}

} // namespace yearendqt
