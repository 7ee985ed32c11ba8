#pragma once
// The output folder chosen as a person does it on the Qt host: "Sfoglia", then double clicks
// in the folder list from the root down to the folder, then "Indietro".

#include "platform/qt/tests/test_qt_host.h"
#include "tax/ambdope/ambdope.h"

#include <QListWidget>
#include <QStringList>
#include <QTest>

#include <string>

#include <gtest/gtest.h>

namespace ambtest {

// A double click on the first entry of the folder list below its chosen one whose name is
// `name` ("/" the root, the first entry).
inline void openFolder(QListWidget& list, const QString& name)
{
    int row = -1;
    if (name == QStringLiteral("/"))
        row = 0;
    else
        for (int i = list.currentRow() + 1; i < list.count() && row < 0; ++i)
            if (list.item(i)->text().trimmed() == name)
                row = i;
    ASSERT_GE(row, 0) << name.toStdString();
    QListWidgetItem* item = list.item(row);
    list.scrollToItem(item);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
}

inline void chooseOutputFolder(qthost::testing::TestQtHost& host, ambdope::Ambdope& w,
                               const std::string& folder)
{
    qthost::testing::click(host, w.xbottone[0]);
    ASSERT_TRUE(w.pan.visible());
    auto* list = qobject_cast<QListWidget*>(host.widget(w.Dir1));
    ASSERT_NE(list, nullptr);
    openFolder(*list, QStringLiteral("/"));
    for (const QString& step :
         QString::fromStdString(folder).split(QLatin1Char('/'), Qt::SkipEmptyParts))
        openFolder(*list, step);
    EXPECT_EQ(w.Dir1.path(), folder);
    EXPECT_EQ(w.Label5.caption(), folder + "/");
    qthost::testing::click(host, w.bottone[ambdope::bottoneIndietro]);
    EXPECT_FALSE(w.pan.visible());
}

} // namespace ambtest
