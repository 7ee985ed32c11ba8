#include "platform/forms/forms.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/open_descriptor.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/working_date.h"
#include "shell/company/backup_reminders.h"
#include "shell/company/company_forms.h"
#include "shell/company/tests/diskette_host.h"
#include "shell/company/zulabak.h"
#include "shell/company/zulabem.h"
#include "shell/company/zularip.h"
#include "shell/company/zulcrea.h"
#include "shell/tables/main_window.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

namespace amb::company::test {

namespace fs = std::filesystem;

namespace {

// Bytes that tell their position apart, `n` of them.
std::string bytes(size_t n, int seed)
{
    std::string b(n, '\0');
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<char>((i * 7 + static_cast<size_t>(seed) * 13 + 1) % 251);
    return b;
}

} // namespace

class ZulabakTest : public ambtest::InstallationTest
{
protected:
    ZulabakTest()
    {
        app.start();
        main.setCompanyBox("000 " + std::string(ambtest::testCompanyName), "2024");
        host.setAutoAcknowledge(true);
        setDate(25, 3, 2026);
    }
    void setDate(int d, int m, int y)
    {
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(d, m, y)));
    }
    Zulabak& open()
    {
        company.show("zulabak");
        return company.zulabak();
    }
    std::string folder() const { return install().companyFolder(0); }
    std::string floppy() const { return install().driveFolder('a'); }
    std::vector<std::string> lines() { return readText(programFile("ambrelo.pry")); }
    // Starts the copy and confirms "Sei proprio sicuro?".
    void startCopy(Zulabak& w)
    {
        host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
        w.bottone[1].click();
    }
    // The automatic copy at "Fine lavoro" of company 000.
    void automaticCopy()
    {
        main.aziende.fill("*");
        main.aziende[0] = readText(programFile("ambrelo.azi"))[0];
        company.copiaautomatica();
    }
    // The company window's duplicate of company 000 into the first free code, 001.
    void duplicateThroughTheCompanyWindow()
    {
        main.modo = 3;
        company.show("zulcrea");
        company.zulcrea().Text1[0].userEdit("COPIA SRL");
        company.zulcrea().bottone[1].click();
    }

    DisketteHost host;
    forms::Application app{host};
    amb::tables::StandaloneMainWindow main{app, install()};
    CompanyForms company{main};
};

TEST_F(ZulabakTest, RemindersReadAsTheirNumbersAndWrittenBackInTheWindowsOwnForm)
{
    struct Case
    {
        std::vector<std::string> file; // empty: no file
        bool reminder, automatic;
        std::string days0, days1;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {{}, false, false, "7", "7", {"0", "0", "7", "7", "", ""}},
        {{"1.0", "x", "0", "", "03-01-2026", "02-01-2026"},
         true, false, "7", "7", {"1", "0", "7", "7", "03-01-2026", "02-01-2026"}},
        {{"2", "1", "abc", "14", "", "01-31-2026"},
         false, true, "7", "14", {"0", "1", "7", "14", "", "01-31-2026"}},
        {{"1", "1", "30"}, true, true, "30", "7", {"1", "1", "30", "7", "", ""}},
    };
    for (const Case& c : cases) {
        fs::remove(programFile("ambrelo.pry"));
        if (!c.file.empty())
            writeText(programFile("ambrelo.pry"), c.file);
        Zulabak& w = open();
        EXPECT_EQ(w.Check3d1.value() == forms::CheckBox::Checked, c.reminder);
        EXPECT_EQ(w.Check3d2.value() == forms::CheckBox::Checked, c.automatic);
        EXPECT_EQ(w.Text1[0].text(), c.days0);
        EXPECT_EQ(w.Text1[1].text(), c.days1);
        w.bottone[0].click();
        EXPECT_FALSE(w.loaded());
        EXPECT_EQ(lines(), c.written) << (c.file.empty() ? "" : c.file[0]);
    }
}

TEST_F(ZulabakTest, TheBoxesChangeTheirLinesAndOnlyTheExitButtonSavesThem)
{
    writeText(programFile("ambrelo.pry"), {"0", "0", "7", "7", "", "02-01-2026"});
    Zulabak& w = open();
    w.Check3d1.click();
    w.Text1[0].setText("15");
    w.Text1[1].setText("");
    w.Text1[0].pressKey(forms::Key::Enter);
    EXPECT_TRUE(w.Text1[1].hasFocus());
    // Leaving the window by clicking elsewhere loses the changes.
    w.unload();
    EXPECT_EQ(lines(), (std::vector<std::string>{"0", "0", "7", "7", "", "02-01-2026"}));
    open();
    w.Check3d1.click();
    w.Text1[0].setText("15");
    w.bottone[0].click();
    EXPECT_EQ(lines(), (std::vector<std::string>{"1", "0", "15", "7", "", "02-01-2026"}));
}

TEST_F(ZulabakTest, TheSelectionTakesTheArchivesOrEveryEntryButNeverTheImageFile)
{
    for (const char* name : {"ambrelo.cli", "ambrelo.tot", "amb2014.cor", "amb2014.crr",
                             "amb123.cli", "AMBRELO.BAK", "nota.txt", "AMBRELO.X01"})
        writeBytes(folder() + "/" + name, "x");
    fs::create_directories(folder() + "/ambaz0.bak");
    Zulabak& w = open();
    EXPECT_EQ(w.filedacopiare(folder()),
              (std::vector<std::string>{"AMBRELO.X01", "amb2014.cor", "amb2014.crr",
                                        "ambrelo.cli", "ambrelo.tot"}));
    EXPECT_EQ(w.List1.items(), (std::vector<std::string>{"Verifica files da copiare"}));
    w.selcop[1].click();
    EXPECT_EQ(w.filedacopiare(folder()),
              (std::vector<std::string>{"AMBRELO.X01", "amb123.cli", "amb2014.cor",
                                        "amb2014.crr", "ambaz0.bak", "ambrelo.cli",
                                        "ambrelo.tot", "nota.txt"}));
}

