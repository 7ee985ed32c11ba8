// The agents program's windows on the Qt host, driven with real clicks and keys.
#include "platform/qt/tests/test_qt_host.h"
#include "common/ambnote/ambnote.h"
#include "masters/ambage/ambagec.h"
#include "masters/ambage/ambagee.h"
#include "masters/ambage/ambagef.h"
#include "masters/ambage/ambagep.h"
#include "masters/ambage/tests/ambage_fixture.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/qt/tests/reach_check.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

namespace {

using qthost::testing::TestQtHost;

class AgentProgramQt : public AgentProgramOn<TestQtHost>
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
    void click(forms::Control& c) { QTest::mouseClick(host.widget(c), Qt::LeftButton); }
};

} // namespace

// A new agent typed and stored with the mouse and the keyboard, then each report window opened
// from its button: it shows that agent and its customer.
TEST_F(AgentProgramQt, AnAgentTypedAndStoredShowsInEveryReportWindow)
{
    putCustomer(1, "CLIENTE UNO", 12, "ANCONA");
    startProgram();
    ASSERT_NE(showActive(form()), nullptr);
    click(form().bottone[1]);
    ASSERT_EQ(form().modo(), ambage::Modo::New);
    QTest::keyClicks(host.widget(form().Text2[0]), "Gialli Anna");
    QTest::keyClick(host.widget(form().Text2[0]), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), host.widget(form().Text2[1]));
    QTest::mouseClick(host.widget(form().Text2[23]), Qt::LeftButton);
    QTest::keyClicks(host.widget(form().Text2[23]), "12");
    click(form().bottone[9]);
    ASSERT_EQ(form().modo(), ambage::Modo::Browsing);
    EXPECT_EQ(vb::trim(readRecord<amb::records::RecAgente>("ambrelo.age", 1).nome), "Gialli Anna");

    struct Window
    {
        int button;
        amb::report::ReportWindow* window;
        int column; // where the customer or the agent shows
        std::string text;
    };
    for (const Window& w :
         {Window{5, &program->ambagee(), 0, "Gialli Anna"},
          Window{6, &program->ambagec(), 2, "CLIENTE UNO"}, Window{7, &program->ambagep(), 0, ""},
          Window{11, &program->ambagef(), 0, ""}}) {
        SCOPED_TRACE(w.button);
        click(form().bottone[w.button]);
        ASSERT_TRUE(w.window->visible());
        click(w.window->bottone[4]);
        EXPECT_EQ(vb::trim(w.window->elenco.textMatrix(1, w.column)), w.text);
        const std::vector<std::string> faults = qthost::testing::reachFaults(host, *w.window);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
        click(w.window->bottone[0]);
        EXPECT_FALSE(w.window->visible());
        EXPECT_TRUE(form().visible());
    }
    const std::vector<std::string> faults = qthost::testing::reachFaults(host, form());
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    program->endProgram();
}

// An agent without a name is refused with a message before anything is written, new or
// changed, and stays on the form to be completed.
TEST_F(AgentProgramQt, AnAgentWithoutANameIsRefusedBeforeAnyWrite)
{
    putAgent(1, "ROSSI LUCA");
    startProgram();
    ASSERT_NE(showActive(form()), nullptr);
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    const std::string before = readBytes(companyFile("ambrelo.age"));
    for (const int command : {1, 2}) { // new, change
        SCOPED_TRACE(command);
        asked.clear();
        click(form().bottone[command]);
        ASSERT_NE(form().modo(), ambage::Modo::Browsing);
        QWidget* name = host.widget(form().Text2[0]);
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(name, Qt::Key_Delete);
        QTest::keyClicks(name, "   ");
        click(form().bottone[9]);
        EXPECT_EQ(asked, std::vector<std::string>{"Inserire il nome dell'agente"});
        EXPECT_NE(form().modo(), ambage::Modo::Browsing);
        EXPECT_EQ(program->app().focusedControl(), &form().Text2[0]);
        EXPECT_EQ(readBytes(companyFile("ambrelo.age")), before);
        click(form().bottone[8]); // Annulla
    }
    program->endProgram();
}

// The notes of an agent: typed into the box on the screen, made bold with the toolbar,
// stored with the button after a Yes, and shown again with their format when reopened.
TEST_F(AgentProgramQt, AnAgentsNotesTypedAndStoredComeBackWhenReopened)
{
    putAgent(1, "GIALLI ANNA");
    startProgram();
    ASSERT_NE(showActive(form()), nullptr);
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    amb::ambnote::Ambnote& note = program->ambnote();
    click(form().bottone[10]);
    ASSERT_NE(showActive(note), nullptr);
    EXPECT_EQ(vb::trim(note.caption()), "Scheda:GIALLI ANNA");
    auto* edit = qobject_cast<QTextEdit*>(host.widget(note.testo));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, "Telefonare");
    edit->selectAll();
    QApplication::processEvents();
    auto* bar = qobject_cast<QToolBar*>(host.widget(note.Toolbar));
    ASSERT_NE(bar, nullptr);
    bool clicked = false;
    for (QAction* a : bar->actions())
        if (a->objectName() == QLatin1String("grassetto")) {
            a->trigger();
            clicked = true;
            break;
        }
    ASSERT_TRUE(clicked);
    QApplication::processEvents();
    const std::vector<std::string> faults = qthost::testing::reachFaults(host, note);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    click(note.bottone[0]);
    EXPECT_EQ(asked, std::vector<std::string>{"Memorizzare le modifiche?"});
    EXPECT_FALSE(note.visible());
    const std::string path = companyFile("amb1.age");
    ASSERT_TRUE(exists(path));
    EXPECT_EQ(forms::RichText::fromRtf(readBytes(path)).text(), "Telefonare");

    click(form().bottone[10]);
    ASSERT_NE(showActive(note), nullptr);
    // A window unloaded and shown again is a new widget.
    edit = qobject_cast<QTextEdit*>(host.widget(note.testo));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Telefonare"));
    QTextCursor cursor(edit->document());
    cursor.setPosition(3);
    EXPECT_GE(cursor.charFormat().fontWeight(), QFont::Bold); // the screen shows it bold
    EXPECT_TRUE(note.testo.document().formatAt(3).bold);
    program->endProgram();
}
