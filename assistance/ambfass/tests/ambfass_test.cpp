/*
 * Runs ambfass::Program on a headless host, over an installation below root(), and checks the
 * page, the messages and the files that remain. A typical test puts a settings file in place,
 * calls start(), works the page's controls, leaves by the exit button or the close box and reads
 * the file again. run() comes back with the window still usable, so the controls are worked after
 * it. The host lives through a whole test while each start() replaces the program: messages add up
 * until they are cleared, and references into an earlier page end with it.
 */
#include "assistance/ambfass/program.h"

#include "common/launch/launch.h"
#include "common/mail/password.h"
#include "common/mail/tests/mail_fixture.h"
#include "common/service/settings.h"

#include "platform/registry/testing/registry_contents.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/planted_pipe.h"
#include "platform/testing/smtp_server.h"
#include "platform/testing/unreadable_file.h"

#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <tuple>

namespace {

using forms::CheckBox;

class MailSettingsPage : public mailtest::MailTest
{
protected:
    void SetUp() override
    {
        mailtest::MailTest::SetUp();
        host.setAutoAcknowledge(true);
    }

    // The new program is constructed before the assignment destroys the previous one, and runs
    // only after that. A second call in one test is thus the next run on the same installation.
    ambfass::Program& start(const std::string& code)
    {
        program = std::make_unique<ambfass::Program>(host, install(), code);
        program->run();
        return *program;
    }
    ambfass::Ambfass& page() { return program->main(); }
    // Settings of the authenticated sending saved, password "segreto", as this user.
    void saveSettingsWithPassword()
    {
        amb::mail::MailSettings saved;
        saved.senderAddress = "info@rossi.it";
        saved.server = "smtp.rossi.it";
        saved.port = "587";
        saved.sendMode = "2";
        saved.userName = "mario";
        saved.password = "segreto";
        vb::Err err;
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(amb::mail::scriviposta(err, install(), saved)) << err.description();
    }
    std::vector<std::string> pageTexts()
    {
        std::vector<std::string> t;
        for (int i = 0; i < 6; ++i)
            t.push_back(page().Text1[i].text());
        return t;
    }
    // The index is not the mode of the file: option 0 is written as mode 1, option 1 as mode 0,
    // option 2 as mode 2. The answer is -1 when no option is chosen.
    int chosenOption()
    {
        for (int i = 0; i < 3; ++i)
            if (page().Option3[i].value())
                return i;
        return -1;
    }