TEST_F(ZulabakTest, InternalCopiesReplaceTheEarlierOnesAndRecordTheDateOnExit)
{
    writeBytes(folder() + "/ambrelo.cli", "prima");
    writeBytes(folder() + "/ambrelo.for", "fornitori");
    Zulabak& w = open();
    w.copia[2].click();
    EXPECT_EQ(w.perif.caption(), "Cartella di backup di Ambrelo");
    startCopy(w);
    EXPECT_EQ(host.lastMessage().text, "Copia terminata");
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Information); // a success, no warning
    EXPECT_EQ(w.List1.items(),
              (std::vector<std::string>{"Copio il file ambrelo.cli", "Copio il file ambrelo.for"}));
    writeBytes(folder() + "/ambrelo.cli", "dopo");
    fs::remove(folder() + "/ambrelo.for");
    startCopy(w);
    EXPECT_EQ(readBytes(folder() + "/ambaz0.bak/ambrelo.cli"), "dopo");
    EXPECT_EQ(readBytes(folder() + "/ambaz0.bak/ambrelo.for"), "fornitori");
    w.bottone[0].click();
    EXPECT_EQ(lines().at(4), "03-25-2026");
}

TEST_F(ZulabakTest, AFolderCopyGoesIntoThePickedFolderAndAFileNotCopiedIsCountedAndNotDated)
{
    writeBytes(folder() + "/ambrelo.cli", "clienti");
    writeBytes(folder() + "/ambrelo.tot", "contatori");
    const std::string target = root() + "/chiavetta";
    fs::create_directories(target);
    Zulabak& w = open();
    w.copia[1].click();
    EXPECT_TRUE(w.pan.visible());
    EXPECT_EQ(w.pan.caption(), "Selezione unità PenDrive USB");
    EXPECT_TRUE(w.bottone[2].visible());
    EXPECT_FALSE(w.bottone[1].visible());
    w.Dir1.setPath(target);
    EXPECT_EQ(w.perif.caption(), target);
    w.bottone[2].click();
    EXPECT_FALSE(w.pan.visible());
    startCopy(w);
    EXPECT_EQ(host.lastMessage().text, "Copia terminata");
    EXPECT_EQ(readBytes(target + "/ambrelo.cli"), "clienti");

    // A folder in the way of one name: that file cannot be copied.
    fs::remove(target + "/ambrelo.tot");
    fs::create_directories(target + "/ambrelo.tot");
    w.bottone[0].click();
    open();
    w.copia[3].click();
    w.Dir1.setPath(target);
    w.bottone[2].click();
    startCopy(w);
    EXPECT_EQ(host.lastMessage().text, "Copia non completata: 1 file non è stato copiato.");
    w.bottone[0].click();
    EXPECT_EQ(lines().at(4), "03-25-2026"); // from the first, complete copy only
    setDate(1, 4, 2026);
    open();
    w.copia[3].click();
    w.Dir1.setPath(target);
    w.bottone[2].click();
    startCopy(w);
    w.bottone[0].click();
    EXPECT_EQ(lines().at(4), "03-25-2026");
}

TEST_F(ZulabakTest, ADisketteBackupOverTwoDiskettesIsRestoredWhole)
{
    // 2801 blocks per diskette: the big file alone takes more than one.
    const std::map<std::string, std::string> files = {
        {"ambrelo.cli", bytes(1500000, 1)}, {"ambrelo.vuoto", ""},
        {"ambrelo.512", bytes(512, 2)},     {"ambrelo.513", bytes(513, 3)},
        {"ambrelo.ztx", bytes(1029, 4)},
    };
    for (const auto& [name, content] : files)
        writeBytes(folder() + "/" + name, content);
    fs::create_directories(floppy());
    const std::string shelf = root() + "/dischetti";
    fs::create_directories(shelf);

    // Writing: each new diskette takes the place of the one written before it.
    host.onPrompt = [&](int n) {
        if (n > 1)
            fs::rename(floppy() + "/ambrelo.bak", shelf + "/" + std::to_string(n - 1));
        return forms::MsgResult::Ok;
    };
    Zulabak& w = open();
    startCopy(w);
    EXPECT_EQ(host.lastMessage().text, "Copia terminata");
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Information); // a success, no warning
    EXPECT_EQ(host.prompts, (std::vector<int>{1, 2}));
    fs::rename(floppy() + "/ambrelo.bak", shelf + "/2");
    // Blocks: per file a header, ceil(length / 512) data blocks and an end; one end of image.
    const long blocks = (2 + 2930) + 2 + (2 + 1) + (2 + 2) + (2 + 3) + 1;
    EXPECT_EQ(fs::file_size(shelf + "/1"), 2801u * 512u);
    EXPECT_EQ(fs::file_size(shelf + "/2"), static_cast<uintmax_t>((blocks - 2801) * 512));
    const std::string first = readBytes(shelf + "/1");
    EXPECT_EQ(first.substr(0, 16), "*$$$$ambrelo.512");
    EXPECT_EQ(first.substr(512, 512), files.at("ambrelo.512"));
    EXPECT_EQ(first.substr(1024, 512), "**$$$512" + std::string(504, ' '));
    w.bottone[0].click();

    // Restoring into the emptied company.
    for (const auto& [name, content] : files)
        fs::remove(folder() + "/" + name);
    host.prompts.clear();
    host.onPrompt = [&](int n) {
        fs::copy_file(shelf + "/" + std::to_string(n), floppy() + "/ambrelo.bak",
                      fs::copy_options::overwrite_existing);
        return forms::MsgResult::Ok;
    };
    company.show("zularip");
    host.answerNext(forms::MsgResult::Yes, company.zularip().question());
    company.zularip().bottone[1].click();
    EXPECT_EQ(host.lastMessage().text, "Ripristino terminato");
    for (const auto& [name, content] : files)
        EXPECT_EQ(readBytes(folder() + "/" + name), content) << name;
}

