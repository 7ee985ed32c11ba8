#include "shell/company/tests/company_fixture.h"

#include "common/archives/company_creation.h"
#include "common/archives/company_use.h"
#include "common/archives/pdf_settings.h"
#include "common/fatturapa/fatturapa.h"
#include "common/records/counters.h"
#include "platform/forms/forms.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/two_processes.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "shell/company/company_files.h"
#include "shell/company/zulabem.h"
#include "shell/company/zularip.h"
#include "shell/company/zulcrea.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace amb::company::test {

TEST_F(CompanyTest, NewCompanyTakesTheLowestFreeCodeWithItsFiles)
{
    installation().addCompany(1, "SECONDA");
    main.modo = 1;
    company.show("zulcrea");
    Zulcrea& w = company.zulcrea();
    EXPECT_EQ(w.caption(), "Creazione nuova azienda");
    w.Text1[0].userEdit("TERZA SRL");
    w.Combo1.setText("2025");
    w.bottone[1].click();
    EXPECT_FALSE(w.loaded());
    EXPECT_EQ(main.azienda, 2);
    EXPECT_EQ(main.box, "002 TERZA SRL");
    EXPECT_EQ(main.anno, "2025");
    const auto list = readText(programFile("ambrelo.azi"));
    ASSERT_EQ(list.size(), 1000u);
    EXPECT_EQ(list[2], vb::padRight("TERZA SRL", 200) + "2025");
    EXPECT_EQ(list[3], "*");
    EXPECT_EQ(readText(programFile("ambrelo.uso")), std::vector<std::string>{"2"});
    EXPECT_EQ(readBytes(companyFile("ambrelo.tot", 2)), std::string(600, '\0'));
    EXPECT_EQ(readBytes(companyFile("ambrelo.mas", 2)).size(), 9999u * 40);
    EXPECT_EQ(readBytes(companyFile("ambrelo.aut", 2)).size(), 999u * 170);
    const std::string year = std::to_string(vb::today(install()).year());
    EXPECT_EQ(readBytes(companyFile("amb" + year + ".cor", 2)).size(), 372u * 104);
    EXPECT_EQ(readText(companyFile("ambrelo.tab", 2)).size(), 5640u);
    EXPECT_EQ(readText(companyFile("ambrelo.int", 2)).at(0), "TERZA SRL");
    EXPECT_EQ(readBytes(companyFile("ambrelo.gnr", 2)).substr(253, 3), ">>>");
    EXPECT_EQ(main.aziende[2], list[2]);
}

// The name box takes at most the 200 characters the companies list keeps before the year: a
// longer name typed is not stored cut in the middle with the year read out of its letters.
TEST_F(CompanyTest, TheNameBoxTakesAtMostWhatTheCompaniesListKeeps)
{
    main.modo = 1;
    company.show("zulcrea");
    Zulcrea& w = company.zulcrea();
    const std::string typed = std::string(195, 'A') + " ROSSI SRL";
    w.Text1[0].setFocus();
    w.Text1[0].type(typed);
    EXPECT_EQ(w.Text1[0].text(), typed.substr(0, 200));
    w.Combo1.setText("2025");
    w.bottone[1].click();
    EXPECT_FALSE(w.loaded());
    const auto list = readText(programFile("ambrelo.azi"));
    ASSERT_EQ(list.size(), 1000u);
    EXPECT_EQ(list[1], typed.substr(0, 200) + "2025");
    EXPECT_EQ(main.anno, "2025");
}

TEST_F(CompanyTest, ChangeAndDeletionThroughTheCompanyWindow)
{
    writeText(companyFile("ambrelo.int"), {"VECCHIO NOME"});
    installation().addCompany(5, "CINQUE");
    main.azienda = 5;
    main.modo = 2;
    company.show("zulcrea");
    Zulcrea& w = company.zulcrea();
    w.Text1[0].userEdit("CINQUE SPA");
    w.Combo1.setText("2030");
    w.bottone[1].click();
    EXPECT_EQ(readText(programFile("ambrelo.azi"))[5], vb::padRight("CINQUE SPA", 200) + "2030");
    EXPECT_EQ(readText(companyFile("ambrelo.int", 5)).at(16), "2030");

    main.modo = 4;
    host.answerNext(forms::MsgResult::Yes, "Sei sicuro di voler eliminare l'azienda visualizzata?");
    company.show("zulcrea");
    w.bottone[1].click();
    EXPECT_EQ(readText(programFile("ambrelo.azi"))[5], "*");
    EXPECT_TRUE(exists(companyFile("ambrelo.int", 5))); // the folder stays
    EXPECT_EQ(main.azienda, 0);
}

TEST_F(CompanyTest, FirstCompanyCannotBeLeftUncreated)
{
    vb::Err err;
    EXPECT_TRUE(vb::deleteFile(err, programFile("ambrelo.azi")));
    main.modo = 0;
    company.show("zulcrea");
    Zulcrea& w = company.zulcrea();
    EXPECT_EQ(w.caption(), "Creazione azienda");
    w.bottone[0].click();
    EXPECT_EQ(host.lastMessage().text, "E' obbligatorio creare l'azienda");
    EXPECT_TRUE(w.loaded());
    w.Text1[0].userEdit("PRIMA SRL");
    w.Combo1.setText("2026");
    w.bottone[1].click();
    EXPECT_FALSE(w.loaded());
    const auto list = readText(programFile("ambrelo.azi"));
    ASSERT_EQ(list.size(), 1000u);
    EXPECT_EQ(list[0], vb::padRight("PRIMA SRL", 200) + "2026");
    EXPECT_EQ(std::count(list.begin(), list.end(), "*"), 999);
    EXPECT_EQ(readText(programFile("ambrelo.uso")), std::vector<std::string>{"0"});
    const std::string year = std::to_string(vb::today(install()).year());
    for (const std::string& name :
         std::vector<std::string>{"ambrelo.tot", "amb" + year + ".cor", "amb" + year + ".crr",
                                  "ambrelo.mas", "ambrelo.aut", "ambrelo.tab", "ambrelo.int"})
        EXPECT_TRUE(exists(companyFile(name))) << name;
    EXPECT_EQ(main.box, "000 PRIMA SRL");
    EXPECT_EQ(main.anno, "2026");
}

TEST_F(CompanyTest, DuplicationThroughTheCompanyWindowCopiesTheCompanyInUse)
{
    writeText(companyFile("ambrelo.int"), {"BASE SRL", "VIA ROMA 1", "MILANO", "", "", "02 1234",
                                           "", "", "", "", "", "", "", "", "", "", "2024"});
    writeBytes(companyFile("ambrelo.cli"), "clienti");
    writeBytes(companyFile(".nascosto"), "h");
    writeBytes(companyFile("f24/modello.txt"), "x");
    main.modo = 3;
    company.show("zulcrea");
    Zulcrea& w = company.zulcrea();
    EXPECT_EQ(w.Text1[0].text(), "BASE SRL"); // the copy is named as the box reads at the end
    EXPECT_EQ(w.Text1[1].text(), "VIA ROMA 1");
    EXPECT_EQ(w.Combo1.text(), "2024");
    w.Text1[0].setText("");
    w.Text1[0].userEdit("COPIA SRL");
    w.Combo1.setText("2025");
    w.bottone[1].click();
    EXPECT_EQ(readText(programFile("ambrelo.azi"))[1], vb::padRight("COPIA SRL", 200) + "2025");
    const auto header = readText(companyFile("ambrelo.int", 1));
    ASSERT_EQ(header.size(), 17u);
    EXPECT_EQ(header[0], "COPIA SRL");
    EXPECT_EQ(header[1], "VIA ROMA 1");
    EXPECT_EQ(header[5], "02 1234");
    EXPECT_EQ(header[16], "2025");
    EXPECT_EQ(readBytes(companyFile("ambrelo.cli", 1)), "clienti");
    EXPECT_FALSE(exists(companyFile(".nascosto", 1)));
    EXPECT_FALSE(exists(companyFile("f24", 1)));
    EXPECT_EQ(readText(companyFile("ambrelo.int")).at(0), "BASE SRL"); // the original stays
    EXPECT_EQ(readText(programFile("ambrelo.uso")), std::vector<std::string>{"1"});
    EXPECT_EQ(main.azienda, 1);
    EXPECT_EQ(main.box, "001 COPIA SRL");
}

