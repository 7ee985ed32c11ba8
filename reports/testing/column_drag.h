#pragma once
// The column layout editor's grid on the Qt host: a column's right border dragged by the
// mouse on the heading row, as a person widens a column.

#include "platform/forms/flex_grid.h"
#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTableView>

#include <gtest/gtest.h>

namespace reportstest {

// Drags the right border of column `col` of `grid` by `dx` pixels on the heading row (the
// frozen band the grid shows over its table takes the mouse there).
inline void dragColumnBorder(qthost::QtHost& host, forms::FlexGrid& grid, int col, int dx)
{
    auto* table = qobject_cast<QTableView*>(host.widget(grid));
    ASSERT_NE(table, nullptr);
    QTableView* band = nullptr;
    for (QTableView* t : table->findChildren<QTableView*>())
        if (t->isVisible())
            band = t;
    ASSERT_NE(band, nullptr);
    const int y = band->rowViewportPosition(0) + band->rowHeight(0) / 2;
    const QPoint from(band->columnViewportPosition(col) + band->columnWidth(col), y);
    const QPoint to = from + QPoint(dx, 0);
    QWidget* vp = band->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, from, vp->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(vp, &press);
    QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, vp->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(vp, &release);
}

} // namespace reportstest
