#include "common/mail/settings.h"

#include "common/mail/password.h"
#include "common/mail/tests/mail_fixture.h"
#include "platform/testing/unreadable_file.h"

#include "platform/registry/testing/registry_contents.h"

#include <sys/stat.h>

#include <functional>

namespace {

using amb::mail::MailSettings;

// A reading that should succeed gets readErr, and TearDown fails the test if anything was reported
// there, even when the answer and the fields were right. A test that looks at the failure itself
// uses a local vb::Err instead.
class MailSettingsTest : public mailtest::MailTest
{
protected:
    // The failure of a reading expected to succeed: none, checked at the end of each test.
    void TearDown() override
    {
        // EXPECT and not ASSERT: an ASSERT would return here and skip the fixture's own TearDown
        // below.
        EXPECT_FALSE(readErr);
        mailtest::MailTest::TearDown();
    }
    vb::Err readErr;
};

// One file content and what leggiposta must make of it: the lines written, the number answered,
// and all ten fields as they must stand afterwards, untouched markers included.
struct ReadCase
{
    const char* name;
    std::vector<std::string> lines;
    int answer;
    MailSettings expected;
};

// The markers differ both from the values in the test files and from the defaults the reader fills
// in. A port of "999" was left alone, "25" was set as the default and "587" came from the file.
MailSettings withMarkers()
{
    // Values the reader must leave alone where the file has no line for them.
    MailSettings s;
    s.accountKey = s.displayName = s.senderAddress = s.server = "old";
    s.port = "999";
    s.sendMode = "9";
    s.userName = "olduser";
    s.password = "oldpass";
    s.highPriority = s.readReceipt = "7";
    return s;
}

TEST_F(MailSettingsTest, ReadingFollowsTheLinesTheFileHas)
{
    // In file order: account key, name, sender address, server, port, send mode, user, password,
    // high priority, read receipt. The shorter cases are cut from the front of this list.
    const std::vector<std::string> ten = {"acc", "Rossi Srl", "info@rossi.it", "smtp.rossi.it",
                                          "587", "2", "mario", "segreto", "1", "0"};
    std::vector<ReadCase> cases;
    {
        MailSettings e = withMarkers();
        e.accountKey = "acc", e.displayName = "Rossi Srl", e.senderAddress = "info@rossi.it",
        e.server = "smtp.rossi.it", e.port = "587", e.sendMode = "2", e.userName = "mario",
        e.password = "segreto", e.highPriority = "1", e.readReceipt = "0";
        cases.push_back({"ten lines, line 8 in clear", ten, 0, e});
    }
    {
        MailSettings e = withMarkers();
        // With four lines the port and send mode are set to "25" and "0", while the user, password
        // and two flags keep their markers: the reader has defaults for the first two only.
        e.accountKey = "acc", e.displayName = "Rossi Srl", e.senderAddress = "info@rossi.it",
        e.server = "smtp.rossi.it", e.port = "25", e.sendMode = "0";
        cases.push_back({"older client's four lines",
                         {ten.begin(), ten.begin() + 4}, 0, e});
        cases.push_back({"five lines: the port of line 5 is replaced",
                         {ten.begin(), ten.begin() + 5}, 0, e});
    }
    {
        MailSettings e = withMarkers();
        e.accountKey = "acc", e.displayName = "Rossi Srl", e.senderAddress = "info@rossi.it",
        e.server = "smtp.rossi.it", e.port = "587", e.sendMode = "2", e.userName = "mario";
        cases.push_back({"seven lines", {ten.begin(), ten.begin() + 7}, 0, e});
    }
    {
        // Below four lines no defaults are filled in: the three fields read are set, and the port
        // stays "999" although the answer is -1. A caller cannot take -1 to mean that its settings
        // are unchanged.
        MailSettings e = withMarkers();
        e.accountKey = "acc", e.displayName = "Rossi Srl", e.senderAddress = "info@rossi.it";
        cases.push_back({"three lines: -1, the lines read are kept",
                         {ten.begin(), ten.begin() + 3}, -1, e});
    }
    {
        MailSettings e = withMarkers();
        // The empty first line must replace the marker "old" with an empty key; skipping it would
        // shift each later field up by one. The blanks around the name are not trimmed.
        e.accountKey = "", e.displayName = "  Rossi  ", e.senderAddress = "a@b.it",
        e.server = "s", e.port = "25", e.sendMode = "0";
        cases.push_back({"blanks are kept, an empty line is a line",
                         {"", "  Rossi  ", "a@b.it", "s"}, 0, e});
    }
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(emlPath(), c.lines);
        // Fresh markers for each case, so that a field set by the case before cannot pass for one
        // read now.
        MailSettings s = withMarkers();
        vb::Err err;
        EXPECT_EQ(amb::mail::leggiposta(install(), s, err), c.answer);
        EXPECT_FALSE(err) << "a short file is no failure";
        const MailSettings& e = c.expected;
        // Comparing two lists shows all ten fields at once when a case fails. Both lists must name
        // the fields in the same order.
        EXPECT_EQ(std::vector<std::string>({s.accountKey, s.displayName, s.senderAddress, s.server,
                                            s.port, s.sendMode, s.userName, s.password,
                                            s.highPriority, s.readReceipt}),
                  std::vector<std::string>({e.accountKey, e.displayName, e.senderAddress,
                                            e.server, e.port, e.sendMode, e.userName, e.password,
                                            e.highPriority, e.readReceipt}));
    }
}