TEST_F(CompanyTest, CompanyWindowRefusalsLeaveTheListAsItWas)
{
    const auto before = readText(programFile("ambrelo.azi"));
    // The base company is never deleted.
    main.modo = 4;
    company.show("zulcrea");
    company.zulcrea().bottone[1].click();
    EXPECT_EQ(host.lastMessage().text, "Selezionare una azienda con codice diverso da 000 prima "
                                       "di richiamare questa funzione.");
    EXPECT_EQ(readText(programFile("ambrelo.azi")), before);

    // A new company whose folder cannot be made is not listed.
    writeBytes(install().companyFolder(1), "un file al posto della cartella");
    main.modo = 1;
    company.show("zulcrea");
    company.zulcrea().Text1[0].userEdit("NUOVA");
    host.clearMessages();
    company.zulcrea().bottone[1].click();
    // First the file that could not be made, then what it means.
    ASSERT_EQ(host.messages().size(), 2u);
    EXPECT_EQ(host.messages()[0].text.rfind(
                  "Operazione non riuscita sul file " + install().companyFolder(1) + "/", 0),
              0u)
        << host.messages()[0].text;
    EXPECT_EQ(host.lastMessage().text, "Non è stato possibile creare gli archivi della nuova "
                                       "azienda nella cartella " +
                                           install().companyFolder(1) +
                                           ": l'azienda non è stata creata.");
    EXPECT_EQ(readText(programFile("ambrelo.azi")), before);
    EXPECT_EQ(main.azienda, 0);
    EXPECT_EQ(readText(programFile("ambrelo.uso")), std::vector<std::string>{"0"});
}

TEST_F(CompanyTest, QuickDeletionFreesTheCodeAndKeepsTheFolder)
{
    installation().addCompany(7, "SETTE");
    writeBytes(companyFile("ambrelo.cli", 7), "clienti");
    main.azienda = 7;
    main.setCompanyBox("007 SETTE", "2024");
    host.answerNext(forms::MsgResult::No, "Sei sicuro di voler eliminare l'azienda 007 SETTE?");
    company.show("eliminaazienda");
    EXPECT_EQ(readText(programFile("ambrelo.azi"))[7], vb::padRight("SETTE", 200) + "2024");
    EXPECT_EQ(main.azienda, 7);

    host.answerNext(forms::MsgResult::Yes);
    company.show("eliminaazienda");
    EXPECT_EQ(readText(programFile("ambrelo.azi"))[7], "*");
    EXPECT_EQ(readBytes(companyFile("ambrelo.cli", 7)), "clienti");
    EXPECT_EQ(main.azienda, 0);
    EXPECT_EQ(main.box, std::string("000 ") + ambtest::testCompanyName);
    EXPECT_EQ(main.anno, "2024");
    EXPECT_EQ(main.aziende[7], "*");
}

TEST_F(CompanyTest, ADuplicateThatCannotCopyAFileIsNamedAndNotListed)
{
    writeText(companyFile("ambrelo.int"), {"BASE"});
    writeBytes(companyFile("ambrelo.cli"), "clienti");
    for (int code = 991; code <= 998; ++code)
        installation().addCompany(code, "COPIA");
    // A folder where the copy should go makes that one copy fail, whoever runs the test.
    vb::Err err;
    ASSERT_TRUE(vb::makeFolders(err, companyFile("ambrelo.cli", 999)));
    host.answerNext(forms::MsgResult::Yes);
    company.show("duplicaazienda");
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.cli", 999)), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(readText(programFile("ambrelo.azi"))[999], "*");
}

// The duplicate killed at each of its changes, cut by a power failure there and failing at each
// write, flush and some reads: the companies list names the copy only once the copy holds every
// file of the company whole, and the duplicate made again lists a whole copy.
TEST_F(CompanyTest, ADuplicateKilledAnywhereIsListedOnlyWhole)
{
    const std::map<std::string, std::string> files = {{"ambrelo.int", "BASE\r\n"},
                                                      {"ambrelo.cli", std::string(752 * 3, 'c')},
                                                      {"ambrelo.tot", std::string(600, '\0')},
                                                      {"ff24/versamento.f24", "F24"}};
    for (const auto& [name, bytes] : files)
        writeBytes(companyFile(name), bytes);
    const auto listed = [&] { return readText(programFile("ambrelo.azi")).at(991) != "*"; };
    const auto whole = [&] {
        for (const auto& [name, bytes] : files)
            EXPECT_TRUE(readBytes(companyFile(name, 991)) == bytes) << name;
    };
    const auto work = [&] {
        host.answerNext(forms::MsgResult::Yes);
        company.show("duplicaazienda");
        return host.lastMessage().text == "Duplicazione terminata";
    };
    const ambtest::FolderSnapshot before(root());
    const int changes = ambtest::killedAtEachChange(before, {}, work, [&] {
        if (listed())
            whole();
        EXPECT_TRUE(work()) << host.lastMessage().text;
        EXPECT_TRUE(listed());
        whole();
    });
    // The copy's folders and files, the list.
    EXPECT_GE(changes, 5);
}

TEST_F(CompanyTest, QuickDuplicationUsesTheFirstFreeReservedCode)
{
    writeText(companyFile("ambrelo.int"), {"BASE"});
    writeBytes(companyFile("sub/f24.txt"), "x");
    for (int code = 991; code <= 998; ++code)
        installation().addCompany(code, "COPIA");
    host.answerNext(forms::MsgResult::Yes);
    company.show("duplicaazienda");
    // The sub-folder is not copied, and said so.
    EXPECT_EQ(host.lastMessage().text,
              "Duplicazione terminata\r\nEscluse dalla duplicazione perché sono cartelle: sub");
    EXPECT_NE(host.messages().front().text.find(" con numero 999."), std::string::npos);
    EXPECT_EQ(readText(programFile("ambrelo.azi"))[999],
              archives::CompaniesList::makeLine(std::string("Copia di ") +
                                                    ambtest::testCompanyName,
                                                std::to_string(ambtest::testCompanyYear)));
    EXPECT_EQ(readText(companyFile("ambrelo.int", 999)).at(0), "BASE");
    EXPECT_FALSE(exists(companyFile("sub/f24.txt", 999)));

    company.show("duplicaazienda");
    EXPECT_EQ(vb::left(host.lastMessage().text, 40), "Non è possibile creare ulteriori duplica");
    main.setCompanyBox("005 ALTRA", "");
    company.show("duplicaazienda");
    EXPECT_EQ(host.lastMessage().text,
              "Selezionare l'azienda 000 prima di richiamare questa funzione.");
}

// The copy of a year is that year's company: listed, chosen and shown with the year of company
// 000, its F24 files with it, and the end said as the success it is. A company 000 whose line
// has no year gives the copy none either.
TEST_F(CompanyTest, TheYearsDuplicateKeepsTheYearAndTheF24Files)
{
    writeText(companyFile("ambrelo.int"), {"BASE"});
    writeBytes(companyFile("ff24/versamento.f24"), "F24");
    writeBytes(companyFile("ff24/ambrelo.chk"), "contribuente");
    host.answerNext(forms::MsgResult::Yes);
    company.show("duplicaazienda");
    EXPECT_EQ(host.lastMessage().text, "Duplicazione terminata");
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Information);
    const std::string year = std::to_string(ambtest::testCompanyYear);
    const std::string line = readText(programFile("ambrelo.azi")).at(991);
    const archives::CompanyLine split = archives::CompaniesList::split(line);
    EXPECT_EQ(split.name, std::string("Copia di ") + ambtest::testCompanyName);
    EXPECT_EQ(split.year, year);
    EXPECT_EQ(archives::CompaniesList::box(991, line).selazienda2, year);
    EXPECT_EQ(readBytes(companyFile("ff24/versamento.f24", 991)), "F24");
    EXPECT_EQ(readBytes(companyFile("ff24/ambrelo.chk", 991)), "contribuente");

    writeText(programFile("ambrelo.azi"), [&] {
        std::vector<std::string> list = readText(programFile("ambrelo.azi"));
        list[0] = "SENZA ANNO";
        return list;
    }());
    host.answerNext(forms::MsgResult::Yes);
    company.show("duplicaazienda");
    EXPECT_EQ(readText(programFile("ambrelo.azi")).at(992), "Copia di SENZA ANNO");
}

// An F24 folder that cannot be copied whole makes the duplicate fail, naming the file.
TEST_F(CompanyTest, ADuplicateWhoseF24FileCannotBeCopiedIsNamedAndNotListed)
{
    writeBytes(companyFile("ff24/versamento.f24"), "F24");
    vb::Err err;
    ASSERT_TRUE(vb::makeFolders(err, companyFile("ff24/versamento.f24", 991)));
    host.answerNext(forms::MsgResult::Yes);
    company.show("duplicaazienda");
    EXPECT_NE(host.lastMessage().text.find(companyFile("ff24/versamento.f24", 991)),
              std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(readText(programFile("ambrelo.azi"))[991], "*");
}

TEST_F(CompanyTest, BackupReminderDecidesWhatIsDue)
{
    vb::Err err;
    EXPECT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(15, 3, 2026)));
    struct Case
    {
        std::vector<std::string> lines;
        int expected;
        const char* giorni;
    };
    const std::vector<Case> cases = {
        {{"1", "1", "7", "7", "03-01-2026", "03-01-2026"}, 2, "14"},
        {{"1", "1", "7", "7", "03-01-2026", ""}, 2, ""},
        {{"1", "1", "7", "7", "03-01-2026", "03-14-2026"}, 1, "14"},
        {{"1", "0", "1", "1", "03-15-2026", ""}, 0, "x"},
        {{"1", "0", "0", "1", "03-15-2026", ""}, 1, "0"},
        {{"2", "0", "0", "0", "", ""}, 0, "x"},
        {{"1", "1", "7", "7", "03-01-2026"}, 0, "x"}, // five lines
    };
    for (const Case& c : cases) {
        writeText(programFile("ambrelo.pry"), c.lines);
        std::string giorni = "x";
        EXPECT_EQ(company.leggipromemoria(giorni), c.expected) << c.lines[0] << c.lines[1];
        EXPECT_EQ(giorni, c.giorni);
    }
}

