// Two programs on one users file at once: the rights kit storing Rossi's rights again and
// again while the main program's users table changes his password again and again. Each
// rewrites the file as it stands under the users lock, so the last of both is on disk.

#include "common/testing/archives_fixture.h"
#include "common/users/users_file.h"
#include "kits/ambkmenu/ambkmenu.h"
#include "kits/ambkmenu/program.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/textfile.h"
#include "shell/settings/settings.h"
#include "shell/settings/zultpwd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using amb::settings::UsersFile;

class RightsKitAndUsersTable : public ambtest::ArchivesTest
{
protected:
    // The kit's side: flips Rossi's "Gestione archivio clienti" and stores it by choosing
    // Bianchi and Rossi again, until the table is done; the rounds it stored.
    int kitRounds(const std::string& tableDone)
    {
        ambtest::HeadlessHost host;
        std::unique_ptr<ambkmenu::Program> program;
        ambtest::startModule(program, host, install(),
                             amb::launch::kitArguments(amb::launch::readTokens(install()), 0),
                             ambtest::Messages::Acknowledged);
        ambkmenu::Ambkmenu& w = program->ambkmenu();
        host.clearMessages();
        if (!w.visible() || w.utentecorrente != 2)
            return -1;
        int rounds = 0;
        while (rounds < 5000 && !vb::fileExists(tableDone)) {
            w.menu("x_ambcli").click();
            w.Combo1.userSelect(2); // Bianchi: Rossi is stored
            w.Combo1.userSelect(1); // Rossi again: Bianchi is stored
            if (w.utentecorrente != 2 || !host.messages().empty())
                return -1;
            ++rounds;
        }
        return rounds;
    }

    // The main program's side: the administrator gives Rossi a new password `rounds` times
    // through the users table, each time opened afresh.
    bool tableChanges(int rounds, const std::string& done)
    {
        ambtest::HeadlessHost host;
        forms::Application app{host};
        forms::Form main(app, "ambxelo", {0, 0, 12000, 9000});
        amb::settings::Context context(app, install());
        context.aziendacorrente = [] { return 0; };
        context.nuser = [] { return std::string(" 01 Amministratore"); };
        context.chiudifile = [] {};
        amb::settings::SettingsForms forms(std::move(context));
        app.start();
        main.show();
        for (int i = 1; i <= rounds; ++i) {
            if (!forms.show("zultpwd"))
                return false;
            amb::settings::Zultpwd& table = forms.zultpwd();
            if (table.Text1[1].text() != "Rossi")
                return false;
            table.sc4[1].userEdit("rossi" + std::to_string(i));
            table.bottone[1].click();
            if (table.loaded() || !host.messages().empty())
                return false;
        }
        return ambtest::markStep(done);
    }
};

TEST_F(RightsKitAndUsersTable, BothTheStoredRightsAndTheNewPasswordAreOnDisk)
{
    UsersFile users;
    users.utenti[1] = {"Amministratore", amb::settings::setPassword("capo"), "9", "",
                       std::string(500, '0')};
    users.utenti[2] = {"Rossi", amb::settings::setPassword("rossi0"), "", "",
                       std::string(500, '0')};
    users.utenti[5] = {"Bianchi", "$argon2id$bianchi", "", "", std::string(500, '0')};
    ASSERT_TRUE(users.write(install()));
    vb::Err err;
    ASSERT_TRUE(vb::writeTextFile(err, programFile("ambrelo.prg"), {"=CLI"}));

    constexpr int passwords = 6;
    const std::string done = root() + "/table_done";
    int stored = 0;
    const auto result = ambtest::inTwoProcesses([&](int process) {
        if (process == 2)
            return tableChanges(passwords, done);
        stored = kitRounds(done);
        return stored > 0;
    });
    EXPECT_TRUE(result.first);
    EXPECT_TRUE(result.second);

    UsersFile after;
    ASSERT_EQ(after.read(install()), UsersFile::ReadStatus::Ok);
    EXPECT_TRUE(
        amb::settings::verifyPassword(after.utenti[2][1], "rossi" + std::to_string(passwords)));
    // Granted at the start: an odd number of flips leaves it withheld.
    EXPECT_EQ(after.utenti[2][4][100], stored % 2 == 1 ? '1' : '0') << stored << " rounds";
    EXPECT_EQ(after.utenti[2][0], "Rossi");
    EXPECT_EQ(after.utenti[5][1], "$argon2id$bianchi");
    EXPECT_TRUE(amb::settings::verifyPassword(after.utenti[1][1], "capo"));
}

} // namespace
