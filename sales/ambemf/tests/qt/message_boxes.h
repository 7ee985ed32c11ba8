#pragma once
// The issuing tests on the Qt host answer every message box themselves: each box's text is
// kept and its No button pressed (so the print is declined), or its only button.

#include "platform/qt/tests/test_qt_host.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

inline void declineEveryBox(qthost::testing::TestQtHost& host, QStringList& boxes)
{
    host.setDialogObserver([&boxes](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        boxes << box->text();
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::NoRole || b->text() == QStringLiteral("No")) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
}