TEST_F(CompanyTest, AutomaticCopyCopiesEveryCompanyAndRecordsToday)
{
    vb::Err err;
    EXPECT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 4, 2026)));
    writeText(programFile("ambrelo.pry"), {"1", "1", "7", "7", "03-01-2026", ""});
    writeBytes(companyFile("ambrelo.tot"), std::string(600, '\0'));
    writeBytes(companyFile("ambrelo.cli"), "clienti");
    writeBytes(companyFile("AMBRELO.BAK"), "image");
    installation().addCompany(3, "SENZA CONTATORI");
    writeBytes(companyFile("ambrelo.cli", 3), "x");
    main.aziende.fill("*");
    main.aziende[0] = readText(programFile("ambrelo.azi"))[0];
    main.aziende[3] = readText(programFile("ambrelo.azi"))[3];
    std::string giorni;
    ASSERT_EQ(company.leggipromemoria(giorni), 2);
    company.copiaautomatica();
    EXPECT_EQ(readBytes(companyFile("ambaz0.bkk/ambrelo.cli")), "clienti");
    EXPECT_FALSE(exists(companyFile("ambaz0.bkk/AMBRELO.BAK")));
    EXPECT_FALSE(exists(companyFile("ambaz0.bkk/ambrelo.cli", 3)));
    EXPECT_EQ(readText(programFile("ambrelo.pry")),
              (std::vector<std::string>{"1", "1", "7", "7", "03-01-2026", "04-05-2026"}));
    EXPECT_EQ(main.rete(), "Attendere");
}

TEST_F(CompanyTest, AutomaticCopyThatFailsIsReportedAndAskedForAgain)
{
    vb::Err err;
    EXPECT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 4, 2026)));
    const std::vector<std::string> before{"1", "1", "7", "7", "03-01-2026", "01-03-2026"};
    writeText(programFile("ambrelo.pry"), before);
    writeBytes(companyFile("ambrelo.tot"), std::string(600, '\0'));
    writeBytes(companyFile("ambrelo.cli"), "clienti");
    // A file that cannot be copied, whoever runs the test: a folder in the way of its copy.
    writeBytes(companyFile("ambrelo.for"), "fornitori");
    ASSERT_TRUE(vb::makeFolders(err, companyFile("ambaz0.bkk/ambrelo.for")));
    main.aziende.fill("*");
    main.aziende[0] = readText(programFile("ambrelo.azi"))[0];
    host.answerNext(forms::MsgResult::Ok,
                    "Copia automatica non completata per le aziende: 000. La copia verrà "
                    "richiesta di nuovo alla prossima uscita.");
    company.copiaautomatica();
    EXPECT_EQ(readBytes(companyFile("ambaz0.bkk/ambrelo.cli")), "clienti");
    EXPECT_EQ(readText(programFile("ambrelo.pry")), before);
}

// The folder panels of the restore and the conversion windows follow the drive chosen; a drive
// that is not there is said and the panel goes back to drive C:.
TEST_F(CompanyTest, FolderPanelsFollowTheDriveOrGoBackToDriveC)
{
    const struct
    {
        const char* form;
        forms::DriveListBox& drive;
        forms::DirListBox& dir;
    } panels[] = {{"zularip", company.zularip().Drive1, company.zularip().Dir1},
                  {"zulabem", company.zulabem().Drive1, company.zulabem().Dir1}};
    const std::string there = root() + "/dischi/e";
    vb::Err err;
    ASSERT_TRUE(vb::makeFolders(err, there));
    for (const auto& p : panels) {
        SCOPED_TRACE(p.form);
        company.show(p.form);
        host.clearMessages();
        p.drive.setDrive(there);
        EXPECT_EQ(p.dir.path(), there);
        EXPECT_TRUE(host.messages().empty());
        p.drive.setDrive(root() + "/dischi/z");
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].text, "Periferica non pronta");
        EXPECT_EQ(p.dir.path(), install().resolve("c:\\"));
    }
}

// Choosing a folder medium opens the picker beside the medium choice, not over it, in place of
// the list of files, which comes back once the folder is taken.
TEST_F(CompanyTest, TheRestoresFolderPickerLeavesTheMediumChoiceInSight)
{
    company.show("zularip");
    Zularip& w = company.zularip();
    w.copia[3].click();
    ASSERT_TRUE(w.pan.visible());
    EXPECT_GE(w.pan.top(), w.Frame2.top() + w.Frame2.height());
    EXPECT_FALSE(w.List1.visible());
    EXPECT_LE(w.Dir1.top() + w.Dir1.height(), w.pan.height());
    w.bottone[2].click();
    EXPECT_FALSE(w.pan.visible());
    EXPECT_TRUE(w.List1.visible());
}

// A restore from a folder the person picked ends, when every file was copied, with
// "Copia terminata" as the success it is: the information icon.
TEST_F(CompanyTest, ARestoreFromAPickedFolderEndsWithItsCopyDone)
{
    const std::string source = root() + "/chiavetta";
    std::filesystem::create_directories(source);
    writeBytes(source + "/ambrelo.cli", "from the key");
    company.show("zularip");
    Zularip& w = company.zularip();
    w.copia[3].click();
    w.Dir1.setPath(source);
    w.bottone[2].click();
    host.answerNext(forms::MsgResult::Yes, w.question());
    w.bottone[1].click();
    EXPECT_EQ(host.lastMessage().text, "Copia terminata");
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Information);
    EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), "from the key");
}

TEST_F(CompanyTest, FolderRestoreCopiesTheCurrentCompanyAsideFirst)
{
    writeBytes(companyFile("ambrelo.cli"), "live data");
    writeBytes(companyFile("ambrelo.for"), "only here");
    installation().addCompany(995, "DUPLICATO");
    writeBytes(companyFile("ambrelo.cli", 995), "old data");
    company.show("zularip");
    Zularip& w = company.zularip();
    w.copia[7 + 4].click(); // 995
    host.answerNext(forms::MsgResult::Yes, w.question());
    w.bottone[1].click();
    EXPECT_EQ(host.lastMessage().text, "Ripristino terminato");
    EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), "old data");
    EXPECT_EQ(readBytes(companyFile("ambrelo.for")), "only here");
    vb::Err err;
    bool found = false;
    for (const std::string& name :
         vb::listFolder(err, install().programFolder(), "ambaz0.000-prima-del-ripristino-*",
                        vb::ListKind::Folders)) {
        found = true;
        EXPECT_EQ(readBytes(install().programFolder() + "/" + name + "/ambrelo.cli"), "live data");
    }
    EXPECT_TRUE(found);

    w.copia[7 + 0].click(); // 991 does not exist
    host.answerNext(forms::MsgResult::Yes);
    w.bottone[1].click();
    EXPECT_EQ(host.lastMessage().text,
              "Nessun file da ripristinare oppure duplicato azienda non esistente");
}

// A company folder that is there and cannot be listed (a link to itself) is not an empty one:
// no copy of it is kept as if it were whole, and a restore from it names it and copies nothing.
TEST_F(CompanyTest, AFolderThatCannotBeListedIsNotTakenForAnEmptyOne)
{
    vb::Err err;
    EXPECT_TRUE(listEntries(err, install().companyFolder(7), {true, true}).empty());
    EXPECT_FALSE(err); // a missing folder is merely empty

    const std::string loop = install().companyFolder(995);
    std::filesystem::create_symlink(loop, loop);
    EXPECT_TRUE(listEntries(err, loop, {true, true}).empty());
    EXPECT_TRUE(err);
    EXPECT_NE(err.file().find(loop), std::string::npos) << err.file();
    err.dismiss("looked at by the test");

    installation().addCompany(5, "SENZA ELENCO");
    const std::string five = install().companyFolder(5);
    std::filesystem::remove_all(five);
    std::filesystem::create_symlink(five, five);
    EXPECT_EQ(copyAside(install(), 5).folder, "");
    EXPECT_TRUE(
        vb::listFolder(err, install().programFolder(), "ambaz0.005-*", vb::ListKind::Folders)
            .empty());

    writeBytes(companyFile("ambrelo.cli"), "live data");
    company.show("zularip");
    Zularip& w = company.zularip();
    w.copia[7 + 4].click(); // 995
    host.answerNext(forms::MsgResult::Yes, w.question());
    host.clearMessages();
    w.bottone[1].click();
    ASSERT_EQ(host.messages().size(), 2u); // the question, then the folder named
    EXPECT_NE(host.lastMessage().text.find(loop), std::string::npos) << host.lastMessage().text;
    EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), "live data");
    EXPECT_TRUE(
        vb::listFolder(err, install().programFolder(), "ambaz0.000-*", vb::ListKind::Folders)
            .empty());
}