TEST_F(MailSettingsTest, MissingFileAnswersMinusOneAndChangesNothing)
{
    // Nothing has written the file at this point. Unlike the three-line file, which also answers
    // -1, a missing one leaves the markers in place.
    MailSettings s = withMarkers();
    vb::Err err;
    EXPECT_EQ(amb::mail::leggiposta(install(), s, err), -1);
    EXPECT_FALSE(err) << "a missing file is no failure";
    EXPECT_EQ(s.server, "old");
    EXPECT_EQ(s.port, "999");
}

// A file that is there and cannot be read answers -1 as a missing one does, but hands its
// failure back, so that no caller writes the defaults over settings it could not read.
TEST_F(MailSettingsTest, AFileThatCannotBeReadAnswersMinusOneWithItsFailure)
{
    ambtest::FolderInPlace folder(emlPath());
    // Both readers must treat the unreadable file alike. The flag printed on failure tells which
    // one broke the rule: false is leggiposta, true is leggeconfig.
    for (const bool kit : {false, true}) {
        MailSettings s = withMarkers();
        vb::Err err;
        EXPECT_EQ(kit ? amb::mail::leggeconfig(install(), s, err)
                      : amb::mail::leggiposta(install(), s, err),
                  -1);
        // The failure must be there before its file name is compared. This is what tells an
        // unreadable file from a missing one, since the answer is -1 for both.
        ASSERT_TRUE(err) << kit;
        EXPECT_EQ(err.file(), emlPath());
        EXPECT_EQ(s.server, "old");
    }
    folder.restore();
}

TEST_F(MailSettingsTest, KitReadingTakesLinesOneToSixOnly)
{
    writeText(emlPath(), {"x", "Nome", "a@b.it", "smtp", "2525", "1", "user", "pw", "1", "1"});
    MailSettings s = withMarkers();
    EXPECT_EQ(amb::mail::leggeconfig(install(), s, readErr), 0);
    EXPECT_EQ(s.port, "2525");
    EXPECT_EQ(s.sendMode, "1");
    EXPECT_EQ(s.displayName, "Nome");
    EXPECT_EQ(s.userName, "olduser");
    EXPECT_EQ(s.password, "oldpass");
    EXPECT_EQ(s.readReceipt, "7");
}

