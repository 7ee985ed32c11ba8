#pragma once
// The desktop host of a Qt test: the one application of the binary and a window registry of
// its own in a temporary folder, so that tests do not see each other's windows.
//
//     qthost::testing::TestQtHost host;
//     program.start();                       // on `host`
//     QWidget* window = host.window(form);
//     qthost::testing::clickCell(host, program.ambpre().elenco, 1, 6);

#include "platform/forms/date_controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/tests/qt_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qthost::testing {

struct RegistryFolder
{
    QTemporaryDir registryFolder;
};

class TestQtHost : private RegistryFolder, public qthost::QtHost
{
public:
    TestQtHost() : qthost::QtHost((application(), options(registryFolder))) {}

    // The PDF file that receives the printed pages.
    std::string printedPdf() const
    {
        return registryFolder.filePath(QStringLiteral("stampa.pdf")).toStdString();
    }

    bool printJob(const forms::PrintJob& job, std::string* cause) override
    {
        printedJobs.push_back(job);
        return QtHost::printJob(job, cause);
    }
    // Every job printed, the last one last.
    std::vector<forms::PrintJob> printedJobs;

private:
    static qthost::QtHostOptions options(const QTemporaryDir& folder)
    {
        qthost::QtHostOptions o;
        o.registryFolder = folder.filePath(QStringLiteral("registro"));
        // Printed pages go to a PDF file, never to a printer of the machine.
        o.printToPdf = folder.filePath(QStringLiteral("stampa.pdf"));
        return o;
    }
};

// Puts `folder` alone on the PATH while it lives, so the desktop's opener is the test's.
class PathOnly
{
public:
    explicit PathOnly(const QString& folder) : saved(qgetenv("PATH"))
    {
        qputenv("PATH", folder.toLocal8Bit());
    }
    ~PathOnly() { qputenv("PATH", saved); }
    PathOnly(const PathOnly&) = delete;
    PathOnly& operator=(const PathOnly&) = delete;

private:
    QByteArray saved;
};

// Writes into `folder` a desktop opener `xdg-open` that writes the path it is asked to open
// into the file `said`, for a test that puts the folder alone on the PATH (PathOnly); false
// when it cannot be written.
inline bool writeOpener(const QString& folder, const QString& said)
{
    QFile f(folder + QStringLiteral("/xdg-open"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("#!/bin/sh\necho \"$1\" > '" + said.toLocal8Bit() + "'\n");
    f.close();
    return f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// The form's window, exposed and made the active window; null (the test failing) when the
// form has no window.
inline QWidget* activate(qthost::QtHost& host, forms::Form& form)
{
    QWidget* window = host.window(form);
    EXPECT_NE(window, nullptr);
    if (!window)
        return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return window;
}

// A left click on the control's widget (the test failing when it has none).
inline void click(qthost::QtHost& host, forms::Control& control)
{
    QWidget* w = host.widget(control);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton);
}

// A left click on the centre of a cell of the grid's table, as the mouse gives it.
inline void clickCell(qthost::QtHost& host, forms::FlexGrid& grid, int row, int col)
{
    auto* table = qobject_cast<QTableView*>(host.widget(grid));
    ASSERT_NE(table, nullptr);
    const QRect cell = table->visualRect(table->model()->index(row, col));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

// The grid shows its first rows, as a register opens: its top row is the first below the fixed
// rows, and the table's first row under the fixed band is that one, not scrolled down to the
// current cell.
inline void expectShowsFirstRows(qthost::QtHost& host, forms::FlexGrid& grid)
{
    auto* table = qobject_cast<QTableView*>(host.widget(grid));
    ASSERT_NE(table, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.topRow(), grid.fixedRows());
    int below = 2;
    for (int r = 0; r < grid.fixedRows(); ++r)
        below += table->rowHeight(r);
    EXPECT_EQ(table->rowAt(below), grid.fixedRows()) << "the grid opened scrolled past its rows";
}

// A click into the control's widget, its text selected and replaced by `text` typed key by
// key.
inline void typeText(qthost::QtHost& host, forms::Control& control, const char* text)
{
    QWidget* w = host.widget(control);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, text);
}

// The calendar of a date picker opened by its drop button and `date` taken in it with Enter, as
// the person picks a day.
inline void pickFromCalendar(qthost::QtHost& host, forms::DatePicker& picker, QDate date)
{
    QWidget* w = host.widget(picker);
    ASSERT_NE(w, nullptr);
    auto* drop = w->findChild<QToolButton*>();
    ASSERT_NE(drop, nullptr);
    QTest::mouseClick(drop, Qt::LeftButton);
    auto* calendar = w->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calendar));
    calendar->setSelectedDate(date);
    QWidget* days = calendar->focusProxy() ? calendar->focusProxy() : calendar;
    QTest::keyClick(days, Qt::Key_Return);
}

// Once a modal window is on the screen (inside its loop), `act` runs on it.
inline void whenModalShown(std::function<void(QWidget&)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            whenModalShown(act);
            return;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(modal));
        act(*modal);
    });
}

// From now on every message box is kept in `asked` and answered by a click: its Yes button
// when `yes` says so for its text, its No button otherwise, its only button when it has one.
inline void answerBoxes(qthost::QtHost& host, std::vector<std::string>& asked,
                        std::function<bool(const std::string&)> yes)
{
    host.setDialogObserver([&asked, yes = std::move(yes)](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        const std::string text = box->text().toStdString();
        asked.push_back(text);
        const QMessageBox::ButtonRole role = yes(text) ? QMessageBox::YesRole : QMessageBox::NoRole;
        QAbstractButton* button = box->buttons().value(0);
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == role)
                button = b;
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    });
}

} // namespace qthost::testing