TEST_F(CompanyTest, DisketteRestoreReadsTheBackupWritersImageAndKeepsFileLengths)
{
    // Two files, one of 600 bytes and one of 1024, over two diskettes of 2801 blocks.
    const std::string a(600, 'a');
    const std::string b(1024, 'b');
    auto blockOf = [](const std::string& text) {
        std::string out = text;
        out.resize(512, ' ');
        return out;
    };
    std::vector<std::string> blocks;
    // Filler to push the second file across the cut between diskettes.
    blocks.push_back(blockOf("*$$$$ambrelo.tmp"));
    for (int i = 0; i < 2795; ++i)
        blocks.push_back(std::string(512, 'z'));
    blocks.push_back(blockOf("**$$$"));
    blocks.push_back(blockOf("*$$$$ambrelo.cli"));
    blocks.push_back(a.substr(0, 512));
    blocks.push_back(a.substr(512) + std::string(512 - 88, '\0'));
    blocks.push_back(blockOf("**$$$600"));
    blocks.push_back(blockOf("*$$$$ambrelo.for"));
    blocks.push_back(b.substr(0, 512));
    blocks.push_back(b.substr(512));
    blocks.push_back(blockOf("**$$$1024"));
    blocks.push_back(blockOf("***$$"));
    std::string first, second;
    for (size_t i = 0; i < blocks.size(); ++i)
        (i < 2801 ? first : second) += blocks[i];
    writeBytes(companyFile("ambrelo.cli"), std::string(5000, 'x')); // longer than the backup
    const std::string floppy = company.zularip().floppyFolder();
    writeBytes(floppy + "/ambrelo.bak", first);
    company.show("zularip");
    Zularip& w = company.zularip();
    host.answerNext(forms::MsgResult::Yes, w.question());
    host.answerNext(forms::MsgResult::Ok, "Inserire il dischetto numero 1 nell'unità floppy A:");
    host.answerNext(forms::MsgResult::Ok, "Inserire il dischetto numero 2 nell'unità floppy A:");
    host.atDoEvents([&] {});
    // The second diskette goes in when the first one is done.
    w.List1.Click = [&] {
        if (w.List1.text() == "Copio il file ambrelo.cli")
            writeBytes(floppy + "/ambrelo.bak", second);
    };
    w.bottone[1].click();
    EXPECT_EQ(host.lastMessage().text, "Ripristino terminato");
    EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), a);
    EXPECT_EQ(readBytes(companyFile("ambrelo.for")), b);
    EXPECT_EQ(readBytes(companyFile("ambrelo.tmp")), std::string(2795 * 512, 'z'));
}

TEST_F(CompanyTest, DisketteRestoreCutsAFileToItsRecordedLengthOrGivesItsWholeBlocks)
{
    auto blockOf = [](const std::string& text) {
        std::string out = text;
        out.resize(512, ' ');
        return out;
    };
    // 600 bytes of which the last ten are zeros, in two blocks with zero filler.
    const std::string data = std::string(590, 'a') + std::string(10, '\0');
    const std::string blocks = data + std::string(1024 - 600, '\0');
    struct Case
    {
        std::string field; // after "**$$$" in the end block
        std::string restored;
        bool damaged;
    };
    const Case cases[] = {
        {"600", data, false},
        {"600   ", data, false},
        {"513", blocks.substr(0, 513), false},
        {"1024", blocks, false},
        {"", blocks, false},    // an image without lengths: whole blocks
        {"512", blocks, true},  // a whole block would be left out
        {"1025", blocks, true}, // beyond the blocks read
        {"0", blocks, true},
        {"-600", blocks, true},
        {"6OO", blocks, true},
        {"600 1", blocks, true},
        {"99999999999999999999999999", blocks, true},
        {std::string("600\0", 4), blocks, true},
    };
    const std::string warning = "La lunghezza registrata nella copia di backup non è valida per i "
                                "file ambrelo.cli: sono stati ripristinati a blocchi interi di "
                                "512 byte.";
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.field + "\"");
        // An empty file, the case's file, then a file whose length is recorded.
        const std::string image = blockOf("*$$$$ambrelo.vuo") + blockOf("**$$$0") +
                                  blockOf("*$$$$ambrelo.cli") + blocks +
                                  blockOf("**$$$" + c.field) + blockOf("*$$$$ambrelo.for") +
                                  blockOf("abc") + blockOf("**$$$3") + blockOf("***$$");
        writeBytes(companyFile("ambrelo.vuo"), "vecchio");
        writeBytes(company.zularip().floppyFolder() + "/ambrelo.bak", image);
        company.show("zularip");
        host.clearMessages();
        host.answerNext(forms::MsgResult::Yes, company.zularip().question());
        host.answerNext(forms::MsgResult::Ok,
                        "Inserire il dischetto numero 1 nell'unità floppy A:");
        host.atDoEvents([&] {});
        company.zularip().bottone[1].click();
        EXPECT_EQ(host.lastMessage().text, "Ripristino terminato");
        const bool warned = std::any_of(host.messages().begin(), host.messages().end(),
                                        [&](const auto& m) { return m.text == warning; });
        EXPECT_EQ(warned, c.damaged);
        EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), c.restored);
        EXPECT_EQ(readBytes(companyFile("ambrelo.vuo")), "");
        EXPECT_EQ(readBytes(companyFile("ambrelo.for")), "abc");
        company.zularip().unload();
    }
}

TEST_F(CompanyTest, DisketteRestoreRefusesANameOutsideTheCompanyFolderAndRestoresNothing)
{
    auto blockOf = [](const std::string& text) {
        std::string out = text;
        out.resize(512, ' ');
        return out;
    };
    const char* names[] = {"../ambrelo.cli", "..", "sub/ambrelo.cli", "/tmp/ambrelo.cli",
                           "ambaz0.000\\ambrelo.cli", ""};
    for (const char* bad : names) {
        SCOPED_TRACE(bad);
        // A good file first, then the bad one, then the end.
        const std::string image = blockOf("*$$$$ambrelo.cli") + blockOf("nuovo") +
                                  blockOf("**$$$") + blockOf(std::string("*$$$$") + bad) +
                                  blockOf("fuori") + blockOf("**$$$") + blockOf("***$$");
        writeBytes(companyFile("ambrelo.cli"), "vecchio");
        writeBytes(company.zularip().floppyFolder() + "/ambrelo.bak", image);
        company.show("zularip");
        host.answerNext(forms::MsgResult::Yes, company.zularip().question());
        host.answerNext(forms::MsgResult::Ok, "Inserire il dischetto numero 1 nell'unità floppy A:");
        host.answerNext(forms::MsgResult::Ok);
        host.atDoEvents([&] {});
        company.zularip().bottone[1].click();
        EXPECT_EQ(host.lastMessage().text, "La copia di backup contiene un nome di file non "
                                           "valido (\"" +
                                               std::string(bad) +
                                               "\"): nessun file è stato ripristinato");
        EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), "vecchio");
        // The bad file's bytes went nowhere in the installation.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root())) {
            if (entry.is_regular_file() && entry.path().filename() != "ambrelo.bak") {
                EXPECT_NE(readBytes(entry.path().string()).rfind("fuori", 0), 0u)
                    << entry.path();
            }
        }
        company.zularip().unload();
    }
}

TEST_F(CompanyTest, DisketteRestoreCancelled)
{
    company.show("zularip");
    host.answerNext(forms::MsgResult::Yes);
    host.answerNext(forms::MsgResult::Ok);
    host.answerNext(forms::MsgResult::Ok); // "Il dischetto non contiene ..." then asked again
    host.answerNext(forms::MsgResult::Cancel);
    company.zularip().bottone[1].click();
    ASSERT_GE(host.messages().size(), 4u);
    EXPECT_EQ(host.messages()[2].text,
              "Il dischetto non contiene la copia di backup degli archivi di Ambrelo");
    EXPECT_EQ(host.lastMessage().text, "Ripristino interrotto");
}

TEST_F(CompanyTest, ReadOnlyCheckGivesWritePermissionBack)
{
    writeBytes(companyFile("ambrelo.cli"), "x");
    writeBytes(companyFile("nome_molto_lungo_oltre.txt"), "y");
    ::chmod(companyFile("ambrelo.cli").c_str(), 0444);
    company.show("zulalet");
    auto& w = *dynamic_cast<forms::ListBox*>(app.findForm("zulalet")->find("List1"));
    auto& go = *dynamic_cast<forms::ImageButton*>(app.findForm("zulalet")->find("bottone", 1));
    go.click();
    EXPECT_EQ(host.lastMessage().text, "Verifica terminata");
    EXPECT_EQ(w.list(0), "Verifico il file ambrelo.cli     Status -> Sola lettura");
    EXPECT_EQ(w.list(1), "Correggo il file ambrelo.cli    ");
    EXPECT_EQ(w.list(2), "Verifico il file nome_molto_lung Status -> OK");
    struct stat st
    {
    };
    ::stat(companyFile("ambrelo.cli").c_str(), &st);
    EXPECT_NE(st.st_mode & S_IWUSR, 0u);
    go.click();
    EXPECT_EQ(w.list(0), "Verifico il file ambrelo.cli     Status -> OK");
}