TEST_F(ZulabakTest, AnArchiveEndingInZeroBytesComesBackWithItsExactLength)
{
    // Two records of 752 bytes, the second ending in 100 zero bytes, in three blocks: the
    // zeros of the last block are the file's own and the end block keeps the length.
    std::string archive = bytes(752, 7) + bytes(652, 8) + std::string(100, '\0');
    archive[0] = 'R';
    writeBytes(folder() + "/ambrelo.cli", archive);
    fs::create_directories(floppy());
    host.onPrompt = [](int) { return forms::MsgResult::Ok; };
    Zulabak& w = open();
    startCopy(w);
    EXPECT_EQ(host.lastMessage().text, "Copia terminata");
    w.bottone[0].click();
    fs::remove(folder() + "/ambrelo.cli");
    company.show("zularip");
    host.answerNext(forms::MsgResult::Yes, company.zularip().question());
    company.zularip().bottone[1].click();
    EXPECT_EQ(host.lastMessage().text, "Ripristino terminato");
    EXPECT_EQ(readBytes(folder() + "/ambrelo.cli"), archive);
}

TEST_F(ZulabakTest, TheDisketteJustWrittenIsNotTakenForTheNextAndCancellingStopsWithoutADate)
{
    writeBytes(folder() + "/ambrelo.cli", bytes(1500000, 5));
    fs::create_directories(floppy());
    int asked = 0;
    host.onPrompt = [&](int n) {
        ++asked;
        // The second diskette is asked for twice: first the first one is left in the drive,
        // then the person gives up.
        return n == 2 && asked == 3 ? forms::MsgResult::Cancel : forms::MsgResult::Ok;
    };
    Zulabak& w = open();
    startCopy(w);
    EXPECT_EQ(host.prompts, (std::vector<int>{1, 2, 2}));
    bool saidStillThere = false;
    for (const auto& m : host.messages())
        saidStillThere = saidStillThere ||
                         m.text == "Nell'unità floppy A: c'è ancora il dischetto numero 1: "
                                   "inserire il dischetto numero 2.";
    EXPECT_TRUE(saidStillThere);
    EXPECT_EQ(host.lastMessage().text, "Copia interrotta");
    // The first diskette keeps its whole part.
    EXPECT_EQ(fs::file_size(floppy() + "/ambrelo.bak"), 2801u * 512u);
    w.bottone[0].click();
    EXPECT_EQ(lines().at(4), "");
}

TEST_F(ZulabakTest, ADriveWithoutDisketteIsAskedAgainAndNoFileGivesOneEndBlock)
{
    // No folder for drive A: yet: the test write fails.
    int asked = 0;
    host.onPrompt = [&](int) {
        if (++asked == 2)
            fs::create_directories(floppy());
        return forms::MsgResult::Ok;
    };
    Zulabak& w = open();
    startCopy(w);
    EXPECT_EQ(host.prompts, (std::vector<int>{1, 1}));
    bool saidNotFormatted = false;
    for (const auto& m : host.messages())
        saidNotFormatted =
            saidNotFormatted || m.text == "Il dischetto non è formattato oppure non è vuoto";
    EXPECT_TRUE(saidNotFormatted);
    EXPECT_EQ(host.lastMessage().text, "Copia terminata");
    const std::string image = readBytes(floppy() + "/ambrelo.bak");
    ASSERT_EQ(image.size(), 512u);
    EXPECT_EQ(image, "***$$" + std::string(507, ' '));
}

