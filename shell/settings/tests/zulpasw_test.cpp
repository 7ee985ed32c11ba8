/*
 * Checks the dialog in which the logged-in user replaces their own password in ambrelo.pxd. The
 * fixture prepares the users table in memory; open writes it to disk and shows the form for the
 * user in the caption, and confirm types both passwords and clicks bottone[1]. The tests then
 * check whether the form unloaded and which lines of the file changed.
 */
#include "shell/settings/zulpasw.h"

#include "settings_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using amb::settings::verifyPassword;
using amb::settings::Zulpasw;

constexpr const char* wrongPassword =
    "La password immessa non corrisponde con quella impostata precedentemente";

class OwnPassword : public settingstest::SettingsTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first because it builds settingsForms.
        SettingsTest::SetUp();
        // 99 users take 5 lines each, 495 in all. The password of user n is at index (n - 1) * 5 +
        // 1, which is 6 for user 2 and 11 for user 3.
        lines.assign(495, "");
        for (int user = 1; user <= 99; ++user) {
            lines[static_cast<size_t>((user - 1) * 5)] = "U" + std::to_string(user);
            // Stands for no password: user 3 is accepted below with an empty current box.
            lines[static_cast<size_t>((user - 1) * 5 + 1)] = "-";
            lines[static_cast<size_t>((user - 1) * 5 + 4)] = "r" + std::to_string(user);
        }
        lines[1] = amb::settings::setPassword("capo");
        lines[6] = amb::settings::setPassword("vecchia");
    }
    Zulpasw& form() { return settingsForms->zulpasw(); }
    std::string pxd() const { return programFile("ambrelo.pxd"); }
    void open(const std::string& caption)
    {
        nuser = caption;
        writeText(pxd(), lines);
        settingsForms->show("zulpasw");
    }
    void confirm(const std::string& current, const std::string& next)
    {
        form().Text1[0].userEdit(current);
        form().Text1[1].userEdit(next);
        form().bottone[1].click();
    }

    std::vector<std::string> lines;
};

TEST_F(OwnPassword, AnUnreadableUsersFileIsReportedAndTheDialogCloses)
{
    for (bool shortFile : {false, true}) {
        // One line short of the full table, which is refused just like a missing file.
        if (shortFile)
            writeText(pxd(), std::vector<std::string>(494, ""));
        host.answerNext(forms::MsgResult::Ok, "Non è stato possibile leggere la tabella degli "
                                              "utenti: contattate l'amministratore di sistema");
        nuser = " 02 U2";
        settingsForms->show("zulpasw");
        EXPECT_FALSE(form().loaded());
    }
}

TEST_F(OwnPassword, TheRightCurrentPasswordChangesOnlyTheUsersPasswordLine)
{
    open(" 02 U2");
    EXPECT_EQ(form().Text1[0].passwordChar(), "*");
    host.answerNext(forms::MsgResult::Ok, wrongPassword);
    // Differs from the stored password only in its capital letter, so case counts.
    confirm("Vecchia", "nuova");
    EXPECT_TRUE(form().loaded());
    EXPECT_EQ(readText(pxd()), lines);

    // Spaces around both passwords are dropped before they are compared or stored.
    confirm("  vecchia ", " nuova ");
    EXPECT_FALSE(form().loaded());
    const std::vector<std::string> after = readText(pxd());
    ASSERT_EQ(after.size(), 495u);
    EXPECT_TRUE(verifyPassword(after[6], "nuova"));
    EXPECT_FALSE(verifyPassword(after[6], "vecchia"));
    for (size_t i = 0; i < after.size(); ++i) {
        if (i != 6) {
            EXPECT_EQ(after[i], lines[i]) << "line " << i + 1;
        }
    }
}

TEST_F(OwnPassword, AnEmptyCurrentBoxMatchesOnlyAnUnsetPassword)
{
    open(" 03 U3");
    form().Text1[0].userEdit("   ");
    form().Text1[0].pressKey(13);
    EXPECT_TRUE(form().Text1[1].hasFocus());
    form().Text1[1].userEdit("terza");
    form().Text1[1].pressKey(13); // Enter in the new password box confirms
    EXPECT_FALSE(form().loaded());
    EXPECT_TRUE(verifyPassword(readText(pxd())[11], "terza"));

    open(" 02 U2");
    host.answerNext(forms::MsgResult::Ok, wrongPassword);
    confirm("", "x");
    EXPECT_TRUE(form().loaded());
}

TEST_F(OwnPassword, AnEmptyNewPasswordLeavesTheUserWithoutPassword)
{
    open(" 02 U2");
    confirm("vecchia", "  ");
    EXPECT_EQ(readText(pxd())[6], amb::settings::unsetPassword);
}

TEST_F(OwnPassword, WithoutALoggedInUserNothingMatches)
{
    // The caption starts with the user number. With 0 there is no password line to match, so even
    // an empty current box is refused.
    open("00 Nessun utente selezionato");
    host.answerNext(forms::MsgResult::Ok, wrongPassword);
    confirm("", "x");
    EXPECT_TRUE(form().loaded());
    form().bottone[0].click();
    EXPECT_FALSE(form().loaded());
    EXPECT_EQ(readText(pxd()), lines);
}

} // namespace
