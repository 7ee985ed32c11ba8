/*
 * Exercises the stored users: how a password becomes a salted hash and is matched again, and how
 * the users file is read, written and updated by two programs at once. The password tests work in
 * memory on hashes and on a users table filled by hand. The file tests lay a file in the test
 * installation, read it through the users class and compare either the table or the file's text
 * afterwards. Refusals are checked by their distinct status or message, since the callers have to
 * tell a missing file from a short or unreadable one.
 */
#include "common/users/users_file.h"

#include "platform/testing/fixture.h"
#include "platform/testing/two_processes.h"
#include "platform/testing/unreadable_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using amb::settings::UsersFile;

class UsersFileTest : public ambtest::InstallationTest
{
protected:
    // Numbers the lines from 1, so the text found in a field tells which line of the file it was
    // read from.
    std::vector<std::string> usersLines(int count)
    {
        std::vector<std::string> lines;
        for (int i = 1; i <= count; ++i)
            lines.push_back("riga " + std::to_string(i));
        return lines;
    }
};

TEST(Passwords, StoredFormIsASaltedHashThatOnlyTheSamePasswordVerifies)
{
    const std::string first = amb::settings::setPassword("  Segreta1 ");
    const std::string second = amb::settings::setPassword("Segreta1");
    // A search backwards from position 0 can only match at the start, so this is a prefix check.
    EXPECT_EQ(first.rfind("$argon2", 0), 0u) << first;
    EXPECT_EQ(first.find("Segreta1"), std::string::npos);
    EXPECT_NE(first, second) << "two hashes of one password must differ by their salt";

    EXPECT_TRUE(amb::settings::verifyPassword(first, "Segreta1"));
    // Blanks around the password are dropped both when it is stored and when it is checked, while
    // case and length still count.
    EXPECT_TRUE(amb::settings::verifyPassword(second, "  Segreta1  "));
    EXPECT_FALSE(amb::settings::verifyPassword(first, "segreta1"));
    EXPECT_FALSE(amb::settings::verifyPassword(first, "Segreta"));
    EXPECT_FALSE(amb::settings::verifyPassword(first, ""));
    EXPECT_TRUE(amb::settings::passwordIsSet(first));
}

TEST(Passwords, AnEmptyPasswordIsStoredUnsetAndNeverVerifies)
{
    const std::string stored = amb::settings::setPassword("   ");
    EXPECT_EQ(stored, amb::settings::unsetPassword);
    EXPECT_FALSE(amb::settings::passwordIsSet(stored));
    // None of these lines is a hash, so even typing the very text that is stored must not open the
    // account.
    for (const char* line : {"", "-", "A", "Segreta1"}) {
        EXPECT_FALSE(amb::settings::verifyPassword(line, "")) << line;
        EXPECT_FALSE(amb::settings::verifyPassword(line, line)) << line;
    }
}

TEST(Passwords, TheLowerNumberedOfTwoUsersWithOnePasswordIsFound)
{
    UsersFile users;
    users.utenti[1][1] = amb::settings::setPassword("capo");
    // Users 4 and 7 get different hashes of one password, so the search cannot compare stored
    // texts; it has to verify the password against each user's hash.
    users.utenti[4][1] = amb::settings::setPassword("comune");
    users.utenti[7][1] = amb::settings::setPassword("comune");
    EXPECT_EQ(amb::settings::findUser(users, "comune"), 4);
    EXPECT_EQ(amb::settings::findUser(users, " capo "), 1);
    EXPECT_EQ(amb::settings::findUser(users, "altro"), 0);
    EXPECT_EQ(amb::settings::findUser(users, ""), 0);
}

TEST_F(UsersFileTest, ReadsAll495LinesAndTellsMissingAndShortFiles)
{
    UsersFile users;
    EXPECT_EQ(users.read(install()), UsersFile::ReadStatus::Missing);

    // One line less than 99 users of five lines each need; the table must then stay empty rather
    // than half filled.
    writeText(programFile("ambrelo.pxd"), usersLines(494));
    EXPECT_EQ(users.read(install()), UsersFile::ReadStatus::Short);
    EXPECT_EQ(users.utenti[1][0], "");

    writeText(programFile("ambrelo.pxd"), usersLines(500));
    ASSERT_EQ(users.read(install()), UsersFile::ReadStatus::Ok);
    EXPECT_EQ(users.utenti[1][0], "riga 1");
    // Field f of user n is line (n - 1) * 5 + f + 1: user 2, field 1 gives 5 + 1 + 1 = 7, and user
    // 99, field 4 gives 490 + 4 + 1 = 495.
    EXPECT_EQ(users.utenti[2][1], "riga 7");
    EXPECT_EQ(users.utenti[99][4], "riga 495");

    users.utenti[2][1] = "cambiata";
    ASSERT_TRUE(users.write(install()));
    std::vector<std::string> expected = usersLines(495);
    expected[6] = "cambiata";
    EXPECT_EQ(readText(programFile("ambrelo.pxd")), expected);
}