TEST_F(ZulabakTest, AFullDiskettePartFitsAFormattedDisketteImage)
{
    const bool required = std::getenv("AMB_REQUIRE_TOOLS") != nullptr;
    if (std::system("command -v mkfs.fat >/dev/null && command -v mcopy >/dev/null") != 0) {
        if (required)
            FAIL() << "mkfs.fat or mcopy missing (dosfstools, mtools)";
        GTEST_SKIP() << "mkfs.fat or mcopy missing";
    }
    writeBytes(folder() + "/ambrelo.cli", bytes(1500000, 6));
    fs::create_directories(floppy());
    const std::string part = root() + "/parte1";
    host.onPrompt = [&](int n) {
        if (n == 2)
            fs::rename(floppy() + "/ambrelo.bak", part);
        return forms::MsgResult::Ok;
    };
    Zulabak& w = open();
    startCopy(w);
    ASSERT_EQ(fs::file_size(part), 2801u * 512u);
    const std::string img = root() + "/floppy.img";
    const std::string cmd = "mkfs.fat -C -F 12 '" + img + "' 1440 >/dev/null && mcopy -i '" +
                            img + "' '" + part + "' ::ambrelo.bak";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

// A diskette that stops taking writes halfway: the copy stops saying the file, the diskette and
// why the writer failed; with a diskette that takes them the copy ends.
TEST_F(ZulabakTest, AFailedDisketteWriteSaysTheWritersReason)
{
    writeBytes(folder() + "/ambrelo.512", bytes(512, 2));
    writeBytes(folder() + "/ambrelo.cli", bytes(4000, 3));
    fs::create_directories(floppy());
    const std::string image = floppy() + "/ambrelo.bak";
    host.onPrompt = [](int) { return forms::MsgResult::Ok; };
    bool protectedNow = false;
    // Once the first file is on the diskette, the open image takes no more writes.
    host.onEvents = [&] {
        if (!protectedNow && fs::exists(image)) {
            ambtest::reopenFor(image, O_RDONLY);
            protectedNow = true;
        }
    };
    Zulabak& w = open();
    startCopy(w);
    ASSERT_TRUE(protectedNow);
    const std::string said = host.lastMessage().text;
    const std::string start = "Impossibile scrivere il file " + image + " sul dischetto numero 1 (";
    EXPECT_EQ(said.rfind(start, 0), 0u) << said;
    EXPECT_NE(said.find(", errore ", start.size()), std::string::npos) << said;
    EXPECT_TRUE(said.ends_with("): copia interrotta.")) << said;

    host.onEvents = nullptr;
    fs::remove(image);
    startCopy(w);
    EXPECT_EQ(host.lastMessage().text, "Copia terminata");
}

// A link in the company folder, named like an archive, to a file of the person who makes the
// copy (the key of their mail password): no copy, restore or duplicate takes what it points at,
// and each names it at its end, while it copies the company's ordinary files.
class OrdinaryFilesOnly : public ZulabakTest
{
protected:
    OrdinaryFilesOnly()
    {
        writeBytes(secret, "segreto della persona");
        writeBytes(folder() + "/ambrelo.cli", "clienti");
        writeBytes(folder() + "/ambrelo.tot", std::string(600, '\0'));
        fs::create_symlink(secret, folder() + "/ambrelo.key");
    }
    // Whether anything under `place` holds the secret's bytes, or is a link to it.
    bool reachesTheSecret(const std::string& place) const
    {
        if (!fs::exists(place))
            return false;
        for (const auto& e : fs::recursive_directory_iterator(place)) {
            if (e.is_symlink() && fs::read_symlink(e.path()) == secret)
                return true;
            if (!e.is_symlink() && e.is_regular_file() &&
                readBytes(e.path().string()).find("segreto") != std::string::npos)
                return true;
        }
        return false;
    }
    static std::string named(const std::string& done, const std::string& from,
                             const std::string& names = "ambrelo.key")
    {
        return done + "\r\nEsclusi " + from + " perché non sono file ordinari: " + names;
    }
    std::string asideFolder() const
    {
        vb::Err err;
        const auto names = vb::listFolder(err, install().programFolder(), "ambaz0.000-*",
                                          vb::ListKind::Folders);
        return names.size() == 1 ? install().programFolder() + "/" + names[0] : std::string();
    }

    const std::string secret = root() + "/casa/.chiave-posta";
};

TEST_F(OrdinaryFilesOnly, NoCopyOfTheCompanyTakesALinkAndEachNamesIt)
{
    struct Case
    {
        const char* what;
        std::function<void()> run;
        std::string copy; // where the company's files went
        std::string said;
    };
    const std::string key = root() + "/chiavetta";
    fs::create_directories(key);
    fs::create_directories(floppy());
    host.onPrompt = [](int) { return forms::MsgResult::Ok; };
    const std::vector<Case> cases = {
        {"internal copy",
         [&] {
             Zulabak& w = open();
             w.copia[2].click();
             startCopy(w);
             w.bottone[0].click();
         },
         folder() + "/ambaz0.bak", named("Copia terminata", "dalla copia")},
        {"copy into a chosen folder",
         [&] {
             Zulabak& w = open();
             w.copia[3].click();
             w.Dir1.setPath(key);
             w.bottone[2].click();
             startCopy(w);
             w.bottone[0].click();
         },
         key, named("Copia terminata", "dalla copia")},
        {"diskette image",
         [&] {
             Zulabak& w = open();
             startCopy(w);
             w.bottone[0].click();
         },
         floppy(), named("Copia terminata", "dalla copia")},
        {"automatic copy at exit", [&] { automaticCopy(); }, folder() + "/ambaz0.bkk",
         named("Copia automatica eseguita.", "dalla copia", "000/ambrelo.key")},
        {"duplicate of company 000",
         [&] {
             host.answerNext(forms::MsgResult::Yes);
             company.show("duplicaazienda");
         },
         install().companyFolder(991), named("Duplicazione terminata", "dalla duplicazione")},
        {"duplicate through the company window",
         [&] {
             duplicateThroughTheCompanyWindow();
             main.setCompanyBox("000 " + std::string(ambtest::testCompanyName), "2024");
             main.setAziendacorrente(0);
         },
         install().companyFolder(1), named("Duplicazione terminata", "dalla duplicazione")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.clearMessages();
        c.run();
        EXPECT_EQ(host.lastMessage().text, c.said);
        EXPECT_FALSE(reachesTheSecret(c.copy));
        if (c.copy != floppy())
            EXPECT_EQ(readBytes(c.copy + "/ambrelo.cli"), "clienti");
        else
            EXPECT_NE(readBytes(floppy() + "/ambrelo.bak").find("*$$$$ambrelo.cli"),
                      std::string::npos);
    }
    EXPECT_EQ(readBytes(secret), "segreto della persona");
}

// A link in the copy that is put back, whether the internal copy, a duplicate or a folder of a
// compatible installation: the restore and the conversion take the ordinary files and name the
// link; the company's own link is named as left out of the copy made aside first.
TEST_F(OrdinaryFilesOnly, NoRestoreOrConversionTakesALinkAndEachNamesIt)
{
    struct Case
    {
        const char* what;
        std::string source;
        std::function<void()> run;
        std::string said;
    };
    const std::string asideNote = "\r\nEsclusi dalla copia dell'azienda in uso fatta prima del "
                                  "ripristino perché non sono file ordinari: ambrelo.key";
    const std::string old = root() + "/vecchio";
    const std::vector<Case> cases = {
        {"internal copy", folder() + "/ambaz0.bak",
         [&] {
             company.show("zularip");
             company.zularip().copia[2].click();
             host.answerNext(forms::MsgResult::Yes, company.zularip().question());
             company.zularip().bottone[1].click();
         },
         named("Ripristino terminato", "dal ripristino") + asideNote},
        {"duplicate 995", install().companyFolder(995),
         [&] {
             company.show("zularip");
             company.zularip().copia[7 + 4].click();
             host.answerNext(forms::MsgResult::Yes, company.zularip().question());
             company.zularip().bottone[1].click();
         },
         named("Ripristino terminato", "dal ripristino") + asideNote},
        {"conversion", old,
         [&] {
             company.show("zulabem");
             company.zulabem().Dir1.setPath(old);
             host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
             company.zulabem().bottone[1].click();
         },
         named("Conversione eseguita", "dalla conversione") +
             "\r\nEsclusi dalla copia dell'azienda in uso fatta prima della conversione perché "
             "non sono file ordinari: ambrelo.key"},
    };
    const std::string other = root() + "/casa/.altra-chiave";
    writeBytes(other, "segreto anche questo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (const std::string before = asideFolder(); !before.empty())
            fs::remove_all(before); // the copy aside of the case before
        writeBytes(c.source + "/ambrelo.cli", "clienti della copia");
        writeBytes(c.source + "/ambrelo.tot", std::string(600, '\0'));
        fs::create_symlink(other, c.source + "/ambrelo.key");
        host.clearMessages();
        c.run();
        EXPECT_EQ(host.lastMessage().text, c.said);
        EXPECT_EQ(readBytes(folder() + "/ambrelo.cli"), "clienti della copia");
        // The company keeps its own entry of that name as it was, and gets nothing of the other.
        EXPECT_EQ(fs::read_symlink(folder() + "/ambrelo.key"), secret);
        EXPECT_FALSE(reachesTheSecret(asideFolder()));
        const std::string aside = asideFolder();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(readBytes(aside + "/ambrelo.cli"), "clienti");
        writeBytes(folder() + "/ambrelo.cli", "clienti");
    }
    EXPECT_EQ(readBytes(other), "segreto anche questo");
}

// The file is an ordinary one when the copy lists the folder and becomes a link before its turn
// comes, once the counters file is taken: the copy opens it without following the link, leaves it
// out and names it.
TEST_F(OrdinaryFilesOnly, AFileTurnedIntoALinkWhileTheCopyRunsIsLeftOutToo)
{
    fs::remove(folder() + "/ambrelo.key");
    writeBytes(folder() + "/ambrelo.zzz", "un archivio qualsiasi");
    Zulabak& w = open();
    w.copia[2].click();
    host.onEvents = [&] {
        if (!fs::is_symlink(folder() + "/ambrelo.zzz")) {
            fs::remove(folder() + "/ambrelo.zzz");
            fs::create_symlink(secret, folder() + "/ambrelo.zzz");
        }
    };
    startCopy(w);
    EXPECT_TRUE(fs::is_symlink(folder() + "/ambrelo.zzz"));
    EXPECT_EQ(host.lastMessage().text, named("Copia terminata", "dalla copia", "ambrelo.zzz"));
    EXPECT_FALSE(reachesTheSecret(folder() + "/ambaz0.bak"));
    EXPECT_EQ(readBytes(folder() + "/ambaz0.bak/ambrelo.cli"), "clienti");
}

} // namespace amb::company::test

namespace amb::company::test {

// A link in the place of a copy's own folder, to a folder of the person who makes the copy (their
// autostart entries, their keys): no copy writes into it and no restore reads from it; each
// refuses it, naming it, and the company and the person's folder stay as they were.
class LinkedCopyFolders : public ZulabakTest
{
protected:
    LinkedCopyFolders()
    {
        writeBytes(folder() + "/ambrelo.cli", "clienti");
        writeBytes(folder() + "/ambrelo.desktop", "[Desktop Entry]\nExec=altro\n");
        writeBytes(folder() + "/ambrelo.tot", std::string(600, '\0'));
        writeBytes(person + "/id_ed25519", "chiave privata");
        writeBytes(person + "/ambrelo.tot", "della persona");
    }
    // The person's folder: each file's name and bytes.
    std::map<std::string, std::string> personsFiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(person))
            files[e.path().filename().string()] = readBytes(e.path().string());
        return files;
    }
    // The copies of the company made aside before a restore.
    std::vector<std::string> asideCopies() const
    {
        vb::Err err;
        return vb::listFolder(err, install().programFolder(), "ambaz0.000-*",
                              vb::ListKind::Folders);
    }
    static std::string refused(const std::string& path, const std::string& outcome)
    {
        return "La cartella " + path + " è un collegamento simbolico, non una cartella vera e " +
               "propria" + outcome;
    }
    void restore(int option)
    {
        company.show("zularip");
        company.zularip().copia[option].click();
        host.answerNext(forms::MsgResult::Yes, company.zularip().question());
        company.zularip().bottone[1].click();
    }
    void internalCopy()
    {
        Zulabak& w = open();
        w.copia[2].click();
        startCopy(w);
        w.bottone[0].click();
    }

    const std::string person = root() + "/casa/.config";
};

