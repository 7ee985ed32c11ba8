// The customer program's windows on the Qt host, driven with real clicks and keys.
#include "platform/qt/tests/test_qt_host.h"
#include "masters/ambcli/ambclii.h"
#include "masters/ambcli/ambstcb.h"
#include "common/ambstis/ambstis.h"
#include "masters/ambcli/tests/ambcli_fixture.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/qt/tests/reach_check.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>

#include <cstdlib>

namespace {

using qthost::testing::TestQtHost;

class CustomerProgramQt : public CustomerProgramOn<TestQtHost>
{
protected:
    // Shows the form, active, as a person meets it.
    QWidget* showActive(forms::Form& form)
    {
        form.show();
        QWidget* window = host.window(form);
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
};

// The texts of the form's text boxes, in declaration order.
std::vector<std::string> texts(const forms::Form& form)
{
    std::vector<std::string> out;
    for (const forms::Control* c : form.controls())
        if (auto* t = dynamic_cast<const forms::TextBox*>(c))
            out.push_back(t->text());
    return out;
}

} // namespace

// The boxes of the record length and of the replacement values lie inside the frames around
// them: they are clicked and reached with Tab like every other box, and what is typed goes
// into the box clicked.
TEST_F(CustomerProgramQt, EveryBoxOfTheImportWindowIsClickedAndReachedWithTab)
{
    writeCodeTables();
    startProgram();
    ambcli::Ambclii& w = program->ambclii();
    QWidget* window = showActive(w);
    ASSERT_NE(window, nullptr);

    const std::vector<std::string> faults = qthost::testing::reachFaults(host, w);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);

    struct Case
    {
        forms::TextBox& box;
        forms::TextBox& from; // the box next to it in the tab order
        bool backwards;       // Shift+Tab from there
    };
    const Case cases[] = {{w.text2[1], w.text2[2], true},
                          {w.text2[2], w.text2[1], false},
                          {w.text2[3], w.text2[2], false},
                          {w.text2[4], w.text2[3], false}};
    for (const Case& c : cases) {
        QWidget* box = host.widget(c.box);
        ASSERT_NE(box, nullptr);
        // A click at the middle of the box, as the window receives it.
        const QPoint at = box->mapTo(window, box->rect().center());
        QWidget* hit = window->childAt(at);
        ASSERT_NE(hit, nullptr) << qthost::testing::controlName(c.box);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, at));
        EXPECT_EQ(w.app().focusedControl(), &c.box) << qthost::testing::controlName(c.box);
        const std::vector<std::string> before = texts(w);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), "1");
        EXPECT_EQ(c.box.text(), "1") << qthost::testing::controlName(c.box);
        c.box.setText("");
        EXPECT_EQ(texts(w), before) << "typed into another box than "
                                    << qthost::testing::controlName(c.box);

        // Tab or Shift+Tab from the box next to it.
        c.from.setFocus();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        if (c.backwards)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(w.app().focusedControl(), &c.box) << qthost::testing::controlName(c.box);
    }
    program->endProgram();
}

// The customer card, its list and the period windows, as they open over one customer.
TEST_F(CustomerProgramQt, EveryControlOfTheProgramsWindowsIsClickedAndReachedWithTab)
{
    writeCodeTables();
    putAccounts({{"05030001  ", "ROSSI MARIO"}});
    putCustomer(1, "ROSSI MARIO");
    startProgram();
    program->cliscelto = 1;
    program->codconto = "05030001";
    const std::vector<forms::Form*> forms = {&program->ambcli(), &program->ambsel(),
                                             &program->ambstis(), &program->ambstcb()};
    for (forms::Form* form : forms) {
        ASSERT_NE(showActive(*form), nullptr) << form->name();
        EXPECT_FALSE(qthost::testing::workableControls(host, *form).empty()) << form->name();
        const std::vector<std::string> faults = qthost::testing::reachFaults(host, *form);
        EXPECT_TRUE(faults.empty()) << form->name() << ": " << ::testing::PrintToString(faults);
        form->hide();
    }
    program->endProgram();
}

