#pragma once
// The answers of a Qt test that drives file dialogs: every file or folder dialog takes the next
// name of `names`, every message box is kept in `asked` and answered by its Yes button (its
// only button when it has one).

#include "platform/qt/tests/test_qt_host.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QTest>

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ambtest {

inline void answerDialogs(qthost::testing::TestQtHost& host, std::deque<std::string>& names,
                          std::vector<std::string>& asked)
{
    host.setDialogObserver([&names, &asked](QDialog& d) {
        if (auto* fd = qobject_cast<QFileDialog*>(&d)) {
            ASSERT_FALSE(names.empty());
            fd->selectFile(QString::fromStdString(names.front()));
            names.pop_front();
            static_cast<QDialog*>(fd)->accept();
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        asked.push_back(box->text().toStdString());
        QAbstractButton* button = box->buttons().value(0);
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::YesRole)
                button = b;
        QTest::mouseClick(button, Qt::LeftButton);
    });
}

} // namespace ambtest