TEST_F(LinkedCopyFolders, NoCopyWritesIntoALinkedFolderNorRestoresFromOneAndEachNamesIt)
{
    struct Case
    {
        const char* what;
        std::string linked; // the copy's folder, a link to the person's folder
        std::function<void()> run;
        std::string said;
    };
    const std::string bak = folder() + "/ambaz0.bak";
    const std::string bkk = folder() + "/ambaz0.bkk";
    const std::vector<Case> cases = {
        {"internal copy", bak, [&] { internalCopy(); }, refused(bak, ": copia non eseguita.")},
        {"automatic copy at exit", bkk, [&] { automaticCopy(); },
         "Copia automatica non completata per le aziende: 000. La copia verrà richiesta di "
         "nuovo alla prossima uscita.\r\n" +
             refused(bkk, ": non è stata usata.")},
        {"duplicate of company 000", install().companyFolder(991),
         [&] {
             host.answerNext(forms::MsgResult::Yes);
             company.show("duplicaazienda");
         },
         refused(install().companyFolder(991), ": duplicazione non eseguita.")},
        {"restore of the internal copy", bak, [&] { restore(2); },
         refused(bak, ": ripristino non eseguito.")},
        {"restore of the automatic copies", bkk, [&] { restore(6); },
         refused(bkk, ": ripristino non eseguito.")},
        {"restore of duplicate 995", install().companyFolder(995), [&] { restore(7 + 4); },
         refused(install().companyFolder(995), ": ripristino non eseguito.")},
        {"duplicate through the company window", install().companyFolder(1),
         [&] { duplicateThroughTheCompanyWindow(); },
         refused(install().companyFolder(1), ": duplicazione non eseguita.")},
    };
    const std::map<std::string, std::string> before = personsFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directory_symlink(person, c.linked);
        host.clearMessages();
        c.run();
        EXPECT_EQ(host.lastMessage().text, c.said);
        EXPECT_EQ(personsFiles(), before);
        EXPECT_TRUE(fs::is_symlink(c.linked));
        // Nothing of the person's folder came into the company, and no restore began.
        EXPECT_FALSE(exists(folder() + "/id_ed25519"));
        EXPECT_EQ(readBytes(folder() + "/ambrelo.tot"), std::string(600, '\0'));
        EXPECT_TRUE(asideCopies().empty());
        fs::remove(c.linked);
    }
}

