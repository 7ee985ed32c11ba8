// The routines of the older assistance client without a window: the update list's entries and
// titles, the four mail settings, the default account, and the backup volumes.
#include "assistance/ambfa/older_client.h"
#include "assistance/ambfa/tests/registry_accounts.h"

#include "common/mail/tests/mail_fixture.h"
#include "common/service/program_codes.h"

#include "platform/testing/outside_tools.h"

#include <filesystem>
#include <map>

namespace {

using amb::service::UpdateEntry;

// A list line by columns: code 1-3, kind 4, date 5-12, site 14-33, local 34-73, reserve
// 74-113, description from 114.
std::string listLine(const std::string& code, const std::string& kind, const std::string& date,
                     const std::string& site, const std::string& local,
                     const std::string& description = "")
{
    return code + std::string(3 - code.size(), ' ') + kind + date + " " + site +
           std::string(20 - site.size(), ' ') + local + std::string(40 - local.size(), ' ') +
           std::string(40, 'r') + description;
}

TEST(OlderList, ALineIsAnEntryByTheNumberItsFirstCharactersStartWith)
{
    const struct
    {
        std::string line;
        bool inList;     // the list window reads four characters
        bool inDownload; // the download window three
    } cases[] = {
        {listLine("101", "F", "20240315", "/a", "\\ambwin\\a"), true, true},
        {listLine("001", "L", "20240315", "/a", "\\ambwin\\a"), true, true},
        {listLine("000", "F", "20240315", "/a", "\\ambwin\\a"), false, false},
        {" 12F20240315 /a", true, true},
        {"0001F", true, false}, // "0001" is 1, "000" is 0
        {"Aggiornamenti disponibili", false, false},
        {"", false, false},
        {"-5 F", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(amb::service::parseUpdateList({c.line}, 4).entries.size(), c.inList ? 1u : 0u)
            << c.line;
        EXPECT_EQ(amb::service::parseUpdateList({c.line}, 3).entries.size(), c.inDownload ? 1u : 0u)
            << c.line;
    }
    const UpdateEntry e =
        amb::service::parseUpdateList({listLine("102", "F", "20040315", "/agg/amb102.exe",
                                                "\\ambwin\\ambwin\\amb102.exe", "  Nuove stampe")},
                                      3)
            .entries.at(0);
    EXPECT_EQ(e.code, 102);
    EXPECT_EQ(e.kind, "F");
    EXPECT_EQ(e.date, "20040315");
    EXPECT_EQ(e.sitePath, "/agg/amb102.exe     ");
    EXPECT_EQ(e.localPath.size(), 40u);
    EXPECT_EQ(e.unused, std::string(40, 'r'));
    EXPECT_EQ(e.description, "  Nuove stampe");
}

TEST(OlderList, TheOlderTableNamesTheWholeProductAndModules183And184Only)
{
    const struct
    {
        const char* code;
        const char* text;
    } cases[] = {
        {"001", "Ambrelo gestione aziendale,*"},
        {"1", "Ambrelo gestione aziendale,*"},
        {"102", "Ambrelo gestione aziendale,Emissione fatture"},
        {"182", "Ambrelo gestione aziendale,Kit collegamento registratori cassa"},
        {"183", "Ambrelo gestione aziendale,Gestione scheda trasporti"},
        {"184", "Ambrelo gestione aziendale,Gestione scheda lavori"},
        {"185", "Programma non riconosciuto"},
        {"186", "Programma non riconosciuto"},
        {"801", "Programma non riconosciuto"},
        {"950", "Programma non riconosciuto"},
        {"0", "Programma non riconosciuto"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(amb::service::decodificaprgbase(c.code), c.text) << c.code;
}

TEST(OlderList, TitlesNameTheProductItsLibraryOrTheModule)
{
    const struct
    {
        int code;
        const char* kind;
        const char* lead;
        const char* title;
    } cases[] = {
        {1, "F", "Programma ", "Programma Ambrelo gestione aziendale"},
        {1, "L", "Programma ", "Programma Ambrelo gestione aziendale: libreria aggiuntiva"},
        {1, "L", "programma ", "programma Ambrelo gestione aziendale: libreria aggiuntiva"},
        {102, "L", "programma ", "programma Ambrelo gestione aziendale: modulo Emissione fatture"},
        {102, "D", "Programma ", "Programma Ambrelo gestione aziendale: modulo Emissione fatture"},
        {999, "F", "programma ", "Programma non riconosciuto"},
    };
    for (const auto& c : cases) {
        UpdateEntry e;
        e.code = c.code;
        e.kind = c.kind;
        EXPECT_EQ(ambfa::titoloaggiornamento(e, c.lead), c.title) << c.code << c.kind;
    }
}

TEST(OlderList, TheLatestViewShowsOnlyWhatIsNewerThanItsFetchedDate)
{
    amb::service::UpdateList list = amb::service::parseUpdateList(
        {listLine("102", "F", "20040315", "/a", "\\ambwin\\a", "  Nuove stampe"),
         listLine("001", "L", "20040316", "/b", "\\ambwin\\b", "   "),
         listLine("103", "F", "20040317", "/c", "\\ambwin\\c")});
    list.entries[1].fetchedDate = "20040316"; // fetched on its date
    list.entries[2].fetchedDate = "20040401"; // fetched later
    EXPECT_EQ(ambfa::elencaaggbase(list, false),
              (std::vector<std::string>{
                  "15/03/2004 Programma Ambrelo gestione aziendale: modulo Emissione fatture",
                  "  Nuove stampe", ""}));
    EXPECT_EQ(ambfa::elencaaggbase(list, true),
              (std::vector<std::string>{
                  "15/03/2004 Programma Ambrelo gestione aziendale: modulo Emissione fatture",
                  "  Nuove stampe", "",
                  "16/03/2004 Programma Ambrelo gestione aziendale: libreria aggiuntiva", "",
                  "17/03/2004 Programma Ambrelo gestione aziendale: modulo Emissione ricevute "
                  "fiscali",
                  ""}));
    list.entries[0].fetchedDate = "20040315";
    EXPECT_EQ(ambfa::elencaaggbase(list, false),
              std::vector<std::string>{"Non è stato trovato alcun nuovo aggiornamento"});
}

class OlderSettings : public mailtest::MailTest
{
};

TEST_F(OlderSettings, FourLinesAreReadAndThreeAreNot)
{
    const struct
    {
        std::vector<std::string> lines;
        int result;
        ambfa::Recposta read;
    } cases[] = {
        {{"", "Rossi", "info@rossi.it", "smtp.rossi.it"},
         0,
         {"", "Rossi", "info@rossi.it", "smtp.rossi.it"}},
        {{"Conto", " Rossi ", "info@rossi.it", "smtp", "25", "0", "u", "{AMBSB1}x", "0", "0"},
         0,
         {"Conto", " Rossi ", "info@rossi.it", "smtp"}},
        {{"Conto", "Rossi", "info@rossi.it"}, -1, {"Conto", "Rossi", "info@rossi.it", "prima"}},
    };
    for (const auto& c : cases) {
        writeText(emlPath(), c.lines);
        ambfa::Recposta r{"", "", "", "prima"};
        EXPECT_EQ(ambfa::leggiparametri(install(), r), c.result) << c.lines.size();
        EXPECT_EQ(r.account, c.read.account);
        EXPECT_EQ(r.displayName, c.read.displayName);
        EXPECT_EQ(r.sender, c.read.sender);
        EXPECT_EQ(r.server, c.read.server);
    }
    std::filesystem::remove(emlPath());
    ambfa::Recposta r;
    EXPECT_EQ(ambfa::leggiparametri(install(), r), -1);
}

TEST_F(OlderSettings, WritingKeepsTheNewerClientsLinesAndAFourLineFileStaysFourLines)
{
    writeText(emlPath(), {"Account", "Vecchio", "vecchio@rossi.it", "smtp.vecchio.it", "587", "2",
                          "utente", "{AMBSB1}QUJDREVGR0g=", "1", "1"});
    vb::Err err;
    ASSERT_TRUE(ambfa::scriviparametri(err, install(),
                                       {"Account", "Rossi Srl", "info@rossi.it", "smtp.rossi.it"}));
    // Made by hand: lines 1 to 4 new, 5 to 10 as they were.
    EXPECT_EQ(readBytes(emlPath()), readBytes(AMBFA_TEST_DATA "/ambrelo_after_save.eml"));

    std::filesystem::remove(emlPath());
    ASSERT_TRUE(ambfa::scriviparametri(err, install(), {"", "Rossi", "info@rossi.it", "smtp"}));
    EXPECT_EQ(readBytes(emlPath()), "\r\nRossi\r\ninfo@rossi.it\r\nsmtp\r\n");
}

TEST(OlderSettingsRegistry, WithoutADefaultMailClientNoAccountIsFound)
{
    std::vector<ambfa::Recposta> found;
    EXPECT_EQ(ambfa::cercaaccount(found), -1);
    EXPECT_TRUE(found.empty());
}

// The lookup in a registry that holds the default mail client's accounts: which accounts it
// takes, in which order, and when it finds none.
TEST(OlderSettingsRegistry, TheDefaultClientsAccountsWithASenderAddressAreFoundInOrder)
{
    using ambfatest::Account;
    using ambfatest::MailRegistry;
    const Account noAddress{"00000001", "", "smtp.vuoto.it", "Senza indirizzo"};
    const Account rossi{"00000002", "info@rossi.it", "smtp.rossi.it", "Rossi Srl"};
    const Account bianchi{"00000003", "bianchi@rossi.it", "smtp.bianchi.it", "Bianchi"};
    const struct
    {
        const char* what;
        MailRegistry registry;
        int result;
        std::vector<Account> found;
    } cases[] = {
        {"the first without an address is skipped",
         {"Outlook Express", true, false, {noAddress, rossi, bianchi}},
         0,
         {rossi, bianchi}},
        {"the client's name in any case",
         {"OUTLOOK express", true, false, {bianchi}},
         0,
         {bianchi}},
        {"another default client", {"Posta", true, false, {rossi}}, -1, {}},
        {"no default client", {"", true, false, {rossi}}, -1, {}},
        {"the identity's own account manager", {"Outlook Express", true, true, {rossi}}, -2, {}},
        {"the identity without the client's key",
         {"Outlook Express", false, false, {rossi}},
         -2,
         {}},
        {"no account with an address", {"Outlook Express", true, false, {noAddress}}, -2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reg::testing::Contents registry;
        ambfatest::give(registry, c.registry);
        std::vector<ambfa::Recposta> found;
        EXPECT_EQ(ambfa::cercaaccount(found), c.result);
        ASSERT_EQ(found.size(), c.found.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].account, c.found[i].key);
            EXPECT_EQ(found[i].sender, c.found[i].address);
            EXPECT_EQ(found[i].server, c.found[i].server);
            EXPECT_EQ(found[i].displayName, c.found[i].displayName);
        }
    }
}

class Volumes : public ambtest::InstallationTest
{
protected:
    std::string volume(int k) const { return root() + "/ambwin/amb" + std::to_string(k) + ".bak"; }
    long long blocksOf(int k) const
    {
        return static_cast<long long>(std::filesystem::file_size(volume(k))) / 512;
    }
    std::string folder() const { return programFile("ambaz0.007"); }
};

TEST_F(Volumes, AVolumeHoldsTwoThousandEightHundredAndOneBlocks)
{
    // One file of n data blocks gives n + 3 blocks: header, end, end of the image.
    const struct
    {
        long dataBlocks;
        std::vector<long long> volumes;
    } cases[] = {
        {2798, {2801}},
        {2799, {2801, 1}},
        {5600, {2801, 2801, 1}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder());
        writeBytes(folder() + "/ambrelo.mag",
                   std::string(static_cast<size_t>(c.dataBlocks) * 512, 'm'));
        const ambfa::Volumes v = ambfa::creabackup(install(), "007", [] {});
        ASSERT_EQ(v.count, static_cast<int>(c.volumes.size())) << c.dataBlocks;
        EXPECT_TRUE(v.failure.empty());
        for (size_t k = 0; k < c.volumes.size(); ++k)
            EXPECT_EQ(blocksOf(static_cast<int>(k) + 1), c.volumes[k]) << c.dataBlocks;
        // The block that began the last volume is the next of the stream.
        const std::string last = readBytes(volume(v.count));
        EXPECT_EQ(last.substr(last.size() - 512, 5), "***$$");
    }
}

TEST_F(Volumes, TwoSmallFilesMakeTheVolumeAsTheFormatLaysIt)
{
    writeBytes(folder() + "/ambrelo.cli", "ROSSI");
    writeBytes(folder() + "/ambrelo.int", "Rossi Srl\r\n");
    writeBytes(folder() + "/AMBRELO.Bak", "the company's own backup: never sent");
    writeBytes(folder() + "/altro.dat", "not an archive of the suite");
    writeBytes(volume(2), "left from an earlier run");
    const ambfa::Volumes v = ambfa::creabackup(install(), "007", [] {});
    EXPECT_EQ(v.count, 1);
    EXPECT_TRUE(v.omitted.empty());
    EXPECT_EQ(readBytes(volume(1)), readBytes(AMBFA_TEST_DATA "/two_files.bak"));
    EXPECT_EQ(readBytes(volume(2)), "left from an earlier run");
}

// A link among the archives, named like one, to a file of the person who sends them: the
// volumes are those of the ordinary files alone, and the link is named with its cause.
TEST_F(Volumes, ALinkAmongTheArchivesIsLeftOutAndNamed)
{
    writeBytes(folder() + "/ambrelo.cli", "ROSSI");
    writeBytes(folder() + "/ambrelo.int", "Rossi Srl\r\n");
    writeBytes(root() + "/casa/chiave", "segreto della persona");
    std::filesystem::create_symlink(root() + "/casa/chiave", folder() + "/ambrelo.key");
    const ambfa::Volumes v = ambfa::creabackup(install(), "007", [] {});
    EXPECT_EQ(v.count, 1);
    EXPECT_EQ(v.omitted, std::vector<std::string>{std::string("ambrelo.key: ") +
                                                  ambfa::msgNotOrdinary});
    EXPECT_EQ(readBytes(volume(1)), readBytes(AMBFA_TEST_DATA "/two_files.bak"));
}

// The company's folder itself a link to the person's folder: no volume carries anything of it,
// and the failure names it.
TEST_F(Volumes, ACompanyFolderThatIsALinkGivesNoVolumeAndIsNamed)
{
    writeBytes(root() + "/casa/ambrelo.key", "segreto della persona");
    std::filesystem::remove_all(folder());
    std::filesystem::create_directory_symlink(root() + "/casa", folder());
    const ambfa::Volumes v = ambfa::creabackup(install(), "007", [] {});
    EXPECT_EQ(v.count, 0);
    EXPECT_EQ(v.failure, "La cartella " + folder() +
                             " è un collegamento simbolico, non una cartella vera e propria");
    EXPECT_FALSE(exists(volume(1)));
}

TEST_F(Volumes, AFolderWithoutArchivesGivesOneVolumeOfTheFinalBlock)
{
    for (const std::string code : {"007", ""}) {
        const ambfa::Volumes v = ambfa::creabackup(install(), code, [] {});
        EXPECT_EQ(v.count, 1);
        EXPECT_EQ(readBytes(volume(1)), "***$$" + std::string(507, ' '));
    }
}

TEST_F(Volumes, AVolumeThatCannotBeWrittenIsSaidNamingIt)
{
    writeBytes(folder() + "/ambrelo.cli", "ROSSI");
    // A folder holding a file where the first volume should be: it can be neither deleted
    // nor opened as a file.
    writeBytes(volume(1) + "/dentro", "x");
    const ambfa::Volumes v = ambfa::creabackup(install(), "007", [] {});
    EXPECT_EQ(v.count, 1);
    EXPECT_NE(v.failure.find("amb1.bak"), std::string::npos) << v.failure;
}

// A volume is written into the file opened: one of an earlier run, longer, is cut to the new
// volume; a link in a volume's place, to a file of the person who sends, is never written
// through, nor taken away: the volume fails, naming it.
TEST_F(Volumes, AVolumeIsWrittenIntoTheFileOpenedAndNeverThroughALink)
{
    writeBytes(folder() + "/ambrelo.cli", "ROSSI");
    writeBytes(folder() + "/ambrelo.int", "Rossi Srl\r\n");
    writeBytes(volume(1), std::string(3 * 512, 'v'));
    ambfa::Volumes v = ambfa::creabackup(install(), "007", [] {});
    EXPECT_TRUE(v.failure.empty()) << v.failure;
    EXPECT_EQ(readBytes(volume(1)), readBytes(AMBFA_TEST_DATA "/two_files.bak"));

    const std::string own = root() + "/casa/chiave";
    writeBytes(own, "segreto della persona");
    std::filesystem::remove(volume(1));
    std::filesystem::create_symlink(own, volume(1));
    v = ambfa::creabackup(install(), "007", [] {});
    EXPECT_EQ(v.failure,
              "impossibile scrivere il file " + volume(1) + ": Collegamento simbolico non ammesso");
    EXPECT_TRUE(std::filesystem::is_symlink(volume(1)));
    EXPECT_EQ(readBytes(own), "segreto della persona");
}

TEST_F(Volumes, APythonReaderRestoresTheFilesOfEveryVolume)
{
    AMB_NEED_TOOLS(ambtest::systemPython);
    const std::string big = [] {
        std::string s;
        for (int i = 0; s.size() < 2900 * 512; ++i)
            s += std::to_string(i) + ",";
        return s;
    }();
    const std::map<std::string, std::string> files = {{"ambrelo.cli", "ROSSI"},
                                                      {"ambrelo.emp", ""},
                                                      {"ambrelo.mag", big},
                                                      {"ambrelo.513", std::string(512, 'a') + "b"}};
    for (const auto& [name, content] : files)
        writeBytes(folder() + "/" + name, content);
    const ambfa::Volumes v = ambfa::creabackup(install(), "007", [] {});
    ASSERT_EQ(v.count, 2);
    // The 513-byte file's last block holds its one byte, then zeros.
    const std::string first = readBytes(volume(1));
    EXPECT_EQ(first.substr(0, 16), "*$$$$ambrelo.513");
    EXPECT_EQ(first.substr(1024, 512), "b" + std::string(511, '\0'));
    EXPECT_EQ(first.substr(1536, 8), "**$$$513");
    // The empty file: its header followed by its end block.
    EXPECT_EQ(first.substr(3584, 16), "*$$$$ambrelo.emp");
    EXPECT_EQ(first.substr(4096, 6), "**$$$0");

    const std::string out = root() + "/restored";
    std::filesystem::create_directories(out);
    const ambtest::CommandOutput run = ambtest::runCommand(
        std::string(ambtest::systemPython) + " '" + AMBFA_TEST_DATA + "/../restore_volumes.py' '" +
        out + "' '" + volume(1) + "' '" + volume(2) + "'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.lines, (std::vector<std::string>{"ambrelo.513", "ambrelo.cli", "ambrelo.emp",
                                                   "ambrelo.mag"}));
    for (const auto& [name, content] : files)
        EXPECT_EQ(readBytes(out + "/" + name), content) << name;
}

} // namespace
