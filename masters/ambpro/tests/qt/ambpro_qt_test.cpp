// The products program's windows on the Qt host, driven with real clicks and keys.
#include "platform/qt/tests/test_qt_host.h"
#include "masters/ambpro/ambprov.h"
#include "masters/ambpro/tests/ambpro_fixture.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/qt/tests/reach_check.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

using qthost::testing::TestQtHost;

// Takes the helpers of the shared product fixture and runs them on a host that has real Qt
// widgets, so that focus and key handling are those of Qt.
class ProductProgramQt : public ProductProgramOn<TestQtHost>
{
protected:
    // Waits until the window is exposed and active, because Qt reports a focus widget only while
    // one of the application's windows is active. Returns null after recording a failure, so
    // callers must test the result.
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
    void click(forms::Control& c) { QTest::mouseClick(host.widget(c), Qt::LeftButton); }
};

} // namespace

// A sheet typed in the editor with the mouse and the keyboard (a code and Enter, a quantity),
// stored, then the usage check of the component lists the product.
TEST_F(ProductProgramQt, ASheetTypedAndStoredShowsInTheUsageCheck)
{
    putArticle(1, "BULLONE", 2);
    putArticle(2, "TELAIO", 0);
    startProgram();
    ASSERT_NE(showActive(form()), nullptr);
    // Position 2 selects TELAIO, the product whose sheet is about to be written.
    form().HScroll1.setValue(2);
    click(form().bottone[1]);
    ambpro::Ambproc& e = editor();
    ASSERT_TRUE(e.visible());
    click(e.artic[0]);
    // Three lower-case letters and Enter are enough to find BULLONE. The focus then moves to the
    // quantity, and Enter there moves it on to the price.
    QTest::keyClicks(host.widget(e.artic[0]), "bul");
    QTest::keyClick(host.widget(e.artic[0]), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), host.widget(e.quantita[0]));
    QTest::keyClicks(host.widget(e.quantita[0]), "3");
    QTest::keyClick(host.widget(e.quantita[0]), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), host.widget(e.prezzo[0]));
    // Read while the editor is still open, before the button that stores the sheet closes it.
    const std::vector<std::string> editorFaults = qthost::testing::reachFaults(host, e);
    EXPECT_TRUE(editorFaults.empty()) << ::testing::PrintToString(editorFaults);
    click(e.comando[1]);
    EXPECT_FALSE(e.visible());
    // The stored sheet is the first in the archive, and its number is now in the product's own
    // record.
    EXPECT_EQ(article(2).prodotto, 1);
    EXPECT_TRUE(form().Label4.visible());

    // Back to BULLONE, the component, since the check lists the products that use the selected
    // article.
    form().HScroll1.setValue(1);
    click(form().bottone[4]);
    ambpro::Ambprov& w = program->ambprov();
    ASSERT_TRUE(w.visible());
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 0)), "TELAIO");
    // The 3 typed in the editor comes back from the stored sheet with two decimals.
    EXPECT_EQ(w.elenco.textMatrix(1, 3), "3,00");
    click(w.bottone[0]);
    EXPECT_FALSE(w.visible());
    const std::vector<std::string> faults = qthost::testing::reachFaults(host, form());
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    program->endProgram();
}