TEST_F(MailSettingsTest, WritingGivesTenLinesWithTheProtectedPasswordAndAPrivateKey)
{
    MailSettings s;
    s.accountKey = "00000001";
    // The accented letter takes two bytes in memory and must come out as the single byte E0 in the
    // file, which is its CP1252 code.
    s.displayName = "Società Rossi";
    s.senderAddress = "info@rossi.it";
    s.server = "smtp.rossi.it";
    s.port = "465";
    s.sendMode = "2";
    s.userName = "mario";
    s.password = "pàss|word";
    s.highPriority = "1";
    s.readReceipt = "0";
    vb::Err err;
    ASSERT_TRUE(amb::mail::scriviposta(err, install(), s)) << err.description();

    const std::string bytes = readBytes(emlPath());
    // The first seven lines byte for byte, CRLF endings included. The space after \xE0 also ends
    // the escape: a hex digit there would be taken into it.
    const std::string head = "00000001\r\nSociet\xE0 Rossi\r\ninfo@rossi.it\r\nsmtp.rossi.it\r\n"
                             "465\r\n2\r\nmario\r\n";
    ASSERT_EQ(bytes.substr(0, head.size()), head);
    const std::size_t end8 = bytes.find("\r\n", head.size());
    const std::string line8 = bytes.substr(head.size(), end8 - head.size());
    EXPECT_EQ(bytes.substr(end8), "\r\n1\r\n0\r\n");
    EXPECT_TRUE(amb::mail::isProtected(line8));
    // Only the ASCII tail of the password is searched for: the accented letter before it would
    // have different bytes in UTF-8 and CP1252, and a search for the whole word could miss a clear
    // copy.
    EXPECT_EQ(bytes.find("ss|word"), std::string::npos);

    struct stat st {};
    ASSERT_EQ(::stat(amb::mail::passwordKeyPath().c_str(), &st), 0);
    // The mask drops the file type bits. Only the owner may read and write the key file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Starts from empty settings, so the password and the accented name compared below can only
    // come from the file.
    MailSettings back;
    ASSERT_EQ(amb::mail::leggiposta(install(), back, readErr), 0);
    EXPECT_EQ(back.password, "pàss|word");
    EXPECT_EQ(back.displayName, "Società Rossi");
}

TEST_F(MailSettingsTest, AnOlderClearPasswordIsReadAsItIsAndSavedProtected)
{
    writeText(emlPath(), {"", "N", "a@b.it", "smtp", "25", "0", "u", "chiaro", "0", "0"});
    MailSettings s;
    ASSERT_EQ(amb::mail::leggiposta(install(), s, readErr), 0);
    EXPECT_EQ(s.password, "chiaro");
    vb::Err err;
    ASSERT_TRUE(amb::mail::scriviposta(err, install(), s));
    const std::vector<std::string> lines = readText(emlPath());
    // Must hold before lines[7], the password line counted from 0, is looked at.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_TRUE(amb::mail::isProtected(lines[7]));
    EXPECT_EQ(readBytes(emlPath()).find("chiaro"), std::string::npos);
}

TEST_F(MailSettingsTest, AnEmptyPasswordStaysAnEmptyLine)
{
    MailSettings s;
    vb::Err err;
    ASSERT_TRUE(amb::mail::scriviposta(err, install(), s));
    // Untouched settings write port 25, send mode 0 and both flags 0. The password is the second
    // of the two empty lines after the mode: an empty password gets no protected text, so it can
    // be told from a stored one.
    EXPECT_EQ(readBytes(emlPath()), "\r\n\r\n\r\n\r\n25\r\n0\r\n\r\n\r\n0\r\n0\r\n");
}

