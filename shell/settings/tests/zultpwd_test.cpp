/*
 * Checks the users table window against `ambrelo.pxd`, a text file of 99 users with five lines
 * each: name, stored password and three lines the window does not show. The tests write such a
 * file or leave it out, open the window, edit names (Text1) and passwords (sc4) by row, and
 * compare the file after a save or an exit. Their common rule is that a save changes what was
 * edited and leaves the other lines as they stand in the file.
 */
#include "shell/settings/zultpwd.h"

#include "settings_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using amb::settings::passwordImpostata;
using amb::settings::verifyPassword;
using amb::settings::Zultpwd;

class UsersTable : public settingstest::SettingsTest
{
protected:
    Zultpwd& form() { return settingsForms->zultpwd(); }
    void open() { ASSERT_TRUE(settingsForms->show("zultpwd")); }
    std::string pxd() const { return programFile("ambrelo.pxd"); }

    // A users file: entry n of `entries` (name, stored password) for user n + 1; lines 3 to 5
    // of every user are "t<n>", "q<n>", "r<n>".
    std::vector<std::string>
    usersFile(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        // User n starts at index 5 * (n - 1), so 99 users make 495 lines and entries[1] lands on
        // lines[5] (name) and lines[6] (password). Users past the end of entries get an empty name
        // and "-" as password. The numbered t, q and r lines make a shifted or lost line show up
        // in a comparison.
        std::vector<std::string> lines;
        for (int user = 1; user <= 99; ++user) {
            const bool given = user <= static_cast<int>(entries.size());
            lines.push_back(given ? entries[user - 1].first : "");
            lines.push_back(given ? entries[user - 1].second : "-");
            lines.push_back("t" + std::to_string(user));
            lines.push_back("q" + std::to_string(user));
            lines.push_back("r" + std::to_string(user));
        }
        return lines;
    }
};

TEST_F(UsersTable, WithoutAUsersFileShowsTheDefaultAdministratorAndExitingWritesNothing)
{
    open();
    EXPECT_EQ(form().Text1[0].text(), "Amministratore");
    // No initial password is configured: the administrator starts without one.
    EXPECT_EQ(form().sc4[0].text(), "");
    EXPECT_EQ(form().Text1[1].text(), "");
    EXPECT_EQ(filesClosed, 1);
    form().bottone[0].click();
    EXPECT_FALSE(form().loaded());
    EXPECT_FALSE(exists(pxd()));
}

TEST_F(UsersTable, SavingCreatesTheFileWithTheInitialPasswordHashedNeverInClear)
{
    writeText(programFile("ambutenti.cfg"), {"passwordiniziale=Avvio2024"});
    open();
    EXPECT_EQ(form().sc4[0].text(), passwordImpostata);
    form().Text1[1].userEdit("ROSSI");
    // The surrounding spaces are not part of the password: it is verified as rossi77 below.
    form().sc4[1].userEdit("  rossi77 ");
    form().bottone[1].click();
    EXPECT_FALSE(form().loaded());

    const std::vector<std::string> lines = readText(pxd());
    ASSERT_EQ(lines.size(), 495u);
    EXPECT_EQ(lines[0], "Amministratore");
    EXPECT_TRUE(verifyPassword(lines[1], "Avvio2024"));
    // With no earlier file the administrator's other three lines take defaults too: 9, an empty
    // line and 500 zeros.
    EXPECT_EQ(lines[2], "9");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], std::string(500, '0'));
    EXPECT_EQ(lines[5], "ROSSI");
    EXPECT_TRUE(verifyPassword(lines[6], "rossi77"));
    EXPECT_FALSE(verifyPassword(lines[6], "Avvio2024"));
    const std::string bytes = readBytes(pxd());
    EXPECT_EQ(bytes.find("Avvio2024"), std::string::npos);
    EXPECT_EQ(bytes.find("rossi77"), std::string::npos);
}