    // Declared before the program, which is given it by reference: members are destroyed in
    // reverse order, so the host outlives the program.
    ambtest::HeadlessHost host;
    std::unique_ptr<ambfass::Program> program;
};

TEST_F(MailSettingsPage, AnOlderFourLineFileLoadsTrimmedAndTheExitWritesTenLines)
{
    // Only key, name, address and server are there, with blanks around three of them. The fields
    // that are missing take their defaults: port 25, mode 0, no user or password, both flags 0.
    writeText(emlPath(), {"acc1", " Rossi Srl ", "info@rossi.it  ", "  smtp.rossi.it"});
    start("009");
    EXPECT_TRUE(page().visible());
    EXPECT_TRUE(page().posta.visible());
    EXPECT_EQ(page().posta.left(), 240);
    EXPECT_EQ(page().posta.top(), 420);
    EXPECT_EQ(pageTexts(), (std::vector<std::string>{"Rossi Srl", "info@rossi.it", "", "", "smtp.rossi.it", "25"}));
    EXPECT_EQ(chosenOption(), 1);
    EXPECT_EQ(page().Text1[3].passwordChar(), "*");
    EXPECT_EQ(program->app().focusedControl(), &page().Text1[0]);

    page().b_fine.click();
    EXPECT_TRUE(program->app().quitting());
    // The key "acc1" has no box on the page and must still come back as the first line. The two
    // empty lines after the mode are the user and the password.
    EXPECT_EQ(readBytes(emlPath()),
              "acc1\r\nRossi Srl\r\ninfo@rossi.it\r\nsmtp.rossi.it\r\n25\r\n0\r\n\r\n\r\n0\r\n0\r\n");
}

// The exit button writes the settings back only when the page changed a value: a file read and
// left as it was stays byte for byte (here with the line ends of another writer), and one that
// is a link to a file of the person, or a pipe, is neither read nor written.
TEST_F(MailSettingsPage, TheExitWritesNothingThatWasNotReadOrNotChanged)
{
    const std::string person = root() + "/casa/.config/gh/hosts.yml";
    const std::string theirs = "github.com:\n    oauth_token: gho_segreto\n";
    writeBytes(person, theirs);
    // All ten lines are present, so no default has to be added. A rewrite would end the lines with
    // CR LF and show in the byte comparison even with equal values.
    const std::string complete =
        "acc1\nRossi Srl\ninfo@rossi.it\nsmtp.rossi.it\n25\n0\n\n\n0\n0\n";
    struct Case
    {
        const char* what;
        std::function<void()> put;
        std::function<bool()> asItWas;
    };
    std::unique_ptr<ambtest::PlantedPipe> pipe;
    const Case cases[] = {
        {"read and not changed", [&] { writeBytes(emlPath(), complete); },
         [&] { return readBytes(emlPath()) == complete; }},
        {"a link", [&] { std::filesystem::create_symlink(person, emlPath()); },
         [&] { return std::filesystem::is_symlink(emlPath()); }},
        {"a pipe", [&] { pipe = std::make_unique<ambtest::PlantedPipe>(emlPath(), 5); },
         [&] { return std::filesystem::is_fifo(emlPath()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes a link itself and not the file it points to, so the person's file survives the
        // change of case. The path must be free, or the link could not be created.
        std::filesystem::remove(emlPath());
        c.put();
        host.clearMessages();
        start("009");
        page().b_fine.click();
        EXPECT_TRUE(program->app().quitting());
        EXPECT_TRUE(c.asItWas());
        EXPECT_EQ(readBytes(person), theirs);
        // Opening a pipe for reading can block until a writer comes, so the run must leave it
        // without having waited on it.
        if (pipe) {
            EXPECT_FALSE(pipe->waitedOn());
            pipe.reset();
        }
        program.reset();
    }
}

TEST_F(MailSettingsPage, WithoutASettingsFileTheDefaultMailClientsFirstAccountFillsThePage)
{
    using reg::Root;
    const std::string accounts = "software\\microsoft\\internet account manager\\Accounts\\";
    const auto machineWithAccounts = [&](reg::testing::Contents& registry) {
        // The empty value name is the key's default value, which names the mail client whose
        // accounts are looked up.
        registry.text(Root::LocalMachine, "software\\clients\\mail", "", "Outlook Express");
        registry.key(Root::CurrentUser, "identities\\{7}\\software\\microsoft\\outlook express");
        for (const auto& [key, address, server, name] :
             {std::tuple{"00000004", "info@rossi.it", "smtp.rossi.it", "Rossi Srl"},
              std::tuple{"00000005", "mario@rossi.it", "posta.rossi.it", "Mario"}}) {
            registry.text(Root::CurrentUser, accounts + key, "SMTP Email Address", address);
            registry.text(Root::CurrentUser, accounts + key, "SMTP Server", server);
            registry.text(Root::CurrentUser, accounts + key, "SMTP Display Name", name);
        }
    };
    // An account gives three of the six boxes: name, address and server. User and password stay
    // empty and the port is the default 25.
    const std::vector<std::string> fromAccount = {"Rossi Srl", "info@rossi.it", "", "",
                                                  "smtp.rossi.it", "25"};
    const std::vector<std::string> empty = {"", "", "", "", "", "25"};
    struct Case
    {
        const char* what;
        bool registry;
        std::vector<std::string> file; // empty: no file
        std::vector<std::string> shown;
        std::string firstLine; // of the file the exit writes
    };
    const std::vector<Case> cases = {
        {"no file, an account", true, {}, fromAccount, "00000004"},
        // Cut short before the server: no field of it is kept.
        {"a short file, an account", true, {"k", "Bianchi", "b@bianchi.it"}, fromAccount, "00000004"},
        {"a file, an account", true, {"k", "Bianchi", "b@bianchi.it", "smtp.bianchi.it", "587", "1"},
         {"Bianchi", "b@bianchi.it", "", "", "smtp.bianchi.it", "587"}, "k"},
        {"no file, no registry", false, {}, empty, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so the accounts of the earlier cases do not reach the one
        // without a registry.
        reg::testing::Contents registry;
        if (c.registry)
            machineWithAccounts(registry);
        ::unlink(emlPath().c_str());
        if (!c.file.empty())
            writeText(emlPath(), c.file);
        start("009");
        EXPECT_EQ(pageTexts(), c.shown);
        // Only the six-line file has a mode line: its "1" chooses option 0. The other cases fall
        // back to mode 0, which is option 1.
        EXPECT_EQ(chosenOption(), c.file.size() > 5 ? 0 : 1);
        page().b_fine.click();
        const std::vector<std::string> written = readText(emlPath());
        // Nothing was typed, yet ten lines are expected: a file that is missing or incomplete is
        // written out in full on leaving.
        ASSERT_EQ(written.size(), 10u);
        EXPECT_EQ(written[0], c.firstLine);
        EXPECT_EQ(written[5], c.file.size() > 5 ? "1" : "0");
    }
}

TEST_F(MailSettingsPage, ModesAndFlagsAreWrittenAsTheOptionsAndBoxesShowThem)
{
    // Mode and flags are read as numbers. Mode "7" ends as 2, "parola" as 0, and " 2 " loses its
    // blanks. Priority "5" counts as set and is written "1", while an empty flag or "x" is 0.
    const struct
    {
        const char* mode;
        const char* priority;
        const char* receipt;
        int option;
        const char* writtenMode;
        const char* writtenPriority;
        const char* writtenReceipt;
    } cases[] = {
        {"7", "5", "0", 2, "2", "1", "0"},   {"1", "0", "1", 0, "1", "0", "1"},
        {"0", "", "x", 1, "0", "0", "0"},    {"parola", "1", "1", 1, "0", "1", "1"},
        {" 2 ", "0", "0", 2, "2", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        writeText(emlPath(), {"", "N", "a@b.it", "s", "25", c.mode, "", "", c.priority, c.receipt});
        start("009");
        EXPECT_EQ(chosenOption(), c.option);
        EXPECT_EQ(page().flag[1].value() == CheckBox::Checked, std::string(c.writtenPriority) == "1");
        EXPECT_EQ(page().flag[0].value() == CheckBox::Checked, std::string(c.writtenReceipt) == "1");
        page().b_fine.click();
        const std::vector<std::string> lines = readText(emlPath());
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines[5], c.writtenMode);
        EXPECT_EQ(lines[8], c.writtenPriority);
        EXPECT_EQ(lines[9], c.writtenReceipt);
    }
}

TEST_F(MailSettingsPage, WhatThePersonTypesIsSavedByTheCloseBoxWithThePasswordProtected)
{
    start("009");
    // No file: empty boxes, port 25, the simplified sending.
    EXPECT_EQ(pageTexts(), (std::vector<std::string>{"", "", "", "", "", "25"}));
    EXPECT_EQ(chosenOption(), 1);

    page().Text1[0].userEdit("Società Rossi");
    page().Text1[1].userEdit("info@rossi.it");
    page().Text1[4].userEdit("smtp.rossi.it");
    page().Text1[5].userEdit("587");
    page().Text1[2].userEdit("mario");
    page().Text1[3].userEdit("segreto!");
    page().Option3[2].click();
    page().flag[1].click();
    // Ticked and then unticked, so the receipt must be written as "0" while the priority, clicked
    // once, is "1".
    page().flag[0].click();
    page().flag[0].click();
    EXPECT_TRUE(page().userClose());

    // The raw bytes are searched, so the password in clear would be found on whichever line it
    // stood.
    const std::string bytes = readBytes(emlPath());
    EXPECT_EQ(bytes.find("segreto"), std::string::npos);
    const std::vector<std::string> lines = readText(emlPath());
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7),
              (std::vector<std::string>{"", "Società Rossi", "info@rossi.it", "smtp.rossi.it", "587",
                                        "2", "mario"}));
    EXPECT_TRUE(amb::mail::isProtected(lines[7]));
    EXPECT_EQ(lines[8], "1");
    EXPECT_EQ(lines[9], "0");
    struct stat st {};
    ASSERT_EQ(::stat(amb::mail::passwordKeyPath().c_str(), &st), 0);
    // The mask drops the file type bits. The key that opens the password may be read and written
    // by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The next run shows the password back, masked.
    start("009");
    EXPECT_EQ(page().Text1[3].text(), "segreto!");
    EXPECT_EQ(chosenOption(), 2);
}

// The page left open at another desk, or by another user: the password saved there does not open
// under this user's key, the box shows none, and leaving the page writes the line back as it was.
TEST_F(MailSettingsPage, APasswordThisUserCannotOpenIsLeftAsItWas)
{
    saveSettingsWithPassword();
    const std::string line8 = readText(emlPath())[7];
    ::setenv("XDG_CONFIG_HOME", (root() + "/config-di-anna").c_str(), 1);
    start("009");
    EXPECT_EQ(page().Text1[3].text(), "");
    // The edit makes the exit write the file. Without it the file would stay untouched, and an
    // unchanged password line would prove nothing.
    page().Text1[0].userEdit("Rossi Srl");
    EXPECT_TRUE(page().userClose());
    const std::vector<std::string> lines = readText(emlPath());
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[1], "Rossi Srl");
    EXPECT_EQ(lines[7], line8);
}

// A server, port or user changed on the page asks for the password again: the box the saved
// password filled is emptied, and what the person types then is saved for the new values.
TEST_F(MailSettingsPage, ChangingTheServerPortOrUserAsksForThePasswordAgain)
{
    // The boxes are server, port and user, each given a value other than the saved smtp.rossi.it,
    // 587 and mario.
    const struct
    {
        int box;
        const char* value;
    } cases[] = {{4, "smtp.altro.it"}, {5, "465"}, {2, "anna"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Saved again for each case, because the previous one ended with "nuova" in the file.
        saveSettingsWithPassword();
        start("009");
        ASSERT_EQ(page().Text1[3].text(), "segreto");
        page().Text1[c.box].userEdit(c.value);
        EXPECT_EQ(page().Text1[3].text(), "");
        EXPECT_TRUE(page().userClose());
        amb::mail::MailSettings back;
        vb::Err err;
        ASSERT_EQ(amb::mail::leggiposta(install(), back, err), 0);
        // A box emptied by the change saves an empty password, so the old one does not stay beside
        // the new server. This differs from a password that could not be opened, whose line is
        // kept.
        EXPECT_EQ(back.password, "");

        start("009");
        page().Text1[3].userEdit("nuova");
        EXPECT_TRUE(page().userClose());
        ASSERT_EQ(amb::mail::leggiposta(install(), back, err), 0);
        EXPECT_EQ(back.password, "nuova");
        EXPECT_FALSE(err);
    }
}

TEST_F(MailSettingsPage, EnterMovesToTheNextBoxUpToThePassword)
{
    start("009");
    // Boxes 0, 1 and 2 pass the focus on, the last of them to the password. Enter (13) in the
    // server box leaves the focus where it is.
    for (int i = 0; i < 3; ++i) {
        page().Text1[i].setFocus();
        page().Text1[i].pressKey(13);
        EXPECT_EQ(program->app().focusedControl(), &page().Text1[i + 1]) << i;
    }
    page().Text1[4].setFocus();
    page().Text1[4].pressKey(13);
    EXPECT_EQ(program->app().focusedControl(), &page().Text1[4]);
}

TEST_F(MailSettingsPage, AFileThatCannotBeWrittenIsSaidWithItsName)
{
    writeText(emlPath(), {"acc1", "Rossi Srl", "info@rossi.it", "smtp.rossi.it"});
    // The file must still be readable here: an unreadable one is not written on leaving, and the
    // failed save would not be reached.
    start("009");
    // Then a folder where the file should be: the new file cannot replace it.
    std::filesystem::remove(emlPath());
    writeBytes(emlPath() + "/x", "");
    page().b_fine.click();
    ASSERT_EQ(host.messages().size(), 1u);
    // rfind from position 0 tests how the text begins; the cause that follows the file name is
    // left open.
    EXPECT_EQ(host.lastMessage().text.rfind("Impossibile salvare le impostazioni di posta "
                                            "elettronica nel file " + emlPath(), 0),
              0u)
        << host.lastMessage().text;
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
}

// Settings that are there and cannot be read are not the defaults: said at once, naming the
// file, and never written over on leaving.
TEST_F(MailSettingsPage, AFileThatCannotBeReadIsSaidAndNotWrittenOver)
{
    writeBytes(emlPath() + "/x", "");
    start("009");
    EXPECT_TRUE(ambtest::saidOnceNaming(host, emlPath()));
    host.clearMessages();
    // A changed value would normally make the exit write. No message afterwards shows that no
    // write was tried, since a failed one is reported.
    page().Text1[0].setText("Bianchi");
    page().b_fine.click();
    EXPECT_TRUE(program->app().quitting());
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(std::filesystem::is_directory(emlPath()));
    EXPECT_EQ(readBytes(emlPath() + "/x"), "");
}

TEST_F(MailSettingsPage, AnUnknownCodeOpensNoPageAndOnlyTheMailRunWritesTheSettings)
{
    // A single line is enough to notice a write, which would leave ten.
    writeText(emlPath(), {"old"});
    for (const std::string code : {"1", "12", "007", "008", "011", "016", "017"}) {
        SCOPED_TRACE(code);
        host.clearMessages();
        start(code);
        EXPECT_TRUE(host.messages().empty());
        EXPECT_TRUE(page().visible());
        EXPECT_FALSE(page().posta.visible());
        // The codes of three digits in this list each have a page. "1" and "12" are not completed
        // with zeros: they show the window alone.
        const bool known = code.size() == 3;
        EXPECT_EQ(page().messaggio.visible() || page().archivi.visible() ||
                      page().ricagg.visible() || page().teleass.visible() ||
                      page().ricass.visible(),
                  known);
        page().b_fine.click();
        EXPECT_TRUE(program->app().quitting());
        EXPECT_EQ(readText(emlPath()), std::vector<std::string>{"old"});
    }
}

TEST_F(MailSettingsPage, TheEndOfAnUpdateRunWithoutAListStartsTheMainProgramAgain)
{
    // No site answers: the list is not fetched, the run ends by itself.
    amb::service::ServiceSettings s;
    s.site = "https://127.0.0.1:" + std::to_string(ambtest::closedLoopbackPort());
    vb::Err err;
    ASSERT_TRUE(s.write(err, install()));
    const std::string bin = root() + "/bin";
    const std::string marker = root() + "/ambrelo.args";
    ambtest::writeRecordingProgram(bin, "ambrelo", marker);
    writeText(root() + "/ambwin/Ambrelo.lst", {"lista vecchia"});
    // Made without start(), because the programs folder has to be set between construction and
    // run(). The empty code becomes "001".
    program = std::make_unique<ambfass::Program>(host, install(), "");
    program->setExecutablesFolder(bin);
    program->run();
    EXPECT_EQ(program->code(), "001");
    EXPECT_EQ(host.lastMessage().text.rfind(ambfass::msgNoList, 0), 0u) << host.lastMessage().text;
    // The main program is a separate process, so its mark may come later than the end of run(); it
    // is waited for at most 250 times 20 ms, 5 seconds.
    for (int i = 0; i < 250 && !exists(marker); ++i)
        ::usleep(20000);
    EXPECT_EQ(readBytes(marker), amb::launch::readTokens(install()).mail + "\n");
    // The old list is gone: it is never taken for a fresh one.
    EXPECT_FALSE(exists(root() + "/ambwin/Ambrelo.lst"));
    EXPECT_TRUE(exists(root() + "/ambwin/Ambrelo.log"));
}

TEST_F(MailSettingsPage, CompanyListHoldsTheExistingCompanies)
{
    // The position in the list is the company's number and "*" marks a number without a company:
    // index 5 gives the entry "005 " followed by its line.
    std::vector<std::string> lines(1000, "*");
    lines[5] = "AZIENDA CINQUE SRL        2024";
    writeText(programFile("ambrelo.azi"), lines);
    start("009");
    program->elencaaziende();
    ASSERT_EQ(page().Combo1.listCount(), 1);
    EXPECT_EQ(page().Combo1.list(0), "005 AZIENDA CINQUE SRL        2024");
    EXPECT_EQ(page().Combo1.listIndex(), 0);

    ::unlink(programFile("ambrelo.azi").c_str());
    // The second call must also empty the box, or the company of the first filling would still be
    // offered.
    program->elencaaziende();
    EXPECT_EQ(page().Combo1.listCount(), 0);

    // A list that is there and cannot be read offers none, and says so.
    host.clearMessages();
    ambtest::FolderInPlace folder(programFile("ambrelo.azi"));
    program->elencaaziende();
    EXPECT_EQ(page().Combo1.listCount(), 0);
    EXPECT_TRUE(ambtest::saidOnceNaming(host, programFile("ambrelo.azi")));
    folder.restore();
}

TEST_F(MailSettingsPage, TheRouteFollowsTheChosenOption)
{
    const std::string bin = root() + "/bin";
    const std::string recorded = root() + "/xdg-email.args";
    ambtest::writeRecordingProgram(bin, "xdg-email", recorded);
    // Copied into a string before PATH is changed, since the pointer from getenv may not outlive
    // the change. The recording xdg-email is put first on the path so that it is the one found.
    const std::string oldPath = std::getenv("PATH");
    ::setenv("PATH", (bin + ":" + oldPath).c_str(), 1);

    start("009");
    page().Text1[1].userEdit("info@rossi.it");
    page().Text1[4].userEdit("smtp.rossi.it");
    // Option 0 is the desktop's mail program: the message reaches xdg-email as separate arguments,
    // recorded one to a line, with the recipient last.
    page().Option3[0].click();
    const amb::mail::Message m{"assistenza@example.it", "$$TST:123", "prova", ""};
    EXPECT_TRUE(program->inviaposta(m).sent);
    EXPECT_EQ(readBytes(recorded),
              "--utf8\n--subject\n$$TST:123\n--body\nprova\nassistenza@example.it\n");

    // With no mail-sender program in the folder, the route of option 2 fails and the outcome
    // carries the cause.
    program->setExecutablesFolder(root() + "/nessuna");
    page().Option3[2].click();
    EXPECT_EQ(program->inviaposta(m).cause,
              "il programma di invio della posta non è installato (errore 53)");
    ::setenv("PATH", oldPath.c_str(), 1);
}

} // namespace
