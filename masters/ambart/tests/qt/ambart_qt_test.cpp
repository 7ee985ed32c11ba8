// The article window on the Qt host, driven with real clicks and keys: a new article typed
// into the card and stored, then found again by its barcode.
#include "platform/qt/tests/test_qt_host.h"
#include "masters/ambart/ambarti.h"
#include "masters/ambart/article_reports.h"
#include "masters/ambart/tests/ambart_fixture.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/qt/tests/reach_check.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

using qthost::testing::TestQtHost;

// Drives the program's windows through their real Qt widgets, so focus, Enter handling and clicks
// go through the host and not through direct calls on the controls. A test shows a window with
// showActive first, then uses click and typeInto on its controls, and afterwards checks both the
// form's state and the stored records.
class ArticleProgramQt : public ArticleProgramOn<TestQtHost>
{
protected:
    // Returns null when the form has no widget. The checks here are EXPECTs because a fatal ASSERT
    // cannot be used in a function that returns a value, so callers wrap the call in ASSERT_NE to
    // stop the test.
    QWidget* showActive(forms::Form& f)
    {
        f.show();
        QWidget* window = host.window(f);
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        // QApplication::focusWidget() follows the active window, so keys sent before activation
        // could have no receiver.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    void click(forms::Control& c)
    {
        QWidget* w = host.widget(c);
        ASSERT_NE(w, nullptr) << qthost::testing::controlName(c);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // Clicks into a box and types, as a person does.
    void typeInto(forms::TextBox& box, const QString& text)
    {
        click(box);
        // The keys go to whichever widget has the focus, not to the box passed in. Without this
        // check, text meant for a box that hands its focus on would land in another control.
        ASSERT_EQ(program->app().focusedControl(), &box) << qthost::testing::controlName(box);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
};

TEST_F(ArticleProgramQt, ANewArticleTypedAndStoredIsFoundByItsBarcode)
{
    writeCodeTables();
    // Stored before the program starts, so the article typed below becomes record 2.
    putArticle(1, "ESISTENTE");
    startProgram();
    ASSERT_NE(showActive(form()), nullptr);
    const std::vector<std::string> faults = qthost::testing::reachFaults(host, form());
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);

    click(form().bottone[1]);
    ASSERT_EQ(form().modo(), ambart::Modo::New);
    typeInto(form().Text2[0], "bullone-8");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(program->app().focusedControl(), &form().Text2[1]) << "Enter moves on";
    // No click here: the text reaches Text2[1] only because Enter moved the focus there.
    QTest::keyClicks(QApplication::focusWidget(), "Bullone 8 mm");
    click(form().xbottone[1]); // EAN-13 from the internal series
    const std::string barcode = form().Text2[2].text();
    // The data digits are 000000000001. The last of them has weight 3, so the sum is 3 and the
    // check digit is 10 - 3 = 7.
    EXPECT_EQ(barcode, "0000000000017");
    typeInto(form().Text2[17], "12");
    // Prices typed the Italian way keep their decimals.
    typeInto(form().Text2[10], "1,5");
    // The dot groups thousands and the comma starts the decimals, so 1234.56 is expected in the
    // record.
    typeInto(form().Text2[12], "1.234,56");
    click(form().bottone[9]);
    EXPECT_EQ(form().modo(), ambart::Modo::Browsing);
    EXPECT_EQ(counter(Slot::Articoli).count, 2);
    EXPECT_EQ(vb::rtrim(article(2).codice), "bullone-8");
    EXPECT_EQ(vb::rtrim(article(2).codicebarre), barcode);
    EXPECT_DOUBLE_EQ(article(2).prezzo1, 1.5);
    EXPECT_DOUBLE_EQ(article(2).prezzo2, 1234.56);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 1) << "the initial load of 12";

    // Back to the first article, then the barcode typed into the search box.
    form().HScroll1.setValue(1);
    // Only the first nine of the thirteen characters are typed, so the search must work from a
    // leading part of the code.
    typeInto(form().nome, QString::fromStdString(barcode.substr(0, 9)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // This proves the search only because the scroll bar had moved the form off the new article.
    EXPECT_EQ(form().Text2[0].text(), "bullone-8");
    EXPECT_EQ(form().nome.text(), "");
    program->endProgram();
}

TEST_F(ArticleProgramQt, TheImportMapIsTypedWithEnterMovingAlongAndTheSideWindowsAreReached)
{
    writeCodeTables();
    putArticle(1, "ESISTENTE");
    startProgram();
    ASSERT_NE(showActive(form()), nullptr);
    click(form().bottone[5]);
    ambart::Ambarti& w = program->ambarti();
    ASSERT_NE(showActive(w), nullptr);
    std::vector<std::string> faults = qthost::testing::reachFaults(host, w);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    // The file name comes only through the browse button: its box passes the focus on.
    click(w.text2[0]);
    EXPECT_EQ(program->app().focusedControl(), &w.mot[0]);
    QTest::keyClicks(QApplication::focusWidget(), "1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(program->app().focusedControl(), &w.cred[0]);
    QTest::keyClicks(QApplication::focusWidget(), "6");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(program->app().focusedControl(), &w.mot[1]) << "on to the next field's start";
    // The boxes count from 0 and the stored map from 1: mot[0] fills start[1] and cred[0] fills
    // length[1].
    EXPECT_DOUBLE_EQ(program->importazione.start[1], 1);
    EXPECT_DOUBLE_EQ(program->importazione.length[1], 6);
    click(w.impo);
    EXPECT_EQ(w.text2[6].text(), "100");
    click(w.bottone[0]);
    EXPECT_FALSE(w.visible());

    click(form().bottone[7]);
    // The button click must already have created the window's widget, or at least showActive must
    // be able to; its null result ends the test before the reach check.
    ASSERT_NE(showActive(program->ambarta()), nullptr);
    faults = qthost::testing::reachFaults(host, program->ambarta());
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    click(program->ambarta().bottone[0]);
    click(form().bottone[6]);
    ASSERT_NE(showActive(program->ambstms()), nullptr);
    faults = qthost::testing::reachFaults(host, program->ambstms());
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    program->endProgram();
}

} // namespace