TEST_F(UsersTable, AShortFileIsTreatedAsMissingAndReplacedOnSave)
{
    writeText(programFile("ambutenti.cfg"), {"passwordiniziale=Avvio2024"});
    std::vector<std::string> lines = usersFile({{"VECCHIO", "xx"}, {"BIANCHI", "yy"}});
    // One line less, 494 of 495, is enough for the file to count as missing: VECCHIO and BIANCHI
    // do not show, and the save writes a full new table without them.
    lines.pop_back();
    writeText(pxd(), lines);
    open();
    EXPECT_EQ(form().Text1[0].text(), "Amministratore");
    EXPECT_EQ(form().Text1[1].text(), "");
    form().bottone[1].click();
    const std::vector<std::string> saved = readText(pxd());
    ASSERT_EQ(saved.size(), 495u);
    EXPECT_EQ(saved[5], "");
}

TEST_F(UsersTable, TheAdministratorPasswordCannotBeRemoved)
{
    const std::string admin = amb::settings::setPassword("capo");
    const std::vector<std::string> before = usersFile({{"Amministratore", admin}});
    writeText(pxd(), before);
    // Spaces count as an empty password, so both inputs are refused. The refusal leaves the window
    // open, so each round ends with bottone[0] before the next one opens it again.
    for (const char* typed : {"", "   "}) {
        open();
        form().sc4[0].userEdit(typed);
        host.answerNext(forms::MsgResult::Ok,
                        "Non è possibile eliminare la password dell'amministratore!");
        form().bottone[1].click();
        EXPECT_TRUE(form().loaded()) << "the window stays open";
        EXPECT_EQ(readText(pxd()), before);
        EXPECT_EQ(host.lastMessage().title, "Attenzione");
        EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
        form().bottone[0].click();
    }
}

TEST_F(UsersTable, ASaveKeepsEveryUntouchedLineAndOnlyRehashesTypedPasswords)
{
    const std::string admin = amb::settings::setPassword("capo");
    const std::string verdi = amb::settings::setPassword("verdi1");
    std::vector<std::pair<std::string, std::string>> entries = {{"Capo", admin}, {"VERDI", verdi}};
    // User 50 gets the odd stored text k and the others from 4 on an empty one. The comparison at
    // the end thus also proves that a save leaves such values alone instead of turning them into a
    // hash or into unsetPassword.
    for (int user = 3; user <= 99; ++user)
        entries.push_back({"UTENTE " + std::to_string(user), user == 50 ? "k" : ""});
    entries[2].second = amb::settings::setPassword("neri3");
    const std::vector<std::string> before = usersFile(entries);
    writeText(pxd(), before);

    open();
    EXPECT_EQ(form().Text1[1].text(), "VERDI");
    EXPECT_EQ(form().sc4[1].text(), passwordImpostata) << "a stored password is never shown";
    EXPECT_EQ(form().sc4[3].text(), "");
    form().Text1[0].userEdit("Il capo"); // the administrator's name is forced back
    form().sc4[1].userEdit("nuova");     // replaced
    form().sc4[2].userEdit("");          // removed
    form().bottone[1].click();

    const std::vector<std::string> after = readText(pxd());
    ASSERT_EQ(after.size(), 495u);
    EXPECT_EQ(after[0], "Amministratore");
    EXPECT_EQ(after[1], admin);
    EXPECT_TRUE(verifyPassword(after[6], "nuova"));
    EXPECT_FALSE(verifyPassword(after[6], "verdi1"));
    EXPECT_EQ(after[11], amb::settings::unsetPassword);
    // Index 5 * (user - 1) + 1 is a password line: 6 belongs to user 2, 11 to user 3. Index 0 is
    // the administrator's name. The other 492 lines must match.
    for (size_t i = 0; i < before.size(); ++i) {
        if (i != 0 && i != 6 && i != 11) {
            EXPECT_EQ(after[i], before[i]) << "line " << i + 1;
        }
    }
}

