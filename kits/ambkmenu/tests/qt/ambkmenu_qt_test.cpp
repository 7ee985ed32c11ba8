// The rights kit on the Qt host: the customers item of the installed customer master shows the
// second user's mark, a click on it in the menu bar clears it, choosing the third user in the
// list stores the second one's rights, and the exit button stores the third one's.
#include "platform/qt/tests/test_qt_host.h"

#include "common/launch/launch.h"
#include "kits/ambkmenu/ambkmenu.h"
#include "kits/ambkmenu/program.h"
#include "platform/testing/fixture.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/textfile.h"
#include "common/users/users_file.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using amb::settings::UsersFile;

// Searches depth first and returns the first action whose text matches exactly, or null. An action
// is compared before its submenu is entered, so a header wins over an item of the same text below
// it.
QAction* findAction(const QList<QAction*>& actions, const QString& text)
{
    for (QAction* a : actions) {
        if (a->text() == text)
            return a;
        if (a->menu())
            if (QAction* found = findAction(a->menu()->actions(), text))
                return found;
    }
    return nullptr;
}

class RightsKitQt : public ambtest::InstallationTest
{
protected:
    // A fixture member, so it outlives the kit that the test body builds on it.
    qthost::testing::TestQtHost host;
};

TEST_F(RightsKitQt, AClickInTheMenuBarWithholdsTheCustomersOfTheUserLeft)
{
    UsersFile users;
    users.utenti[1] = {"Amministratore", "$argon2id$amm", "9", "", std::string(500, '0')};
    // Empty rights lines withhold nothing, so both users start with their items marked.
    users.utenti[2] = {"Rossi", "$argon2id$rossi", "", "", ""};
    users.utenti[3] = {"Bianchi", "$argon2id$bianchi", "", "", ""};
    ASSERT_TRUE(users.write(install()));
    vb::Err err;
    ASSERT_TRUE(vb::writeTextFile(err, programFile("ambrelo.prg"), {"=CLI", "=FOR"}));

    ambkmenu::Program kit(host, install(),
                          amb::launch::kitArguments(amb::launch::readTokens(install()), 0));
    kit.start();
    ambkmenu::Ambkmenu& w = kit.ambkmenu();
    QWidget* window = qthost::testing::activate(host, w);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ambtest::layoutFaults(w), std::vector<std::string>{});
    const QMenuBar* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* clienti = findAction(bar->actions(), QStringLiteral("Gestione archivio clienti"));
    QAction* fornitori = findAction(bar->actions(), QStringLiteral("Gestione archivio fornitori"));
    ASSERT_NE(clienti, nullptr);
    ASSERT_NE(fornitori, nullptr);
    EXPECT_TRUE(clienti->isVisible());
    EXPECT_TRUE(clienti->isChecked());

    clienti->trigger();
    // Lets pending events run before the form's mark and the Qt action are checked.
    QTest::qWait(0);
    EXPECT_FALSE(w.menu("x_ambcli").checked());
    EXPECT_FALSE(clienti->isChecked());

    auto* combo = qobject_cast<QComboBox*>(host.widget(w.Combo1));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("02 Rossi"));
    // Setting the index from code does not emit `activated`, which Qt keeps for user choices, so
    // the test emits it itself. Index 2 is slot 3, since slots 1 to 3 are filled without a gap.
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    QTest::qWait(0);
    EXPECT_EQ(w.utentecorrente, 3);
    // Bianchi's own line sets the mark again; the one cleared for Rossi must not carry over.
    EXPECT_TRUE(clienti->isChecked());

    fornitori->trigger();
    QTest::qWait(0);
    qthost::testing::click(host, w.bottone[ambkmenu::bottoneEsci]);
    EXPECT_TRUE(kit.app().quitting());

    UsersFile after;
    ASSERT_EQ(after.read(install()), UsersFile::ReadStatus::Ok);
    // Position p is character p - 1: customers at 101 are read at index 100, suppliers at 128 at
    // index 127. Each user must lose only the item clicked while he was chosen.
    EXPECT_EQ(after.utenti[2][4][100], '1'); // customers withheld from Rossi
    EXPECT_EQ(after.utenti[2][4][127], '0');
    EXPECT_EQ(after.utenti[3][4][100], '0');
    EXPECT_EQ(after.utenti[3][4][127], '1'); // suppliers withheld from Bianchi
    EXPECT_EQ(after.utenti[2][1], "$argon2id$rossi");
}

} // namespace
