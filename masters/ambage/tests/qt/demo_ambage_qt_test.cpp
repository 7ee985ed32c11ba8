// The agents program on a new user's demo installation, on the Qt host, as the main program's
// menu starts it: the first agent found by its name, its notes kept by the demo shown with
// their bold word by the notes window; a line added, stored after a Yes and shown again when
// the window is reopened.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/ambnote/ambnote.h"
#include "masters/ambage/ambage.h"
#include "masters/ambage/program.h"
#include "platform/forms/rich_text.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "shell/ambrelo/testing/menu_start.h"

#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <memory>
#include <string>
#include <vector>

namespace {

class DemoAgentsQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoAgentsQt, TheFirstAgentsNotesShowWithTheirFormatAndTakeALineTypedIn)
{
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    const std::unique_ptr<ambage::Program> started =
        ambrelo::testing::programFromMenu<ambage::Program>(host, install,
                                                           {"Vendite", "Gestione archivio agenti"});
    ASSERT_NE(started, nullptr);
    ambage::Program& program = *started;
    program.start();
    ambage::Ambage& f = program.ambage();
    ASSERT_NE(qthost::testing::activate(host, f), nullptr);
    // The first agent, found by its name.
    qthost::testing::typeText(host, f.nome, ambdemo::demoAgents()[0].nome);
    click(f.b_cerca);

    click(f.bottone[10]);
    amb::ambnote::Ambnote& note = program.ambnote();
    ASSERT_NE(qthost::testing::activate(host, note), nullptr);
    EXPECT_EQ(note.file(), install.companyFile(0, "amb1.age"));
    auto* edit = qobject_cast<QTextEdit*>(host.widget(note.testo));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Zona: Marche e Abruzzo.\nVisite il martedì."));
    QTextCursor cursor(edit->document());
    cursor.setPosition(3);
    EXPECT_GE(cursor.charFormat().fontWeight(), QFont::Bold);
    cursor.setPosition(9);
    EXPECT_LT(cursor.charFormat().fontWeight(), QFont::Bold);

    // A line typed at the end, stored after the question.
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "Nuovo listino da aprile.");
    asked.clear();
    click(note.bottone[0]);
    EXPECT_EQ(asked, std::vector<std::string>{"Memorizzare le modifiche?"});
    EXPECT_FALSE(note.visible());
    vb::Err err;
    const std::string stored = vb::readFile(err, install.companyFile(0, "amb1.age"));
    ASSERT_FALSE(err);
    EXPECT_EQ(forms::RichText::fromRtf(stored).text(),
              "Zona: Marche e Abruzzo.\nVisite il martedì.\nNuovo listino da aprile.");

    click(f.bottone[10]);
    ASSERT_NE(qthost::testing::activate(host, note), nullptr);
    edit = qobject_cast<QTextEdit*>(host.widget(note.testo));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(
        edit->toPlainText(),
        QStringLiteral("Zona: Marche e Abruzzo.\nVisite il martedì.\nNuovo listino da aprile."));
    program.endProgram();
}