// Giving a read-only file back its write permission opens the file without following a link: a
// link put in its place, to a read-only file of the person, leaves that file as it was.
TEST_F(CompanyTest, GivingWriteBackNeverChangesWhatALinkPointsAt)
{
    const auto modeOf = [](const std::string& path) {
        struct stat st
        {
        };
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
    };
    const std::string own = root() + "/casa/sola-lettura";
    writeBytes(own, "della persona");
    ::chmod(own.c_str(), 0444);
    std::filesystem::create_symlink(own, companyFile("ambrelo.cli"));
    EXPECT_FALSE(clearReadOnly(companyFile("ambrelo.cli")));
    EXPECT_EQ(modeOf(own), 0444u);

    writeBytes(companyFile("ambrelo.for"), "fornitori");
    ::chmod(companyFile("ambrelo.for").c_str(), 0444);
    EXPECT_TRUE(clearReadOnly(companyFile("ambrelo.for")));
    EXPECT_EQ(modeOf(companyFile("ambrelo.for")), 0644u);
}

// After a day's work (invoices 8 and 9, fee note 8, DDT 6, the XML file of invoice 9) a restore
// of the copy made before it brings the registers back to invoice 7 and DDT 5: the files of the
// documents it undid go aside with the copy of the company, where the message says, so that the
// next invoice 8 or DDT 6 finds none of them; the files of the documents it kept, of last year's
// higher numbers and of another transmitter stay where they are.
TEST_F(CompanyTest, ARestoreSetsAsideThePdfAndXmlFilesOfTheDocumentsItUndid)
{
    using records::CounterSlot;
    const auto counters = [](int invoice, int ddt) {
        std::string bytes(600, '\0');
        for (const auto& [slot, last] : {std::pair{CounterSlot::FattureEmesse, invoice},
                                         std::pair{CounterSlot::DocumentiTrasporto, ddt}}) {
            records::RecContatore c;
            c.lastNumber = static_cast<int16_t>(last);
            bytes.replace(static_cast<size_t>(static_cast<int>(slot) - 1) * 12, 12,
                          vb::encodeRecord(c));
        }
        return bytes;
    };
    writeBytes(companyFile("ambrelo.tot"), counters(9, 6));
    writeBytes(companyFile("ambaz0.bak/ambrelo.tot"), counters(7, 5));
    archives::PdfSettings pdf;
    for (const archives::PdfKind kind :
         {archives::PdfKind::FattureEmesse, archives::PdfKind::Parcelle, archives::PdfKind::Ddt})
        pdf.setElement(static_cast<int>(kind), 2, "\\ambwin\\pdf");
    vb::Err err;
    ASSERT_TRUE(pdf.write(err, companyFile("ambrelo.pdf")));
    records::RecFatturaPA pa;
    pa.set(records::RecFatturaPA::idPaese, "IT");
    pa.set(records::RecFatturaPA::idCodice, "01234567890");
    pa.set(records::RecFatturaPA::cartellaXml, "\\ambwin\\fatturepa");
    ASSERT_TRUE(fatturapa::scrivifpa(err, companyFile("ambrelo.fpa"), pa));
    const std::string pdfs = root() + "/ambwin/pdf";
    const std::string xmls = root() + "/ambwin/fatturepa";
    const std::vector<std::string> undone = {xmls + "/IT01234567890_9.xml", pdfs + "/bll6.pdf",
                                             pdfs + "/ftr8.pdf", pdfs + "/ftr9.pdf",
                                             pdfs + "/par8.pdf"};
    const std::vector<std::string> kept = {xmls + "/IT01234567890_7.xml",
                                           xmls + "/IT99999999999_9.xml", pdfs + "/bll5.pdf",
                                           pdfs + "/ftr7.pdf", pdfs + "/ftr10.pdf"};
    for (const std::string& path : undone)
        writeBytes(path, path);
    for (const std::string& path : kept)
        writeBytes(path, path);

    company.show("zularip");
    company.zularip().copia[2].click();
    host.answerNext(forms::MsgResult::Yes, company.zularip().question());
    company.zularip().bottone[1].click();

    const std::vector<std::string> aside = vb::listFolder(
        err, install().programFolder(), "ambaz0.000-prima-del-ripristino-*", vb::ListKind::Folders);
    ASSERT_EQ(aside.size(), 1u);
    const std::string folder = install().programFolder() + "/" + aside[0] + "/documenti-annullati";
    EXPECT_EQ(host.lastMessage().text,
              "Ripristino terminato\r\nDocumenti registrati dopo la copia e annullati dal "
              "ripristino: DDT n. 6\r\nI file dei documenti annullati dal ripristino sono stati "
              "spostati nella cartella " +
                  folder + ": IT01234567890_9.xml, bll6.pdf, ftr8.pdf, ftr9.pdf, par8.pdf");
    for (const std::string& path : undone) {
        EXPECT_FALSE(exists(path)) << path;
        EXPECT_EQ(readBytes(folder + path.substr(path.rfind('/'))), path);
    }
    for (const std::string& path : kept)
        EXPECT_EQ(readBytes(path), path);
}

// The PDF and electronic-invoice settings lie in the shared folder: folders they name outside the
// installation (a path of this computer, one that climbs out of drive C), or a link in the place
// of a folder of it, to folders of the person who restores, give none of the person's files of
// such names to the copy aside; each is named. A link above the folder's last name (the receipts'
// "\ambwin\pdf\ricevute" with "\ambwin\pdf" a link) is refused as one in its last name is:
// nothing is moved out of the person's folder, nor into it.
TEST_F(CompanyTest, ARestoreMovesNoFileFromAFolderOutsideTheInstallation)
{
    using records::CounterSlot;
    std::string before(600, '\0'), after(600, '\0');
    for (const auto& [bytes, last] : {std::pair{&before, 9}, std::pair{&after, 7}}) {
        records::RecContatore c;
        c.lastNumber = static_cast<int16_t>(last);
        for (const CounterSlot slot : {CounterSlot::FattureEmesse, CounterSlot::RicevuteFiscali})
            bytes->replace(static_cast<size_t>(static_cast<int>(slot) - 1) * 12, 12,
                           vb::encodeRecord(c));
    }
    writeBytes(companyFile("ambrelo.tot"), before);
    writeBytes(companyFile("ambaz0.bak/ambrelo.tot"), after);
    // The person's folders, outside the installation.
    const std::string documents = root() + "-casa/Documenti";
    const std::string person = root() + "-casa/fatture";
    archives::PdfSettings pdf;
    pdf.setElement(static_cast<int>(archives::PdfKind::FattureEmesse), 2, documents);
    pdf.setElement(static_cast<int>(archives::PdfKind::Parcelle), 2, "\\ambwin\\pdf");
    pdf.setElement(static_cast<int>(archives::PdfKind::RicevuteFiscali), 2,
                   "\\ambwin\\pdf\\ricevute");
    vb::Err err;
    ASSERT_TRUE(pdf.write(err, companyFile("ambrelo.pdf")));
    records::RecFatturaPA pa;
    pa.set(records::RecFatturaPA::idPaese, "IT");
    pa.set(records::RecFatturaPA::idCodice, "01234567890");
    pa.set(records::RecFatturaPA::cartellaXml, root() + "-casa/xml");
    ASSERT_TRUE(fatturapa::scrivifpa(err, companyFile("ambrelo.fpa"), pa));
    const std::vector<std::string> persons = {documents + "/ftr8.pdf",
                                              root() + "-casa/xml/IT01234567890_9.xml",
                                              person + "/par8.pdf", person + "/ricevute/ric8.pdf"};
    for (const std::string& path : persons)
        writeBytes(path, "della persona");
    std::filesystem::create_directory_symlink(person, root() + "/ambwin/pdf");
    const auto personsFiles = [&] {
        std::set<std::string> found;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root() + "-casa"))
            found.insert(e.path().string());
        return found;
    };
    const std::set<std::string> held = personsFiles();

    company.show("zularip");
    company.zularip().copia[2].click();
    host.answerNext(forms::MsgResult::Yes, company.zularip().question());
    company.zularip().bottone[1].click();

    EXPECT_EQ(host.lastMessage().text,
              "Ripristino terminato\r\nDocumenti registrati dopo la copia e annullati dal "
              "ripristino: Ricevute fiscali n. 8, 9\r\nNon è stato possibile spostare i file dei "
              "documenti annullati dal ripristino: " +
                  documents + ": cartella esterna all'installazione, non usata, " + root() +
                  "-casa/xml: cartella esterna all'installazione, non usata, " + root() +
                  "/ambwin/pdf: Collegamento simbolico non ammesso");
    for (const std::string& path : persons)
        EXPECT_EQ(readBytes(path), "della persona") << path;
    EXPECT_EQ(personsFiles(), held);
    std::filesystem::remove_all(root() + "-casa");
}

} // namespace amb::company::test