TEST_F(UsersTable, PagingShowsUsersUpToThirtyAndEnterMovesDownTheRows)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (int user = 1; user <= 99; ++user)
        entries.push_back({"U" + std::to_string(user), "-"});
    entries[0].second = amb::settings::setPassword("capo");
    writeText(pxd(), usersFile(entries));
    open();
    form().Text1[0].pressKey(13);
    EXPECT_TRUE(form().sc4[0].hasFocus());
    form().sc4[0].pressKey(13);
    EXPECT_TRUE(form().Text1[1].hasFocus());

    // The window has 18 rows, so page value 12 shows users 12 to 29. Enter in the last password
    // box scrolls on by one to 13, where row 17 shows user 13 + 17 = 30. That is the last page,
    // although the file holds 99 users.
    form().selpag.userScroll(12);
    form().sc4[17].setFocus();
    form().sc4[17].pressKey(13);
    EXPECT_EQ(form().selpag.value(), 13);
    EXPECT_TRUE(form().Text1[17].hasFocus());
    EXPECT_EQ(form().Text1[17].text(), "U30");
    form().sc4[17].setFocus();
    form().sc4[17].pressKey(13);
    EXPECT_EQ(form().selpag.value(), 13) << "at the last page Enter does nothing";
    EXPECT_TRUE(form().sc4[17].hasFocus());

    // A name typed on a scrolled page belongs to the user shown in that row.
    form().Text1[2].userEdit("QUINDICI");
    form().bottone[1].click();
    // Row 2 on page 13 is user 15, whose name stands at index 5 * 14 = 70.
    EXPECT_EQ(readText(pxd())[5 * 14], "QUINDICI");
}

TEST_F(UsersTable, SwitchingThePasswordSystemOffDeletesTheFileOnlyWhenConfirmed)
{
    const std::vector<std::string> before =
        usersFile({{"Amministratore", amb::settings::setPassword("capo")}});
    writeText(pxd(), before);
    open();
    // The answer is queued before the click that asks the question. No must leave window and file
    // as they were; Yes, further down, deletes the file and closes the window.
    host.answerNext(forms::MsgResult::No);
    form().bottone[2].click();
    EXPECT_TRUE(form().loaded());
    EXPECT_EQ(readText(pxd()), before);
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Question);
    EXPECT_EQ(host.lastMessage().buttons, forms::MsgStyle::YesNo);

    host.answerNext(forms::MsgResult::Yes);
    form().bottone[2].click();
    EXPECT_FALSE(form().loaded());
    EXPECT_FALSE(exists(pxd()));
}

TEST_F(UsersTable, LeavingTheWindowDiscardsTheEdits)
{
    const std::vector<std::string> before =
        usersFile({{"Amministratore", amb::settings::setPassword("capo")}});
    writeText(pxd(), before);
    open();
    form().Text1[1].userEdit("INTRUSO");
    mainWindow.userActivate();
    EXPECT_FALSE(form().loaded());
    EXPECT_EQ(readText(pxd()), before);
}

TEST_F(UsersTable, AFileThatCannotBeReadIsNotRewritten)
{
    writeText(programFile("ambutenti.cfg"), {"passwordiniziale=Avvio2024"});
    // Writing a file below this path makes `ambrelo.pxd` a directory: it exists but cannot be read
    // as a users file. That must differ from a missing file, which a save creates; here the save
    // ends in a message and the directory's content stays.
    writeText(pxd() + "/x", {"x"});
    open();
    host.answerNext(forms::MsgResult::Ok);
    form().bottone[1].click();
    EXPECT_NE(host.lastMessage().text.find("non vengono salvate"), std::string::npos);
    EXPECT_EQ(readText(pxd() + "/x"), std::vector<std::string>{"x"});
}

} // namespace

namespace {

// The rights kit stores a user's rights while the users table is open: the table's save puts
// only names and passwords into the file as it stands, so the rights stay.
TEST_F(UsersTable, ASaveKeepsRightsStoredMeanwhileByTheRightsKit)
{
    const std::vector<std::string> before =
        usersFile({{"Amministratore", amb::settings::setPassword("capo")}, {"VERDI", ""}});
    writeText(pxd(), before);
    open();
    std::string failure;
    ASSERT_TRUE(amb::settings::UsersFile::putRights(install(), 2, "0001", failure)) << failure;
    form().sc4[1].userEdit("nuova");
    form().bottone[1].click();

    const std::vector<std::string> after = readText(pxd());
    ASSERT_EQ(after.size(), 495u);
    EXPECT_EQ(after[9], "0001");
    EXPECT_TRUE(verifyPassword(after[6], "nuova"));
    EXPECT_EQ(after[7], before[7]);
}

} // namespace