// A double click on a row of the customer list, through the grid on the screen, opens the
// customer of that row: also one with an empty name, one of two equal names, accented names.
TEST_F(CustomerProgramQt, ADoubleClickOnARowOfTheListOpensThatRowsCustomer)
{
    const std::vector<std::string> names = {"ROSSI", "", "ROSSI", "\xC3\x80NCORA",
                                            "CITT\xC3\x80 SRL"};
    for (size_t i = 0; i < names.size(); ++i)
        putCustomer(static_cast<long>(i) + 1, names[i], false);
    startProgram();
    ASSERT_NE(showActive(form()), nullptr);
    auto& sel = program->ambsel();
    for (int row = 1; row <= static_cast<int>(names.size()); ++row) {
        QTest::mouseClick(host.widget(form().b_lista), Qt::LeftButton);
        ASSERT_TRUE(sel.visible());
        QWidget* list = host.window(sel);
        ASSERT_TRUE(list && QTest::qWaitForWindowExposed(list));
        list->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(list));
        auto* table = qobject_cast<QTableView*>(host.widget(sel.elenco));
        ASSERT_NE(table, nullptr);
        const long record = std::atol(sel.elenco.textMatrix(row, 5).c_str());
        ASSERT_GE(record, 1);
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        ASSERT_TRUE(cell.isValid());
        // The double click as the window system gives it: a whole click, then the second
        // press.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_FALSE(sel.visible()) << "row " << row;
        EXPECT_EQ(form().numcli(), record) << "row " << row;
        EXPECT_EQ(form().Text2[0].text(), names[static_cast<size_t>(record - 1)]) << "row " << row;
    }
    program->endProgram();
}

// The dates of the ledger card's period, typed over the shown ones and confirmed with Enter
// from box to box: each holds the date typed, and an impossible one keeps the date shown.
TEST_F(CustomerProgramQt, TheLedgerCardsPeriodTakesTheDatesTypedOverTheShownOnes)
{
    writeCodeTables();
    putAccounts({{"05030001  ", "ROSSI MARIO"}});
    putCustomer(1, "ROSSI MARIO");
    startProgram();
    program->cliscelto = 1;
    program->codconto = "05030001";
    ambcli::Ambstis& card = program->ambstis();
    ASSERT_NE(showActive(card), nullptr);
    const std::string shownEnd = card.text1[1].text();
    ASSERT_FALSE(shownEnd.empty());

    QWidget* first = host.widget(card.text1[0])->findChild<QLineEdit*>();
    ASSERT_NE(first, nullptr);
    QTest::mouseClick(first, Qt::LeftButton);
    QTest::keyClicks(first, "25/03/2025");
    QTest::keyClick(first, Qt::Key_Return);
    ASSERT_EQ(card.app().focusedControl(), &card.text1[1]);
    // A day the month does not have is refused by name as Enter leaves the box, which keeps
    // its date and the focus.
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    QTest::keyClicks(QApplication::focusWidget(), "31/02/2024");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(asked, std::vector<std::string>{"La data 31/02/2024 non è valida: resta il " +
                                              shownEnd + "."});
    ASSERT_EQ(card.app().focusedControl(), &card.text1[1]);
    // The box closed, the window is active again and the third box is clicked.
    ASSERT_NE(showActive(card), nullptr);
    QWidget* third = host.widget(card.text1[2])->findChild<QLineEdit*>();
    ASSERT_NE(third, nullptr);
    QTest::mouseClick(third, Qt::LeftButton);
    ASSERT_EQ(card.app().focusedControl(), &card.text1[2]);
    QTest::keyClicks(third, "01032025");
    QTest::keyClick(third, Qt::Key_Tab);

    EXPECT_EQ(card.text1[0].text(), "25/03/2025");
    EXPECT_EQ(card.text1[1].text(), shownEnd);
    EXPECT_EQ(host.widget(card.text1[1])->findChild<QLineEdit*>()->text().toStdString(), shownEnd);
    EXPECT_EQ(card.text1[2].text(), "01/03/2025");
    program->endProgram();
}

// The window's close box, pressed while a new customer is being typed, asks before it drops it:
// No keeps the window with what was typed, Yes ends the program.
TEST_F(CustomerProgramQt, TheCloseBoxAsksBeforeItDropsANewCustomerBeingTyped)
{
    writeCodeTables();
    putCustomer(1, "ROSSI MARIO");
    startProgram();
    ambcli::Ambcli& w = form();
    QWidget* window = showActive(w);
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(host.widget(w.bottone[1]), Qt::LeftButton);
    ASSERT_EQ(w.modo(), amb::masters::Modo::New);
    qthost::testing::typeText(host, w.Text2[0], "Cooperativa Agricola");
    const std::string typed = w.Text2[0].text();
    ASSERT_EQ(typed, "Cooperativa Agricola");
    const std::vector<std::string> question{
        "I dati inseriti non sono stati memorizzati: uscire senza memorizzarli?"};
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return false; });
    window->close();
    EXPECT_EQ(asked, question);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(w.loaded());
    EXPECT_EQ(w.Text2[0].text(), typed);
    asked.clear();
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    window->close();
    EXPECT_EQ(asked, question);
    EXPECT_TRUE(program->app().quitting());
}