namespace amb::company::test {

class CompanyWindowModes : public CompanyTest
{
protected:
    Zulcrea& open(int mode)
    {
        main.modo = mode;
        company.show("zulcrea");
        return company.zulcrea();
    }
    void header(std::vector<std::string> lines) { writeText(companyFile("ambrelo.int"), lines); }
    std::string thisYear() { return std::to_string(vb::today(install()).year()); }
};

TEST_F(CompanyWindowModes, TheYearProposedComesFromTheLastHeaderRead)
{
    std::vector<std::string> lines(16, "");
    lines[0] = "BASE SRL";
    lines.push_back("2019");
    header(lines);
    // A new company first: the current year.
    Zulcrea& w = open(1);
    EXPECT_EQ(w.Combo1.text(), thisYear());
    EXPECT_EQ(w.Text1[0].text(), "");
    w.bottone[0].click();
    // After the company in use was shown, a new company is proposed its year.
    open(2);
    EXPECT_EQ(w.Combo1.text(), "2019");
    w.bottone[0].click();
    open(1);
    EXPECT_EQ(w.Combo1.text(), "2019");
    EXPECT_EQ(w.Text1[0].text(), "");
    w.bottone[0].click();
    // The header gone: empty boxes, the year of the header read before.
    std::filesystem::remove(companyFile("ambrelo.int"));
    open(2);
    EXPECT_EQ(w.Text1[0].text(), "");
    EXPECT_EQ(w.Combo1.text(), "2019");
    w.bottone[0].click();
    // Years that the list does not hold, or its first one, give the current year.
    for (const char* year : {"2000", "2150", "anno"}) {
        lines.back() = year;
        header(lines);
        open(2);
        EXPECT_EQ(w.Combo1.text(), thisYear()) << year;
        w.bottone[0].click();
    }
}

// The linked company's record that is there and cannot be read is said naming it: the link
// then shown as none is not what the record holds.
TEST_F(CompanyWindowModes, AnUnreadableLinkRecordIsSaidOnOpeningTheCompany)
{
    header({"BASE SRL"});
    ambtest::FolderInPlace folder(companyFile("ambrelo.gnr"));
    host.clearMessages();
    Zulcrea& w = open(2);
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.gnr")));
    EXPECT_EQ(w.Combo2.listIndex(), 0);
    w.bottone[0].click();
    folder.restore();
    host.clearMessages();
    open(2);
    EXPECT_TRUE(host.messages().empty());
    w.bottone[0].click();
}

// The companies list that is there and cannot be read is said at the opening, and neither a
// new company nor a change is written over it (taken as empty, a new company became 000 and
// every other company's line was lost).
TEST_F(CompanyWindowModes, AnUnreadableCompaniesListIsSaidAndNotWrittenOver)
{
    header({"BASE SRL"});
    for (int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        ambtest::FolderInPlace folder(programFile("ambrelo.azi"));
        host.clearMessages();
        Zulcrea& w = open(mode);
        EXPECT_TRUE(ambtest::saidOnceNaming(host, programFile("ambrelo.azi")));
        w.Text1[0].userEdit("NUOVA SRL");
        host.clearMessages();
        w.bottone[1].click();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, programFile("ambrelo.azi")));
        EXPECT_TRUE(std::filesystem::is_directory(programFile("ambrelo.azi")));
        EXPECT_FALSE(std::filesystem::exists(companyFile("ambrelo.int", 1)));
        w.bottone[0].click();
        folder.restore();
    }
    host.clearMessages();
    Zulcrea& w = open(1);
    EXPECT_TRUE(host.messages().empty());
    w.Text1[0].userEdit("NUOVA SRL");
    w.bottone[1].click();
    EXPECT_EQ(readText(programFile("ambrelo.azi")).at(1),
              vb::padRight("NUOVA SRL", 200) + thisYear());
}

TEST_F(CompanyWindowModes, AnOlderHeaderIsShownInTheCurrentOrderAndDuplicationKeepsTheName)
{
    // Sixteen lines: the older order, 6 VAT number, 7 fiscal code, 8 telephone, 9 fax.
    header({"VECCHIA SRL", "VIA ROMA 1", "MILANO", "", "", "01234567890", "RSSMRA85T10A562S",
            "02 1234", "02 5678", "", "CCIAA 1", "", "", "", "", ""});
    Zulcrea& w = open(3);
    EXPECT_EQ(w.Text1[0].text(), "VECCHIA SRL");
    EXPECT_EQ(w.Text1[5].text(), "02 1234");     // telephone
    EXPECT_EQ(w.Text1[6].text(), "02 5678");     // fax
    EXPECT_EQ(w.Text1[7].text(), "");            // e-mail
    EXPECT_EQ(w.Text1[8].text(), "RSSMRA85T10A562S");
    EXPECT_EQ(w.Text1[9].text(), "01234567890");
    EXPECT_EQ(w.Text1[10].text(), "CCIAA 1");
    EXPECT_EQ(w.caption(), "Duplicazione azienda");
}

// The work that replaces a company's archives refuses while a program of the suite works on that
// company, naming it, and changes nothing: a restore, a conversion, the deletion from either
// window, a duplicate or new archives on the code they go to.
TEST_F(CompanyTest, WorkThatReplacesACompanysArchivesRefusesWhileAProgramRunsOnIt)
{
    writeBytes(companyFile("ambrelo.cli"), "live data");
    installation().addCompany(7, "SETTE");
    installation().addCompany(995, "DUPLICATO");
    writeBytes(companyFile("ambrelo.cli", 995), "old data");
    const std::string source = root() + "/vecchio";
    writeBytes(source + "/ambrelo.tot", std::string(600, '\0'));
    writeBytes(source + "/ambrelo.cli", "converted");
    struct Case
    {
        const char* what;
        int company; // the company the work replaces, where the program runs
        std::string work;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"restore", 0, "al ripristino delle copie di backup",
         [&] {
             company.show("zularip");
             company.zularip().copia[7 + 4].click(); // the duplicate 995
             host.answerNext(forms::MsgResult::Yes, company.zularip().question());
             company.zularip().bottone[1].click();
             company.zularip().unload();
         }},
        {"conversion", 0, "alla conversione degli archivi",
         [&] {
             company.show("zulabem");
             company.zulabem().Dir1.setPath(source);
             host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
             company.zulabem().bottone[1].click();
             company.zulabem().unload();
         }},
        {"quick deletion", 7, "all'eliminazione dell'azienda",
         [&] {
             main.azienda = 7;
             main.setCompanyBox("007 SETTE", "2024");
             host.answerNext(forms::MsgResult::Yes,
                             "Sei sicuro di voler eliminare l'azienda 007 SETTE?");
             company.show("eliminaazienda");
         }},
        {"deletion", 7, "all'eliminazione dell'azienda",
         [&] {
             main.azienda = 7;
             main.modo = 4;
             company.show("zulcrea");
             host.answerNext(forms::MsgResult::Yes,
                             "Sei sicuro di voler eliminare l'azienda visualizzata?");
             company.zulcrea().bottone[1].click();
             company.zulcrea().unload();
         }},
        {"duplicate", 991, "alla duplicazione dell'azienda",
         [&] {
             main.azienda = 0;
             main.setCompanyBox("000 BASE", "2024");
             host.answerNext(forms::MsgResult::Yes);
             company.show("duplicaazienda");
         }},
        {"new company", 1, "alla creazione dell'azienda",
         [&] {
             main.azienda = 0;
             main.modo = 1;
             company.show("zulcrea");
             company.zulcrea().Text1[0].userEdit("NUOVA SRL");
             company.zulcrea().bottone[1].click();
             company.zulcrea().unload();
         }},
        {"copy of the company", 1, "alla creazione dell'azienda",
         [&] {
             main.azienda = 0;
             main.modo = 3;
             company.show("zulcrea");
             company.zulcrea().Text1[0].setText("");
             company.zulcrea().Text1[0].userEdit("COPIA SRL");
             company.zulcrea().bottone[1].click();
             company.zulcrea().unload();
         }},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> list = readText(programFile("ambrelo.azi"));
        main.running = {{c.company, {"Gestione c/depositi", "Gestione iva"}}};
        host.clearMessages();
        c.act();
        EXPECT_EQ(host.lastMessage().text,
                  "Prima di procedere " + c.work +
                      " è necessario chiudere i programmi di Ambrelo in uso sull'azienda " +
                      vb::Installation::companyCode(c.company) +
                      ": Gestione c/depositi, Gestione iva.")
            << c.what;
        EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical) << c.what;
        EXPECT_EQ(readText(programFile("ambrelo.azi")), list) << c.what;
        EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), "live data") << c.what;
        // No archives made on a free code, nor a duplicate.
        EXPECT_FALSE(exists(companyFile("ambrelo.tot", 1))) << c.what;
        EXPECT_FALSE(exists(companyFile("ambrelo.cli", 991))) << c.what;
        vb::Err err;
        EXPECT_TRUE(
            vb::listFolder(err, install().programFolder(), "ambaz0.000-*", vb::ListKind::Folders)
                .empty())
            << c.what << ": the company was copied aside";
    }
    // A program of another desk, which this computer's list does not show, holds the company
    // (its hold on the counters file): the same work is refused and changes nothing.
    main.running.clear();
    for (const Case& c : cases) {
        if (c.company != 0 && c.company != 7)
            continue; // codes without archives: nothing there for a program to hold
        SCOPED_TRACE(std::string(c.what) + ", another desk");
        const std::string tot = companyFile("ambrelo.tot", c.company);
        if (!exists(tot))
            writeBytes(tot, std::string(600, '\0'));
        const std::vector<std::string> list = readText(programFile("ambrelo.azi"));
        const std::string totBytes = readBytes(tot);
        vb::Err err;
        const vb::FileLock otherDesk = amb::archives::useCompany(err, tot);
        ASSERT_TRUE(otherDesk.locked());
        host.clearMessages();
        c.act();
        EXPECT_EQ(host.lastMessage().text,
                  "Prima di procedere " + c.work +
                      " è necessario chiudere i programmi di Ambrelo in uso sull'azienda " +
                      vb::Installation::companyCode(c.company) + ", anche sugli altri computer.");
        EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
        EXPECT_EQ(readText(programFile("ambrelo.azi")), list);
        EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), "live data");
        EXPECT_EQ(readBytes(tot), totBytes);
        EXPECT_TRUE(
            vb::listFolder(err, install().programFolder(), "ambaz0.000-*", vb::ListKind::Folders)
                .empty())
            << "the company was copied aside";
    }
    // A lock file that cannot be held (a link, a folder, a pipe in its place): the work would run
    // holding nothing, with programs of any desk free to open the company; it is refused naming
    // the lock file, and changes nothing.
    for (const Case& c : cases) {
        // The company window on the company it deletes does not open at all then (its own
        // hold), which the window hold tests see.
        if (c.what == std::string("deletion"))
            continue;
        for (const char* kind : {"link", "folder", "pipe"}) {
            SCOPED_TRACE(std::string(c.what) + ", lock file a " + kind);
            const std::string tot = companyFile("ambrelo.tot", c.company);
            const std::string lock = amb::archives::companyHoldPath(tot);
            std::filesystem::remove(lock);
            if (kind == std::string("link"))
                std::filesystem::create_symlink(tot, lock);
            else if (kind == std::string("folder"))
                std::filesystem::create_directory(lock);
            else
                ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0);
            const std::vector<std::string> list = readText(programFile("ambrelo.azi"));
            main.azienda = 0; // the restore's and the conversion's company; the others set theirs
            host.clearMessages();
            c.act();
            EXPECT_EQ(host.lastMessage().text, "Operazione non riuscita sul file " + lock +
                                                   ": Il file di blocco non è un file ordinario "
                                                   "(errore 75).");
            EXPECT_EQ(readText(programFile("ambrelo.azi")), list);
            EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), "live data");
            EXPECT_FALSE(exists(companyFile("ambrelo.cli", 991)));
            std::filesystem::remove(lock);
        }
    }
    // With the program closed the work goes on: the restore, holding the company alone while it
    // runs.
    main.azienda = 0;
    company.show("zularip");
    company.zularip().copia[7 + 4].click();
    host.answerNext(forms::MsgResult::Yes, company.zularip().question());
    // A program starting at another desk as the restore ends is kept out of the company.
    bool keptOut = false;
    host.whileShown("Ripristino terminato", [&] {
        vb::Err err;
        keptOut = !amb::archives::useCompany(err, companyFile("ambrelo.tot")).locked() &&
                  err.pendingIs(vb::ErrorCode::PermissionDenied);
        err.dismiss("looked at above");
    });
    company.zularip().bottone[1].click();
    EXPECT_EQ(host.lastMessage().text, "Ripristino terminato");
    EXPECT_TRUE(keptOut);
    EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), "old data");
    vb::Err err;
    EXPECT_TRUE(amb::archives::companyAlone(err, companyFile("ambrelo.tot")).locked())
        << "the restore let the company go" << (err ? ": " + err.description() : std::string());
}

