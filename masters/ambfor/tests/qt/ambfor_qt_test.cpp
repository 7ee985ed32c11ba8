// The supplier program's windows on the Qt host, driven with real clicks and keys.
#include "platform/qt/tests/test_qt_host.h"
#include "common/ambsel/ambsel.h"
#include "masters/ambfor/ambclii.h"
#include "masters/ambfor/ambclis.h"
#include "masters/ambfor/ambclis2.h"
#include "masters/ambfor/tests/ambfor_fixture.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/qt/tests/reach_check.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

using qthost::testing::TestQtHost;

class SupplierProgramQt : public SupplierProgramOn<TestQtHost>
{
protected:
    QWidget* showActive(forms::Form& f)
    {
        f.show();
        QWidget* window = host.window(f);
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    void typeInto(forms::TextBox& box, const char* text)
    {
        QWidget* w = host.widget(box);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
        ASSERT_EQ(form().app().focusedControl(), &box);
        // Over what the box holds (a proposed account number), as a person retypes it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
};

} // namespace

TEST_F(SupplierProgramQt, EveryControlOfTheWindowsIsClickedAndReachedWithTab)
{
    putSupplier(1, "ROSSI SPA");
    writeText(programFile("ambrelo.prg"), {"=FTR", "=PAG", "=PIA"});
    startProgram();
    program->numrecord = 1;
    // The supplier card is left out: its grid is its only tab stop, and Tab has nowhere else
    // to go.
    for (forms::Form* f : std::vector<forms::Form*>{&form(), &program->ambsel(),
                                                    &program->ambclis2(), &program->ambclii()}) {
        ASSERT_NE(showActive(*f), nullptr) << f->name();
        EXPECT_FALSE(qthost::testing::workableControls(host, *f).empty()) << f->name();
        const std::vector<std::string> faults = qthost::testing::reachFaults(host, *f);
        EXPECT_TRUE(faults.empty()) << f->name() << ": " << ::testing::PrintToString(faults);
        f->hide();
    }
    program->endProgram();
}

// A new supplier typed and stored with the mouse and the keyboard, then found again through
// the selection list by a double click on its row.
TEST_F(SupplierProgramQt, ANewSupplierTypedAndStoredIsPickedFromTheList)
{
    putSupplier(1, "ALFA");
    startProgram();
    ASSERT_NE(showActive(form()), nullptr);
    QTest::mouseClick(host.widget(form().bottone[1]), Qt::LeftButton);
    ASSERT_EQ(form().modo(), ambfor::Modo::New);
    typeInto(form().Text2[0], "Zeta Ricambi");
    typeInto(form().Text2[26], "26");
    typeInto(form().Text2[27], "1");
    typeInto(form().Text2[28], "7");
    QTest::mouseClick(host.widget(form().bottone[9]), Qt::LeftButton);
    ASSERT_EQ(form().modo(), ambfor::Modo::Browsing);
    EXPECT_EQ(vb::trim(readRecord<amb::records::RecFornitore>("ambrelo.for", 2).nome),
              "Zeta Ricambi");
    EXPECT_EQ(readRecord<amb::records::RecFornitore>("ambrelo.for", 2).contofornitore, "26010007");

    typeInto(form().nome, "ric");
    QTest::mouseClick(host.widget(form().b_lista), Qt::LeftButton);
    auto& sel = program->ambsel();
    ASSERT_TRUE(sel.visible());
    QWidget* list = host.window(sel);
    ASSERT_TRUE(list && QTest::qWaitForWindowExposed(list));
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    auto* table = qobject_cast<QTableView*>(host.widget(sel.elenco));
    ASSERT_NE(table, nullptr);
    const QRect cell = table->visualRect(table->model()->index(1, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(sel.visible());
    EXPECT_EQ(form().recordcorrente(), 2);
    EXPECT_EQ(form().Text2[0].text(), "Zeta Ricambi");
    program->endProgram();
}

// A supplier stored a moment ago is found by its name: the search runs in the sorted index.
TEST_F(SupplierProgramQt, ASupplierJustStoredIsFoundByItsName)
{
    long n = 0;
    for (const char* name : {"ALFA", "BETA", "DELTA", "GAMMA"})
        putSupplier(++n, name);
    startProgram();
    ASSERT_NE(showActive(form()), nullptr);
    QTest::mouseClick(host.widget(form().bottone[1]), Qt::LeftButton);
    ASSERT_EQ(form().modo(), ambfor::Modo::New);
    typeInto(form().Text2[0], "Abaco");
    typeInto(form().Text2[26], "26");
    typeInto(form().Text2[27], "1");
    typeInto(form().Text2[28], "7");
    QTest::mouseClick(host.widget(form().bottone[9]), Qt::LeftButton);
    ASSERT_EQ(form().modo(), ambfor::Modo::Browsing);
    typeInto(form().nome, "abaco");
    QTest::keyClick(host.widget(form().nome), Qt::Key_Return);
    EXPECT_EQ(form().Text2[0].text(), "Abaco");
    EXPECT_EQ(form().recordcorrente(), 5);
    program->endProgram();
}