TEST_F(MailSettingsTest, NoKeyNoFileWrittenAndTheOldFileKept)
{
    // A file where the configuration folder should be: the key cannot be made.
    writeBytes(root() + "/config", "not a folder");
    // Two lines that no saving would produce, so that even a partly rewritten file shows in the
    // last comparison.
    writeText(emlPath(), {"old", "file"});
    MailSettings s;
    s.password = "segreto";
    vb::Err err;
    EXPECT_FALSE(amb::mail::scriviposta(err, install(), s));
    // The failure names the key file and not the settings file: the saving stopped at the key,
    // before the settings were touched.
    EXPECT_NE(err.file().find("posta.key"), std::string::npos) << err.file();
    EXPECT_EQ(readText(emlPath()), (std::vector<std::string>{"old", "file"}));
}

TEST_F(MailSettingsTest, AProtectedLineOfAnotherKeyGivesNoPassword)
{
    vb::Err err;
    const auto line = amb::mail::protectPassword(err, "segreto", {"smtp", "25", "u"});
    ASSERT_TRUE(line);
    // Another user's key: the line does not open, and its text is not taken as the password.
    ::unlink(amb::mail::passwordKeyPath().c_str());
    writeText(emlPath(), {"", "N", "a@b.it", "smtp", "25", "2", "u", *line, "0", "0"});
    MailSettings s;
    // A value to be overwritten: a password that does not open must come back empty, not leave
    // what the caller had. The reading still answers 0 and reports no failure.
    s.password = "before";
    ASSERT_EQ(amb::mail::leggiposta(install(), s, readErr), 0);
    EXPECT_EQ(s.password, "");
}

// The password line opens only for the server, port and user it was saved for: a share writer
// (or the older client's window, which rewrites lines 1 to 4) changing one of them gets no
// password read for it. The line itself stays as it was, whatever was changed around it.
TEST_F(MailSettingsTest, ThePasswordOpensOnlyForTheServerPortAndUserItWasSavedFor)
{
    MailSettings s;
    s.senderAddress = "info@rossi.it";
    s.server = "smtp.rossi.it";
    s.port = "587";
    s.sendMode = "2";
    s.userName = "mario";
    s.password = "segreto";
    vb::Err err;
    ASSERT_TRUE(amb::mail::scriviposta(err, install(), s)) << err.description();
    const std::vector<std::string> saved = readText(emlPath());
    struct Case
    {
        const char* what;
        int line; // from 0
        const char* value;
        bool opens;
    };
    // Indexes 3, 4 and 6 are the server, port and user lines. The server's name is compared
    // without regard to case, so capitals alone keep the password readable.
    const Case cases[] = {
        {"nothing changed", 3, "smtp.rossi.it", true},
        {"the server's name in capitals", 3, "SMTP.Rossi.IT", true},
        {"another server", 3, "smtp.altro.it", false},
        {"another port", 4, "465", false},
        {"another user", 6, "anna", false},
        {"no user", 6, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = saved;
        lines[static_cast<std::size_t>(c.line)] = c.value;
        writeText(emlPath(), lines);
        MailSettings back;
        ASSERT_EQ(amb::mail::leggiposta(install(), back, readErr), 0);
        EXPECT_EQ(back.password, c.opens ? "segreto" : "");
        EXPECT_EQ(readText(emlPath())[7], saved[7]);
    }
    // The older client's window: a new server over lines 1 to 4, line 8 kept as it was.
    writeText(emlPath(), saved);
    // These settings still hold the clear password, yet writeFirstFour must neither store it nor
    // protect it anew for the new server.
    MailSettings older = s;
    older.server = "smtp.altro.it";
    ASSERT_TRUE(amb::mail::writeFirstFour(err, install(), older)) << err.description();
    MailSettings back;
    ASSERT_EQ(amb::mail::leggiposta(install(), back, readErr), 0);
    EXPECT_EQ(back.server, "smtp.altro.it");
    EXPECT_EQ(back.password, "");
    EXPECT_EQ(readText(emlPath())[7], saved[7]);
}

// A password line this user cannot open (another user's key, another server) is written back as
// it was by a program that read it and changed something else; a password typed replaces it.
TEST_F(MailSettingsTest, APasswordLineThatDoesNotOpenIsWrittenBackAsItWas)
{
    MailSettings s;
    // The port is left at its default: it is part of what the password is tied to, and does not
    // change in this test.
    s.server = "smtp.rossi.it";
    s.userName = "mario";
    s.password = "segreto";
    vb::Err err;
    ASSERT_TRUE(amb::mail::scriviposta(err, install(), s)) << err.description();
    const std::string line8 = readText(emlPath())[7];
    ::unlink(amb::mail::passwordKeyPath().c_str()); // another user now
    MailSettings read;
    ASSERT_EQ(amb::mail::leggiposta(install(), read, readErr), 0);
    EXPECT_EQ(read.password, "");
    read.displayName = "Rossi Srl";
    ASSERT_TRUE(amb::mail::scriviposta(err, install(), read)) << err.description();
    EXPECT_EQ(readText(emlPath())[1], "Rossi Srl");
    EXPECT_EQ(readText(emlPath())[7], line8);

    // A password that is not empty takes the place of the kept line.
    read.password = "nuova";
    ASSERT_TRUE(amb::mail::scriviposta(err, install(), read)) << err.description();
    EXPECT_NE(readText(emlPath())[7], line8);
    MailSettings again;
    ASSERT_EQ(amb::mail::leggiposta(install(), again, readErr), 0);
    // The first key was removed above, so the new line was protected with a key made since, and it
    // opens with that one.
    EXPECT_EQ(again.password, "nuova");
}

} // namespace