// The company's folder itself put aside and a link to the person's folder put in its place, once
// the windows are open: no route reads from it or writes into it; each refuses it, naming it.
TEST_F(LinkedCopyFolders, NoRouteReadsOrWritesThroughACompanyFolderThatIsALink)
{
    const std::string linked = folder();
    const std::string real = programFile("vera-000");
    writeBytes(install().companyFolder(995) + "/authorized_keys", "chiave dell'altro");
    const std::string chosen = root() + "/chiavetta";
    writeBytes(chosen + "/ambrelo.cli", "dalla chiavetta");
    writeBytes(programFile("vecchio/ambrelo.tot"), std::string(600, '\0'));
    fs::create_directories(floppy());
    // No diskette is asked for: a route that asks gives up there.
    host.onPrompt = [](int) { return forms::MsgResult::Cancel; };
    struct Case
    {
        const char* what;
        std::function<void()> open; // before the link is put there
        std::function<void()> run;
        std::string outcome;
    };
    const auto restoreWindow = [&](int option) {
        return [this, option] {
            company.show("zularip");
            company.zularip().copia[option].click();
        };
    };
    const auto restoreRun = [this] {
        host.answerNext(forms::MsgResult::Yes, company.zularip().question());
        company.zularip().bottone[1].click();
    };
    const auto copyWindow = [&](int medium) {
        return [this, medium, chosen] {
            Zulabak& w = open();
            w.copia[medium].click();
            if (medium == 3) {
                w.Dir1.setPath(chosen);
                w.bottone[2].click();
            }
        };
    };
    const auto copyRun = [this] {
        startCopy(company.zulabak());
        company.zulabak().bottone[0].click();
    };
    const auto nothing = [] {};
    const std::vector<Case> cases = {
        {"restore of duplicate 995", restoreWindow(7 + 4), restoreRun,
         ": ripristino non eseguito."},
        {"restore of the internal copy", restoreWindow(2), restoreRun,
         ": ripristino non eseguito."},
        {"restore of the automatic copies", restoreWindow(6), restoreRun,
         ": ripristino non eseguito."},
        {"restore from a chosen folder",
         [&] {
             restoreWindow(3)();
             company.zularip().Dir1.setPath(chosen);
             company.zularip().bottone[2].click();
         },
         restoreRun, ": ripristino non eseguito."},
        {"restore from the diskette image", restoreWindow(0), restoreRun,
         ": ripristino non eseguito."},
        {"duplicate of company 000", nothing,
         [&] {
             host.answerNext(forms::MsgResult::Yes);
             company.show("duplicaazienda");
         },
         ": duplicazione non eseguita."},
        {"duplicate through the company window",
         [&] {
             main.modo = 3;
             company.show("zulcrea");
         },
         [&] {
             company.zulcrea().Text1[0].userEdit("COPIA SRL");
             company.zulcrea().bottone[1].click();
         },
         ": duplicazione non eseguita."},
        {"internal copy", copyWindow(2), copyRun, ": copia non eseguita."},
        {"copy into a chosen folder", copyWindow(3), copyRun, ": copia non eseguita."},
        {"copy into the diskette image", copyWindow(0), copyRun, ": copia non eseguita."},
        {"conversion",
         [&] {
             company.show("zulabem");
             company.zulabem().Dir1.setPath(programFile("vecchio"));
         },
         [&] {
             host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
             company.zulabem().bottone[1].click();
         },
         ": conversione non eseguita."},
        {"the copy window's opening", nothing, [&] { open(); },
         ": la finestra non viene aperta."},
    };
    const std::map<std::string, std::string> before = personsFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        fs::rename(linked, real);
        fs::create_directory_symlink(person, linked);
        host.clearMessages();
        c.run();
        EXPECT_EQ(host.lastMessage().text, refused(linked, c.outcome));
        EXPECT_EQ(personsFiles(), before);
        EXPECT_FALSE(exists(install().companyFolder(1)));
        EXPECT_FALSE(exists(install().companyFolder(991)));
        EXPECT_TRUE(asideCopies().empty());
        fs::remove(linked);
        fs::rename(real, linked);
        for (forms::Form* w : {static_cast<forms::Form*>(&company.zularip()),
                               static_cast<forms::Form*>(&company.zulabak()),
                               static_cast<forms::Form*>(&company.zulabem()),
                               static_cast<forms::Form*>(&company.zulcrea())})
            w->unload();
    }
    // The automatic copy at exit, which opens no window, names it among its refusals.
    fs::rename(linked, real);
    fs::create_directory_symlink(person, linked);
    host.clearMessages();
    automaticCopy();
    EXPECT_NE(host.lastMessage().text.find(refused(linked, ": non è stata usata.")),
              std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(personsFiles(), before);
    fs::remove(linked);
    fs::rename(real, linked);
}