// A restore and a conversion copy a backup that holds its own counters file over the company's.
// The company stays held alone for the whole work on its lock file, which lies beside the
// company's folder and which neither copies: a program that another desk starts once the
// backup's counters file is in place, while the files after it are still to come, is kept out;
// one started after the work has ended gets in.
TEST_F(CompanyTest, ARestoreOrAConversionOfABackupWithItsCountersFileKeepsOtherDesksOutToItsEnd)
{
    const std::string backupTot(600, '\x01');
    const std::string source = root() + "/vecchio";
    struct Case
    {
        const char* what;
        std::string folder; // the backup's files
        std::function<void()> act;
    };
    const Case cases[] = {
        {"restore", companyFile("ambaz0.bak"),
         [&] {
             company.show("zularip");
             company.zularip().copia[2].click(); // the internal backup folder
             host.answerNext(forms::MsgResult::Yes, company.zularip().question());
             company.zularip().bottone[1].click();
         }},
        {"conversion", source,
         [&] {
             company.show("zulabem");
             company.zulabem().Dir1.setPath(source);
             host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
             company.zulabem().bottone[1].click();
         }},
    };
    // What the queued steps look at lives as long as the test: a step left unused does nothing.
    bool stepped = false;
    std::string totIn, tried;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(companyFile("ambrelo.tot"), std::string(600, '\0'));
        writeBytes(c.folder + "/ambrelo.cli", "restored");
        writeBytes(c.folder + "/ambrelo.tot", backupTot);
        writeBytes(c.folder + "/f0000001", "rows");
        const std::string step = root() + "/" + c.what;
        totIn = step + " tot in";
        tried = step + " tried";
        const std::string ended = step + " ended", seen = step + " seen";
        stepped = false;
        const auto desks = ambtest::inTwoProcesses([&](int process) {
            if (process == 2) {
                // Another desk starts a program as the work copies the files after the counters
                // file, and once more when the work has ended.
                std::string what;
                const auto start = [&] {
                    vb::Err e;
                    const vb::FileLock use =
                        amb::archives::useCompany(e, companyFile("ambrelo.tot"));
                    e.dismiss("told by what the other desk saw");
                    return use.locked() ? "in" : use.heldByAnother() ? "kept out" : "failed";
                };
                if (!ambtest::waitForStep(totIn))
                    return false;
                what = start();
                if (!ambtest::markStep(tried) || !ambtest::waitForStep(ended))
                    return false;
                what += std::string(", then ") + start();
                vb::Err e;
                return vb::writeFile(e, seen, what);
            }
            for (int i = 0; i < 3; ++i)
                host.atDoEvents([&] {
                    if (stepped || readBytes(companyFile("ambrelo.tot")) != backupTot)
                        return;
                    stepped = ambtest::markStep(totIn) && ambtest::waitForStep(tried);
                });
            c.act();
            return stepped && ambtest::markStep(ended);
        });
        EXPECT_TRUE(desks.first) << "the work never came to the files after the counters file";
        EXPECT_TRUE(desks.second);
        EXPECT_EQ(readBytes(seen), "kept out, then in");
        EXPECT_EQ(readBytes(companyFile("ambrelo.tot")), backupTot);
        EXPECT_EQ(readBytes(companyFile("f0000001")), "rows");
    }
}

// A duplicate copies the company in use holding it as its programs do: refused while another
// desk has that company alone (a restore or a re-sort under way there), with nothing copied; and
// while it copies no other desk takes that company alone.
TEST_F(CompanyTest, ADuplicateHoldsTheCompanyItCopies)
{
    writeBytes(companyFile("ambrelo.cli"), "clienti");
    const std::string tot = companyFile("ambrelo.tot");
    writeBytes(tot, std::string(600, '\0'));
    main.azienda = 0;
    main.setCompanyBox("000 BASE", "2024");
    const std::vector<std::string> list = readText(programFile("ambrelo.azi"));
    const std::string alone = root() + "/alone", refused = root() + "/refused",
                      copying = root() + "/copying", triedAlone = root() + "/tried alone",
                      seen = root() + "/seen";
    bool stepped = false;
    const auto desks = ambtest::inTwoProcesses([&](int process) {
        if (process == 2) {
            std::string what;
            {
                vb::Err e;
                const vb::FileLock work = amb::archives::companyAlone(e, tot);
                if (!work.locked() || !ambtest::markStep(alone) || !ambtest::waitForStep(refused))
                    return false;
            }
            if (!ambtest::waitForStep(copying))
                return false;
            {
                vb::Err e;
                const vb::FileLock work = amb::archives::companyAlone(e, tot);
                e.dismiss("told by what this desk saw");
                what = work.locked() ? "alone" : work.heldByAnother() ? "kept out" : "failed";
            }
            vb::Err e;
            return vb::writeFile(e, seen, what) && ambtest::markStep(triedAlone);
        }
        if (!ambtest::waitForStep(alone))
            return false;
        host.clearMessages();
        host.answerNext(forms::MsgResult::Yes);
        company.show("duplicaazienda");
        const std::string first = host.lastMessage().text;
        if (!ambtest::markStep(refused))
            return false;
        EXPECT_EQ(first, "L'azienda 000 è in corso di riscrittura (riordino, compattazione, "
                         "azzeramento, ripristino, conversione o copia) su questo o su un altro "
                         "computer: la duplicazione non è stata eseguita. Ripeterla al termine "
                         "del lavoro.");
        EXPECT_FALSE(exists(companyFile("ambrelo.cli", 991)));
        EXPECT_EQ(readText(programFile("ambrelo.azi")), list);
        // At the copy's first file.
        host.atDrawing(
            [&] { stepped = ambtest::markStep(copying) && ambtest::waitForStep(triedAlone); });
        host.answerNext(forms::MsgResult::Yes);
        company.show("duplicaazienda");
        return stepped;
    });
    EXPECT_TRUE(desks.first);
    EXPECT_TRUE(desks.second);
    EXPECT_EQ(readBytes(seen), "kept out") << "another desk took the company alone under the copy";
    EXPECT_EQ(host.lastMessage().text, "Duplicazione terminata");
    EXPECT_EQ(readBytes(companyFile("ambrelo.cli", 991)), "clienti");
}

