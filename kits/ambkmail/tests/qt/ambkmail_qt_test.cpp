// The kit's windows on the Qt host, driven with real clicks and keys.
#include "platform/qt/tests/test_qt_host.h"
#include "kits/ambkmail/tests/ambkmail_fixture.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/qt/tests/reach_check.h"

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

namespace {

using qthost::testing::TestQtHost;

class KitQt : public KitProgramOn<TestQtHost>
{
protected:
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

} // namespace

// The main window: every control is reached, and a click on a row of the grid on the screen
// toggles that row's mark.
TEST_F(KitQt, AClickOnARowTogglesItsMarkAndEveryControlIsReached)
{
    putCustomers({customer("ALFA", "a@example.it"), customer("BETA", "b@example.it")});
    startProgram();
    ASSERT_NE(showActive(form()), nullptr);
    const std::vector<std::string> faults = qthost::testing::reachFaults(host, form());
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    auto* table = qobject_cast<QTableView*>(host.widget(form().elenco));
    ASSERT_NE(table, nullptr);
    const QRect cell = table->visualRect(table->model()->index(2, 1));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(marks(), (std::vector<std::string>{"SI", "NO"}));
    program->endProgram();
}

// The editor: text typed into the box on the screen, made bold with the toolbar's button,
// centred, and saved as the first layout; the choice list then shows it.
TEST_F(KitQt, TheEditorTakesTypedTextTheToolbarAndSaves)
{
    startProgram();
    ASSERT_NE(showActive(form()), nullptr);
    form().bottone[1].click();
    ambkmail::Ambnote& editor = program->ambnote();
    ASSERT_NE(showActive(editor), nullptr);
    auto* edit = qobject_cast<QTextEdit*>(host.widget(editor.testo));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, "Buon Natale");
    EXPECT_EQ(editor.testo.text(), "Buon Natale");
    edit->selectAll();
    QApplication::processEvents();
    EXPECT_EQ(editor.testo.selLength(), 11);
    auto* bar = qobject_cast<QToolBar*>(host.widget(editor.Toolbar));
    ASSERT_NE(bar, nullptr);
    // The toolbar rebuilds its actions after each click: each is looked up when clicked.
    auto click = [bar](const char* key) {
        const QList<QAction*> actions = bar->actions();
        for (QAction* a : actions)
            if (a->objectName() == QLatin1String(key)) {
                a->trigger();
                QApplication::processEvents();
                return true;
            }
        return false;
    };
    ASSERT_TRUE(click("grassetto"));
    EXPECT_TRUE(editor.Toolbar.button(amb::ambnote::grassetto).pressed);
    EXPECT_EQ(editor.testo.selLength(), 11);
    ASSERT_TRUE(click("centro"));
    EXPECT_TRUE(editor.testo.document().formatAt(3).bold);
    EXPECT_EQ(editor.testo.document().paragraphFormat(0).alignment, forms::Alignment::Center);
    // The editor shows what the model holds: bold and centred.
    EXPECT_EQ(edit->document()->begin().blockFormat().alignment() & Qt::AlignHCenter,
              Qt::AlignHCenter);
    editor.Text2.setText("Natale");
    QTest::mouseClick(host.widget(editor.bottone[7]), Qt::LeftButton);
    EXPECT_FALSE(editor.visible());
    EXPECT_EQ(form().tabulato.text().substr(0, 10), "001 Natale");

    // "Se desideri creare un nuovo prospetto...": No edits the chosen one.
    QStringList seen;
    host.setDialogObserver([&seen](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        seen << box->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("No"))
                QTest::mouseClick(b, Qt::LeftButton);
    });
    form().bottone[1].click();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(editor.prospetto(), 1);
    EXPECT_EQ(editor.testo.text(), "Buon Natale");
    ASSERT_NE(showActive(editor), nullptr);
    editor.bottone[1].click();
    ambkmail::Ambsel& list = program->ambsel();
    QWidget* listWindow = showActive(list);
    ASSERT_NE(listWindow, nullptr);
    EXPECT_EQ(list.elenco.textMatrix(1, 0), "001");
    editor.testo.setText("da sostituire");
    auto* table = qobject_cast<QTableView*>(host.widget(list.elenco));
    ASSERT_NE(table, nullptr);
    const QRect cell = table->visualRect(table->model()->index(1, 1));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(list.visible());
    EXPECT_EQ(editor.testo.text(), "Buon Natale");
    program->endProgram();
}