namespace {

TEST(MailAccounts, WithoutARegistryNoDefaultMailClientIsNamed)
{
    // The caller then falls back to the defaults (empty texts, port 25, the simplified mode).
    std::vector<amb::mail::MailAccount> accounts;
    EXPECT_EQ(amb::mail::leggiaccountposta(accounts), -1);
    EXPECT_TRUE(accounts.empty());
}

// The registry of a machine whose default mail client keeps its accounts where they are read;
// `change` then alters it.
void machineWithAccounts(reg::testing::Contents& registry,
                         const std::function<void(reg::testing::Contents&)>& change = {})
{
    using reg::Root;
    const std::string manager = "software\\microsoft\\internet account manager";
    const std::string identity = "identities\\{1A2B}\\software\\microsoft\\";
    // The cases further down write the same key in lower case to replace this value: registry
    // names are compared without regard to case.
    registry.text(Root::LocalMachine, "SOFTWARE\\Clients\\Mail", "", "Outlook Express");
    // Two identities, of which the first has the mail client's key and the second does not. The
    // reader goes by the first.
    registry.key(Root::CurrentUser, identity + "outlook express");
    registry.key(Root::CurrentUser, "identities\\{9F}");
    // Runs before the accounts are put in, so a change can replace the client or add to an
    // identity but finds no account to alter.
    if (change)
        change(registry);
    const auto account = [&](const std::string& key, const std::string& address,
                             const std::string& server, const std::string& name) {
        const std::string path = manager + "\\Accounts\\" + key;
        registry.key(Root::CurrentUser, path);
        // With no address the value is left out altogether rather than stored empty.
        if (!address.empty())
            registry.text(Root::CurrentUser, path, "SMTP Email Address", address);
        registry.text(Root::CurrentUser, path, "SMTP Server", server);
        registry.text(Root::CurrentUser, path, "SMTP Display Name", name);
    };
    // The keys are put in as 2, 3, 1, so a reader that sorted them would be noticed. The account
    // without an address comes first and must be skipped without ending the search.
    account("00000002", "", "smtp.nessuno.it", "Senza indirizzo");
    account("00000003", "info@rossi.it", "smtp.rossi.it", "Rossi Srl");
    account("00000001", "mario@rossi.it", "posta.rossi.it", "Mario");
}

TEST(MailAccountsInTheRegistry, TheAccountsWithAnAddressAreReadInTheOrderListed)
{
    // leggiaccountposta takes no registry argument and finds these contents while the object
    // lives, so it must be declared before the call.
    reg::testing::Contents registry;
    machineWithAccounts(registry);
    std::vector<amb::mail::MailAccount> accounts;
    ASSERT_EQ(amb::mail::leggiaccountposta(accounts), 0);
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].accountKey, "00000003");
    EXPECT_EQ(accounts[0].senderAddress, "info@rossi.it");
    EXPECT_EQ(accounts[0].server, "smtp.rossi.it");
    EXPECT_EQ(accounts[0].displayName, "Rossi Srl");
    EXPECT_EQ(accounts[1].accountKey, "00000001");
    EXPECT_EQ(accounts[1].senderAddress, "mario@rossi.it");
}