// The companies list is changed as it stands at the write, under its lock: a company another
// desk creates while a duplicate copies stays listed beside the copy.
TEST_F(CompanyTest, ACompanyAnotherDeskCreatesDuringADuplicateStaysInTheList)
{
    writeBytes(companyFile("ambrelo.cli"), "clienti");
    main.azienda = 0;
    main.setCompanyBox("000 BASE", "2024");
    const std::string copying = root() + "/copying", created = root() + "/created";
    bool stepped = false;
    const auto desks = ambtest::inTwoProcesses([&](int process) {
        if (process == 2) {
            archives::CompanyHeader header;
            header.lines[archives::CompanyHeader::Denominazione] = "ALTRA SRL";
            header.anno = "2024";
            return ambtest::waitForStep(copying) &&
                   archives::createCompany(install(), header, vb::today(install()),
                                           vb::TimeOfDay::systemNow()) == 1 &&
                   ambtest::markStep(created);
        }
        host.atDrawing(
            [&] { stepped = ambtest::markStep(copying) && ambtest::waitForStep(created); });
        host.answerNext(forms::MsgResult::Yes);
        company.show("duplicaazienda");
        return stepped;
    });
    EXPECT_TRUE(desks.first);
    EXPECT_TRUE(desks.second);
    EXPECT_EQ(host.lastMessage().text, "Duplicazione terminata");
    const auto list = readText(programFile("ambrelo.azi"));
    ASSERT_EQ(list.size(), 1000u);
    EXPECT_EQ(list[1], vb::padRight("ALTRA SRL", 200) + "2024");
    EXPECT_EQ(list[991], archives::CompaniesList::makeLine(
                             "Copia di " + vb::trim(vb::left(list[0], 200)), "2024"));
    EXPECT_EQ(main.aziende[1], list[1]);
}

// Another desk's new company on the duplicate's code: codes 1 to 990 are taken, so that a
// company another desk creates takes 991, the code the duplicate asked about. Whether it is
// created after the question or during the copy, the duplicate never writes into its folder nor
// over its line, and says that its copy was not made or not listed.
class DuplicateAndNewCompany : public CompanyTest
{
protected:
    DuplicateAndNewCompany()
    {
        writeText(companyFile("ambrelo.int"), {"BASE"});
        writeBytes(companyFile("ambrelo.cli"), "clienti");
        std::vector<std::string> list = readText(programFile("ambrelo.azi"));
        for (int code = 1; code <= 990; ++code)
            list.at(static_cast<size_t>(code)) = "AZIENDA " + std::to_string(code);
        writeText(programFile("ambrelo.azi"), list);
    }
    // The other desk: waits for `step`, creates its company and marks `created`.
    bool otherDeskCreates(const std::string& step)
    {
        archives::CompanyHeader header;
        header.lines[archives::CompanyHeader::Denominazione] = "ALTRA SRL";
        header.anno = "2024";
        return ambtest::waitForStep(step) &&
               archives::createCompany(install(), header, vb::today(install()),
                                       vb::TimeOfDay::systemNow()) == 991 &&
               ambtest::markStep(created);
    }
    // What the other desk's company holds after the duplicate: its line and its own files.
    void otherCompanyIsWhole()
    {
        const auto list = readText(programFile("ambrelo.azi"));
        ASSERT_EQ(list.size(), 1000u);
        EXPECT_EQ(list[991], vb::padRight("ALTRA SRL", 200) + "2024");
        EXPECT_EQ(list[992], "*");
        EXPECT_EQ(readText(companyFile("ambrelo.int", 991)).at(0), "ALTRA SRL");
        EXPECT_EQ(readBytes(companyFile("ambrelo.tot", 991)), std::string(600, '\0'));
        EXPECT_FALSE(exists(companyFile("ambrelo.cli", 991)));
    }
    static std::string question()
    {
        return "Questa funzione permette di creare un duplicato dell'azienda in uso.\rLa nuova "
               "azienda creata verrà evidenziata nell'elenco delle aziende con numero 991. Sarà "
               "possibile duplicare e quindi tenere in linea fino a 9 diverse copie dell'azienda "
               "di lavoro (es: ultimi 9 anni contabili).\rE' consigliabile duplicare l'azienda "
               "prima dell'azzeramento annuale in modo tale da averne una copia 'in linea' sempre "
               "disponibile.\r\rConfermi la duplicazione dell'azienda?";
    }
    const std::string created = root() + "/created";
};

TEST_F(DuplicateAndNewCompany, TheDuplicateNeverTakesTheOtherDesksCompany)
{
    const std::string reached = root() + "/reached";
    struct Case
    {
        const char* what;
        std::function<void(std::function<void()>)> at; // puts the other desk's creation there
        std::string said;
    };
    const Case cases[] = {
        {"created after the question",
         [&](std::function<void()> step) { host.whileShown(question(), std::move(step)); },
         "Il codice 991 è stato occupato da un'altra azienda dopo la richiesta: duplicazione non "
         "eseguita."},
        {"created during the copy, at its first file",
         [&](std::function<void()> step) { host.atDrawing(std::move(step)); },
         "Il codice 991 è stato occupato da un'altra azienda durante la duplicazione: il "
         "duplicato non è stato inserito nell'elenco delle aziende."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool stepped = false;
        const auto desks = ambtest::inTwoProcesses([&](int process) {
            if (process == 2)
                return otherDeskCreates(reached);
            c.at([&] { stepped = ambtest::markStep(reached) && ambtest::waitForStep(created); });
            host.answerNext(forms::MsgResult::Yes);
            company.show("duplicaazienda");
            return stepped;
        });
        EXPECT_TRUE(desks.first);
        EXPECT_TRUE(desks.second);
        EXPECT_EQ(host.lastMessage().text, c.said);
        EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
        otherCompanyIsWhole();
        // The other desk's company deleted again, its folder with it, for the next case.
        std::vector<std::string> list = readText(programFile("ambrelo.azi"));
        list[991] = "*";
        writeText(programFile("ambrelo.azi"), list);
        std::filesystem::remove_all(install().companyFolder(991));
        std::filesystem::remove(reached);
        std::filesystem::remove(created);
    }
}

// Two desks confirming a new company at once, each window opened on the same list: each takes
// its own code under the list's lock, and both are listed.
TEST_F(CompanyTest, TwoCompanyWindowsConfirmingAtOnceTakeDifferentCodes)
{
    const std::string opened = root() + "/opened ", confirmed = root() + "/confirmed ";
    const auto desks = ambtest::inTwoProcesses([&](int process) {
        const std::string other = std::to_string(3 - process);
        main.modo = 1;
        company.show("zulcrea");
        Zulcrea& w = company.zulcrea();
        w.Text1[0].userEdit("BANCO " + std::to_string(process));
        // Both windows have read the list before either confirms.
        if (!ambtest::markStep(opened + std::to_string(process)) ||
            !ambtest::waitForStep(opened + other))
            return false;
        host.clearMessages();
        w.bottone[1].click();
        return !w.loaded() && host.messages().empty() &&
               ambtest::markStep(confirmed + std::to_string(process)) &&
               ambtest::waitForStep(confirmed + other);
    });
    EXPECT_TRUE(desks.first) << host.lastMessage().text;
    EXPECT_TRUE(desks.second);
    const auto list = readText(programFile("ambrelo.azi"));
    ASSERT_EQ(list.size(), 1000u);
    const std::set<std::string> made = {vb::trim(vb::left(list[1], 200)),
                                        vb::trim(vb::left(list[2], 200))};
    EXPECT_EQ(made, (std::set<std::string>{"BANCO 1", "BANCO 2"}));
    EXPECT_EQ(list[3], "*");
    for (int code : {1, 2}) {
        const std::vector<std::string> header = readText(companyFile("ambrelo.int", code));
        ASSERT_FALSE(header.empty()) << code;
        EXPECT_EQ(header[0], vb::trim(vb::left(list[static_cast<size_t>(code)], 200)));
    }
}

} // namespace amb::company::test