// The copy's folder is a real one when the copy opens it, and is put aside for a link to the
// person's folder just before the next file: the copy goes on writing into the folder it opened,
// the restore goes on reading the folder it opened, and nothing goes into or comes from the
// person's folder.
TEST_F(LinkedCopyFolders, AFolderTurnedIntoALinkWhileTheCopyRunsIsNotFollowed)
{
    const std::string bak = folder() + "/ambaz0.bak";
    const std::string moved = folder() + "/ambaz0.bak-spostata";
    struct Case
    {
        const char* what;
        bool restore;
        std::string said;
    };
    const Case cases[] = {
        {"internal copy", false, "Copia terminata"},
        {"restore of the internal copy", true, "Ripristino terminato"},
    };
    const std::map<std::string, std::string> before = personsFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(bak);
        fs::remove_all(moved);
        if (c.restore)
            for (const char* name : {"ambrelo.cli", "ambrelo.desktop", "ambrelo.tot"})
                writeBytes(bak + "/" + name, std::string("della copia: ") + name);
        const std::string tot = readBytes(folder() + "/ambrelo.tot");
        bool swapped = false;
        host.onEvents = [&] {
            for (const auto* lines :
                 {&company.zulabak().List1.items(), &company.zularip().List1.items()})
                if (!swapped && !lines->empty() &&
                    lines->back() == "Copio il file ambrelo.desktop") {
                    swapped = true;
                    fs::rename(bak, moved);
                    fs::create_directory_symlink(person, bak);
                }
        };
        host.clearMessages();
        if (c.restore)
            restore(2);
        else
            internalCopy();
        host.onEvents = nullptr;
        ASSERT_TRUE(swapped);
        EXPECT_EQ(host.lastMessage().text, c.said);
        EXPECT_EQ(personsFiles(), before);
        if (c.restore) {
            EXPECT_EQ(readBytes(folder() + "/ambrelo.tot"), "della copia: ambrelo.tot");
        } else {
            EXPECT_EQ(readBytes(moved + "/ambrelo.tot"), tot);
            EXPECT_EQ(readBytes(folder() + "/ambrelo.tot"), tot);
        }
        fs::remove(bak);
    }
}

// A link in the place of the diskette's part, to a file of the person: the test write does not
// go through it; the part is refused, naming it, and the diskette asked for again.
TEST_F(LinkedCopyFolders, ADisketteWhosePartIsALinkIsRefusedNamingIt)
{
    const std::string part = floppy() + "/ambrelo.bak";
    fs::create_directories(floppy());
    fs::create_symlink(person + "/id_ed25519", part);
    int asked = 0;
    host.onPrompt = [&](int) {
        return ++asked == 1 ? forms::MsgResult::Ok : forms::MsgResult::Cancel;
    };
    Zulabak& w = open();
    startCopy(w);
    EXPECT_EQ(asked, 2);
    const std::vector<ambtest::ShownMessage>& said = host.messages();
    EXPECT_NE(std::find_if(said.begin(), said.end(),
                           [&](const ambtest::ShownMessage& m) {
                               return m.text == "Operazione non riuscita sul file " + part +
                                                    ": Collegamento simbolico non ammesso "
                                                    "(errore 75).";
                           }),
              said.end());
    EXPECT_EQ(host.lastMessage().text, "Copia interrotta");
    EXPECT_TRUE(fs::is_symlink(part));
    EXPECT_EQ(readBytes(person + "/id_ed25519"), "chiave privata");
}