TEST_F(UsersFileTest, AFileThatCannotBeReadIsToldApartFromAMissingOne)
{
    // A folder in the file's place: it exists but cannot be read as text.
    writeText(programFile("ambrelo.pxd") + "/x", {"x"});
    UsersFile users;
    EXPECT_EQ(users.read(install()), UsersFile::ReadStatus::Unreadable);
}

TEST_F(UsersFileTest, InitialAdministratorPasswordIsASettingOfTheInstallation)
{
    vb::Err err;
    EXPECT_EQ(amb::settings::initialAdminPassword(install(), err), "");
    EXPECT_FALSE(err) << "no settings file is no failure";
    // The blanks around the equals sign and at the end of the line are not part of the value.
    writeText(programFile("ambutenti.cfg"), {"# altro", "passwordiniziale = Avvio2024 "});
    EXPECT_EQ(amb::settings::initialAdminPassword(install(), err), "Avvio2024");
    ASSERT_TRUE(amb::settings::setInitialAdminPassword(install(), "Nuova"));
    EXPECT_EQ(amb::settings::initialAdminPassword(install(), err), "Nuova");
    EXPECT_FALSE(err);
    // One that is there and cannot be read is a failure naming it, not "no password".
    ambtest::FolderInPlace folder(programFile("ambutenti.cfg"));
    // The returned text is empty here as it is without a file, so only the error tells the two
    // cases apart.
    EXPECT_EQ(amb::settings::initialAdminPassword(install(), err), "");
    ASSERT_TRUE(err);
    EXPECT_EQ(err.file(), programFile("ambutenti.cfg"));
    folder.restore();
}

} // namespace

namespace {

// Two programs storing the rights of two users at once: each store reads the file again under
// the users lock, so neither undoes the other's line, and the rest of the file stays.
TEST_F(UsersFileTest, TwoProgramsPuttingRightsAtOnceKeepBothLines)
{
    UsersFile users;
    users.utenti[1] = {"Amministratore", "$argon2id$amm", "9", "", std::string(500, '0')};
    users.utenti[2] = {"Rossi", "$argon2id$rossi", "", "", ""};
    users.utenti[3] = {"Bianchi", "$argon2id$bianchi", "", "", ""};
    ASSERT_TRUE(users.write(install()));
    const auto rights = [](int process, int round) {
        // The leading ones tell the process and the digits after them the round, so a value left
        // from an earlier round shows up.
        return std::string(static_cast<size_t>(process), '1') + std::to_string(round) +
               std::string(400, '0');
    };
    const auto done = ambtest::inTwoProcesses([&](int process) {
        std::string failure;
        for (int round = 0; round < 40; ++round)
            if (!UsersFile::putRights(install(), process + 1, rights(process, round), failure))
                return false;
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    UsersFile after;
    ASSERT_EQ(after.read(install()), UsersFile::ReadStatus::Ok);
    // Round 39 is the last of 40. A store that wrote back a stale copy of the file could leave the
    // other user at an earlier round.
    EXPECT_EQ(after.utenti[2][4], rights(1, 39));
    EXPECT_EQ(after.utenti[3][4], rights(2, 39));
    EXPECT_EQ(after.utenti[2][1], "$argon2id$rossi");
    EXPECT_EQ(after.utenti[1][4], std::string(500, '0'));
}

TEST_F(UsersFileTest, PuttingRightsIntoAMissingOrShortFileWritesNothingAndSaysWhy)
{
    std::string failure;
    EXPECT_FALSE(UsersFile::putRights(install(), 2, "1", failure));
    EXPECT_EQ(failure, "Il file " + UsersFile::path(install()) + " non esiste più");
    writeBytes(UsersFile::path(install()), "corto\r\n");
    EXPECT_FALSE(UsersFile::putRights(install(), 2, "1", failure));
    EXPECT_EQ(failure, "Il file " + UsersFile::path(install()) + " è incompleto");
    // Compared as bytes, so that even a rewrite changing only the line ends would be noticed.
    EXPECT_EQ(readBytes(UsersFile::path(install())), "corto\r\n");
}

} // namespace