// The answer is -1 when the default mail client is missing or another one, and -2 when the client
// is right but its accounts cannot be reached or none has an address. The list stays empty either
// way.
TEST(MailAccountsInTheRegistry, WhereTheAccountsCannotBeFoundTheAnswerSaysWhy)
{
    using reg::Root;
    using Change = std::function<void(reg::testing::Contents&)>;
    struct Case
    {
        const char* what;
        bool withAccounts; // the machine above, changed; otherwise only what `change` puts
        Change change;
        int result;
    };
    const std::string manager = "software\\microsoft\\internet account manager";
    const std::vector<Case> cases = {
        {"another default client", true,
         [](reg::testing::Contents& r) {
             r.text(Root::LocalMachine, "software\\clients\\mail", "", "Altra Posta");
         },
         -1},
        {"no default client named", true,
         [](reg::testing::Contents& r) {
             r.text(Root::LocalMachine, "software\\clients\\mail", "", "");
         },
         -1},
        {"the first identity has its own account manager", true,
         [](reg::testing::Contents& r) {
             // The accounts with addresses are still under the usual path; this key under the
             // first identity is enough for the answer -2.
             r.key(Root::CurrentUser,
                   "identities\\{1A2B}\\software\\microsoft\\internet account manager");
         },
         -2},
        {"the first identity is another one", false,
         [manager](reg::testing::Contents& r) {
             r.text(Root::LocalMachine, "software\\clients\\mail", "", "outlook express");
             // The first identity lacks the client's key and the second has it. The answer -2
             // shows that the search does not move on to the second, although a complete account
             // exists.
             r.key(Root::CurrentUser, "identities\\{0}");
             r.key(Root::CurrentUser, "identities\\{1}\\software\\microsoft\\outlook express");
             r.text(Root::CurrentUser, manager + "\\Accounts\\00000001", "SMTP Email Address",
                    "info@rossi.it");
         },
         -2},
        {"no identity", false,
         [manager](reg::testing::Contents& r) {
             r.text(Root::LocalMachine, "software\\clients\\mail", "", "outlook express");
             r.text(Root::CurrentUser, manager + "\\Accounts\\00000001", "SMTP Email Address",
                    "info@rossi.it");
         },
         -2},
        {"no account with an address", false,
         [manager](reg::testing::Contents& r) {
             r.text(Root::LocalMachine, "software\\clients\\mail", "", "outlook express");
             r.key(Root::CurrentUser, "identities\\{1}\\software\\microsoft\\outlook express");
             // Client and identity are in order here; the only account has a server but no
             // address, so nothing is left to list.
             r.text(Root::CurrentUser, manager + "\\Accounts\\00000001", "SMTP Server",
                    "smtp.rossi.it");
         },
         -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each case, so that no key of the case before is found.
        reg::testing::Contents registry;
        if (c.withAccounts)
            machineWithAccounts(registry, c.change);
        else
            c.change(registry);
        std::vector<amb::mail::MailAccount> accounts;
        EXPECT_EQ(amb::mail::leggiaccountposta(accounts), c.result);
        EXPECT_TRUE(accounts.empty());
    }
}

} // namespace