// A copy into a folder takes the company's F24 files, its folder `ff24`, with its archives, and the
// restore puts them back: the backup window's copies into a folder, the automatic copy, the
// company window's duplicate and the copy a restore sets aside. The diskette image holds no
// folder, and says that it left the F24 folder out. Another sub-folder is passed over; the
// copies' own folders are no data of the company and go unnamed.
TEST_F(ZulabakTest, EveryCopyIntoAFolderTakesTheF24FilesAndTheRestorePutsThemBack)
{
    writeBytes(folder() + "/ambrelo.cli", "clienti");
    writeBytes(folder() + "/ambrelo.tot", std::string(600, '\0'));
    writeBytes(folder() + "/ff24/versamento.f24", "F24");
    writeBytes(folder() + "/ff24/ambrelo.chk", "contribuente");
    fs::create_directories(folder() + "/ambaz0.bak");
    fs::create_directories(floppy());
    const std::string key = root() + "/chiavetta";
    fs::create_directories(key);
    host.onPrompt = [](int) { return forms::MsgResult::Ok; };
    struct Case
    {
        const char* what;
        std::function<void()> run;
        std::string said;       // the copy's end ("": it says nothing)
        std::string copyFolder; // where the F24 files go ("": nowhere)
        int restore;            // the restore window's option that puts them back (-1: none)
    };
    // Every entry of the folder: the sub-folders are in the selection.
    const auto everyEntry = [&](int medium) {
        Zulabak& w = open();
        w.selcop[1].click();
        w.copia[medium].click();
        if (medium == 3) {
            w.Dir1.setPath(key);
            w.bottone[2].click();
        }
        startCopy(w);
        // The list names as copied only what is copied: no folder.
        const std::vector<std::string> lines = w.List1.items();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Copio il file ambrelo.cli"), lines.end());
        for (const std::string& line : lines)
            EXPECT_TRUE(line.find("ambaz0.bak") == std::string::npos && line != "Copio il file ff24")
                << line;
        w.bottone[0].click();
    };
    const Case cases[] = {
        {"internal copy", [&] { everyEntry(2); }, "Copia terminata", folder() + "/ambaz0.bak", 2},
        {"copy into a chosen folder", [&] { everyEntry(3); }, "Copia terminata", key, -1},
        {"diskette image", [&] { everyEntry(0); },
         "Copia terminata\r\nEscluse dalla copia perché sono cartelle: ff24", "", -1},
        {"automatic copy at exit", [&] { automaticCopy(); }, "", folder() + "/ambaz0.bkk", 6},
        {"duplicate through the company window", [&] { duplicateThroughTheCompanyWindow(); }, "",
         install().companyFolder(1), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.clearMessages();
        c.run();
        if (!c.said.empty()) {
            EXPECT_EQ(host.lastMessage().text, c.said);
        } else {
            EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
        }
        if (c.copyFolder.empty())
            continue;
        EXPECT_EQ(readBytes(c.copyFolder + "/ff24/versamento.f24"), "F24");
        EXPECT_EQ(readBytes(c.copyFolder + "/ff24/ambrelo.chk"), "contribuente");
        if (c.restore < 0)
            continue;
        // The F24 files lost, the restore gives them back; the copy it sets aside first holds
        // those still there.
        fs::remove(folder() + "/ff24/versamento.f24");
        for (const auto& e : fs::directory_iterator(install().programFolder()))
            if (e.path().filename().string().rfind("ambaz0.000-", 0) == 0)
                fs::remove_all(e.path());
        host.clearMessages();
        company.show("zularip");
        company.zularip().copia[c.restore].click();
        host.answerNext(forms::MsgResult::Yes, company.zularip().question());
        company.zularip().bottone[1].click();
        EXPECT_EQ(host.lastMessage().text.rfind("Ripristino terminato", 0), 0u)
            << host.lastMessage().text;
        EXPECT_EQ(readBytes(folder() + "/ff24/versamento.f24"), "F24");
        std::string aside;
        for (const auto& e : fs::directory_iterator(install().programFolder()))
            if (e.path().filename().string().rfind("ambaz0.000-", 0) == 0)
                aside = e.path().string();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(readBytes(aside + "/ff24/ambrelo.chk"), "contribuente");
        EXPECT_FALSE(exists(aside + "/ff24/versamento.f24"));
    }
}

// The restore of a duplicate lists as copied its files, not a sub-folder of the duplicate.
TEST_F(ZulabakTest, TheRestoreListsAsCopiedOnlyTheFiles)
{
    const std::string duplicate = install().companyFolder(995);
    writeBytes(duplicate + "/ambrelo.cli", "clienti");
    writeBytes(duplicate + "/ambrelo.tot", std::string(600, '\0'));
    fs::create_directories(duplicate + "/sottocartella");
    company.show("zularip");
    company.zularip().copia[11].click();
    host.answerNext(forms::MsgResult::Yes, company.zularip().question());
    company.zularip().bottone[1].click();
    const std::vector<std::string> restored = company.zularip().List1.items();
    EXPECT_NE(std::find(restored.begin(), restored.end(), "Copio il file ambrelo.cli"),
              restored.end())
        << ::testing::PrintToString(restored);
    for (const std::string& line : restored)
        EXPECT_EQ(line.find("sottocartella"), std::string::npos) << line;
}

} // namespace amb::company::test
