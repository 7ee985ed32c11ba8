#include "shell/ambrelo/tests/shell_fixture.h"

#include "common/menus/menu_table.h"
#include "platform/testing/huge_file.h"
#include "platform/testing/own_folder.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/files.h"
#include "platform/vb/working_date.h"
#include "shell/ambrelo/shell_settings.h"
#include "shell/ambrelo/zulabout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

using shelltest::ShellTest;

TEST_F(ShellTest, StartUpShowsTheCompanyInUseAndWritesTheInstalledPrograms)
{
    startWithoutUsers();
    ASSERT_FALSE(program->app().quitting());
    EXPECT_EQ(main().selazienda.caption(), std::string("000 ") + ambtest::testCompanyName);
    EXPECT_EQ(main().selazienda2.caption(), std::to_string(ambtest::testCompanyYear));
    EXPECT_TRUE(main().selazienda0.visible());
    ASSERT_TRUE(program->aziendacorrente.has_value());
    EXPECT_EQ(*program->aziendacorrente, 0);
    EXPECT_EQ(main().nuser.caption(), " 00 Utente non identificato");
    EXPECT_EQ(main().caption(), "Ambrelo Kesti 15.1");
    EXPECT_TRUE(exists(programFile("ambrelo.uso")));

    const std::vector<std::string> prg = readText(programFile("ambrelo.prg"));
    ASSERT_EQ(prg.size(), 89u);
    EXPECT_EQ(prg.front(), "=CLI");
    EXPECT_EQ(prg.back(), "=FPA");
    EXPECT_EQ(prg, amb::menus::moduleCodes());
    EXPECT_EQ(readBytes(programFile("ambrelo.prg")).substr(0, 6), "=CLI\r\n");

    // User 0: every module item visible and enabled, the company menu whole.
    for (const amb::menus::ModuleItem& m : amb::menus::moduleItems()) {
        if (!m.item)
            continue;
        EXPECT_TRUE(main().menu(m.item).visible()) << m.item;
        EXPECT_TRUE(main().menu(m.item).enabled()) << m.item;
    }
    EXPECT_TRUE(main().menu("x_ambblc").visible());
    EXPECT_TRUE(main().menu("x_fpa").visible());
    EXPECT_TRUE(main().menu("x_cas").visible());
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(main().menu(amb::menus::menuKey("m_azi", i)).visible()) << i;
}

// A settings file that is there and cannot be read: the defaults are taken, and the start says
// so naming it, where a missing one is the defaults without a word.
TEST_F(ShellTest, AnUnreadableSettingsFileIsSaidAtTheStart)
{
    const std::string cfg = programFile(ambrelo::ShellSettings::fileName);
    ambtest::FolderInPlace folder(cfg);
    host.answerNext(forms::MsgResult::Ok);
    startWithoutUsers();
    ASSERT_FALSE(program->app().quitting());
    EXPECT_TRUE(ambtest::saidOnceNaming(host, cfg));
    EXPECT_EQ(program->settings().site, ambrelo::ShellSettings{}.site);
    folder.restore();
    program.reset();
    host.clearMessages();
    startWithoutUsers();
    EXPECT_TRUE(host.messages().empty());
}

// A file of the shared folder longer than the bound of its kind (sparse: no room spent on the
// disk; a terabyte, and one byte past the bound) is refused by its reader before anything is
// read, naming it and saying it is too large and what its bound is: the start goes on to the
// login and the window. The news banner is fetched again and shows no news meanwhile.
TEST_F(ShellTest, AFileLongerThanTheBoundOfItsKindIsRefusedAndTheLoginStillComes)
{
    struct Case
    {
        const char* what;
        std::string file;
        long long bound;
        bool said;
    };
    const Case cases[] = {
        {"settings", programFile(ambrelo::ShellSettings::fileName), vb::settingsFileLimit, true},
        {"launch tokens", programFile("ambrelo.lnc"), vb::settingsFileLimit, true},
        {"own background", programFile("ambrelo.bgr"), vb::settingsFileLimit, true},
        {"pending assistance client", programFile("ambfass.ex_"), vb::packageLimit, true},
        {"news banner", install().resolve("\\ambwin\\ambrelo.bnn"), vb::settingsFileLimit, false},
    };
    for (const Case& c : cases) {
        for (const long long length : {ambtest::hugeFileBytes, c.bound + 1}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(length));
            ASSERT_TRUE(ambtest::plantHugeFile(c.file, length));
            host.clearMessages();
            host.setAutoAcknowledge(true);
            EXPECT_TRUE(startThroughTheLogin());
            EXPECT_FALSE(program->app().quitting());
            EXPECT_TRUE(main().visible());
            if (c.said) {
                EXPECT_TRUE(ambtest::saidOnceNaming(host, c.file));
                const std::string refusal = "File troppo grande: " + std::to_string(length) +
                                            " byte, al massimo " + std::to_string(c.bound);
                bool found = false;
                for (const auto& m : host.messages())
                    found = found || m.text.find(refusal) != std::string::npos;
                EXPECT_TRUE(found) << refusal;
            } else {
                EXPECT_TRUE(host.messages().empty());
                EXPECT_EQ(main().rete.caption(), "");
            }
            program.reset();
            std::filesystem::remove(c.file);
        }
    }
}

TEST_F(ShellTest, CompanyLineWithoutYearIsShownUnchanged)
{
    std::vector<std::string> lines(1000, "*");
    lines[0] = "ROSSI SNC";
    writeText(programFile("ambrelo.azi"), lines);
    startWithoutUsers();
    EXPECT_EQ(main().selazienda.caption(), "000 ROSSI SNC");
    EXPECT_EQ(main().selazienda2.caption(), "");
}

TEST_F(ShellTest, DefaultToolbarLaysOutTenButtons)
{
    startWithoutUsers();
    for (int k = 0; k < 10; ++k) {
        EXPECT_TRUE(main().bottoni1[k].visible()) << k;
        EXPECT_EQ(main().bottoni1[k].left(), 120 + 600 * k) << k;
        EXPECT_EQ(main().bottoni1[k].top(), 180) << k;
    }
    EXPECT_FALSE(main().bottoni1[10].visible());
    // Each button names the theme icon of its command, over its built-in picture.
    const char* icons[10] = {"help-about",      "help-browser",           "audio-headset",
                             "document-save",   "document-revert",        "accessories-calculator",
                             "printer",         "system-software-update", "mail-message-new",
                             "application-exit"};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(main().bottoni1[k].picture().themeIcon, icons[k]) << k;
        EXPECT_TRUE(exists(main().bottoni1[k].picture().path)) << k;
    }
    EXPECT_EQ(main().Image2.picture().themeIcon, "folder-documents");
    EXPECT_EQ(main().user2.picture().themeIcon, "system-users");
    EXPECT_EQ(main().Image3.picture().themeIcon, "view-restore");
    EXPECT_EQ(main().Image4.picture().themeIcon, "view-fullscreen");
    // The eighth button fetches the updates: the client starts and the main program ends.
    main().bottoni1[7].click();
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.back(), "\\ambwin\\ambwin\\ambfass 001");
    EXPECT_TRUE(program->app().quitting());
}

TEST_F(ShellTest, ToolbarFileShorterThan120LinesGivesTheDefaultSet)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 119; ++i)
        lines.push_back(i % 4 == 2 ? "=CLI" : "");
    writeText(programFile("ambrelo.btt"), lines);
    startWithoutUsers();
    EXPECT_EQ(main().tabbottoni[1].command, "*info");
    EXPECT_EQ(main().tabbottoni[10].command, "*fine");
}

TEST_F(ShellTest, ToolbarCommandsFollowTheFileExactly)
{
    // Entries: "=CLI" with the module's caption, " *info " (trimmed), "*INFO" (no effect),
    // "=CLI " (no such code), " =CLI" (does nothing).
    std::vector<std::string> lines;
    auto entry = [&](const std::string& tooltip, const std::string& command) {
        lines.insert(lines.end(), {"*", tooltip, command, ""});
    };
    entry("Gestione archivio clienti", "=CLI");
    entry("Informazioni", " *info ");
    entry("Maiuscolo", "*INFO");
    entry("Spazio dopo", "=CLI ");
    entry("Spazio prima", " =CLI");
    while (lines.size() < 120)
        lines.push_back("");
    writeText(programFile("ambrelo.btt"), lines);
    startWithoutUsers();
    // The icon follows the command as the click compares it: trimmed, case-sensitive.
    EXPECT_EQ(main().bottoni1[0].picture().themeIcon, "applications-office");
    EXPECT_EQ(main().bottoni1[1].picture().themeIcon, "help-about");
    EXPECT_EQ(main().bottoni1[2].picture().themeIcon, "");
    EXPECT_FALSE(main().bottoni1[2].picture().empty());

    main().bottoni1[0].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], "\\ambwin\\ambwin\\ambcli " + token() + "0000");
    main().bottoni1[1].click();
    EXPECT_TRUE(program->zulabout().visible());
    program->zulabout().unload();
    host.clearMessages();
    main().bottoni1[2].click();
    main().bottoni1[4].click();
    EXPECT_TRUE(host.messages().empty());
    host.answerNext(forms::MsgResult::Ok,
                    "Funzione non disponibile per il profilo utente selezionato");
    main().bottoni1[3].click();
    EXPECT_EQ(started.size(), 1u);
}

// The tool bar's file and the background's name their pictures by any path, and anyone who can
// write the shared folder writes them: a picture of the person's own (outside the installation,
// or reached through a link put in the program folder) gives no byte of it to the screen, each
// said once naming it; the button shows its built-in picture, the window its colour. A picture
// of the installation is shown from the bytes read.
TEST_F(ShellTest, APictureOfThePersonsOwnNamedByTheToolbarOrTheBackgroundIsSaidAndLeftOut)
{
    // A bitmap's header of 20 x 10 pixels: 300 x 150 twips.
    std::string bitmap = "BM" + std::string(52, '\0');
    bitmap[14] = 40;
    bitmap[18] = 20;
    bitmap[22] = 10;
    bitmap[26] = 1;
    bitmap[28] = 24;
    const ambtest::OwnFolder own;
    const std::string photo = own.file("foto.bmp");
    writeBytes(photo, bitmap + "segreto della persona");
    const std::string linked = programFile("ambimg/mia.bmp");
    vb::Err err;
    ASSERT_TRUE(vb::makeFolders(err, programFile("ambimg")));
    ASSERT_EQ(::symlink(photo.c_str(), linked.c_str()), 0);
    const std::string ours = root() + "/immagini/logo.bmp";
    ASSERT_TRUE(vb::makeFolders(err, root() + "/immagini"));
    writeBytes(ours, bitmap);
    std::vector<std::string> lines;
    for (const std::string& picture : {photo, std::string("\\ambwin\\ambwin\\ambimg\\mia.bmp"),
                                       std::string("c:\\immagini\\logo.bmp")})
        lines.insert(lines.end(), {picture, "Informazioni", "*info", ""});
    while (lines.size() < 120)
        lines.push_back("");
    writeText(programFile("ambrelo.btt"), lines);
    writeText(programFile("ambrelo.bgr"), {"1", photo, " 255 "});
    host.setAutoAcknowledge(true);
    startWithoutUsers();

    const auto shownBytes = [](const forms::Picture& p) { return p.bytes ? *p.bytes : ""; };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(shownBytes(main().bottoni1[k].picture()).find("segreto"), std::string::npos);
    }
    EXPECT_EQ(shownBytes(main().Image1.picture()).find("segreto"), std::string::npos);
    EXPECT_FALSE(main().Image1.visible());
    EXPECT_EQ(main().backColor(), 255);
    // The built-in picture in the place of the person's.
    EXPECT_EQ(main().bottoni1[0].picture().themeIcon, "help-about");
    EXPECT_EQ(shownBytes(main().bottoni1[2].picture()), bitmap);
    EXPECT_EQ(main().bottoni1[2].width(), 300);
    std::string said;
    for (const auto& m : host.messages())
        said += m.text + "\n";
    for (const std::string& name : {photo, linked}) {
        const std::size_t at = said.find(name);
        EXPECT_NE(at, std::string::npos) << name << "\n" << said;
        EXPECT_EQ(said.find(name, at + 1), std::string::npos) << name << "\n" << said;
    }
}

TEST_F(ShellTest, AButtonAfterAnEntryWithoutCommandKeepsItsOwnEntry)
{
    std::vector<std::string> lines = {"*",     "Informazioni",
                                      "*info", "",
                                      "*",     "Vuota",
                                      "  ",    "",
                                      "*",     "Gestione archivio fornitori",
                                      "=FOR",  ""};
    while (lines.size() < 120)
        lines.push_back("");
    writeText(programFile("ambrelo.btt"), lines);
    startWithoutUsers();
    EXPECT_TRUE(main().bottoni1[1].visible());
    EXPECT_EQ(main().bottoni1[1].left(), 720);
    EXPECT_FALSE(main().bottoni1[2].visible());
    main().bottoni1[1].userMouseMove();
    EXPECT_EQ(main().llabel.caption(), " Gestione archivio fornitori ");
    main().bottoni1[1].click();
    EXPECT_EQ(started, std::vector<std::string>{"\\ambwin\\ambwin\\ambfor " + token() + "0000"});
}

TEST_F(ShellTest, WorkingDateBoxSetsTheInstallationsDate)
{
    startWithoutUsers();
    EXPECT_EQ(main().datax.text(), vb::today(install()).format());
    main().datax.userFocus();
    EXPECT_EQ(program->focusdata, 1);
    main().datax.userPick(forms::Date{2024, 3, 5});
    EXPECT_EQ(program->focusdata, 0);
    EXPECT_EQ(vb::today(install()), vb::Date::fromDmy(5, 3, 2024));

    // Opening a menu while the box has the focus applies the typed date first.
    main().datax.userFocus();
    main().datax.userEdit(forms::Date{2025, 1, 31});
    main().menu("m_ven").click();
    EXPECT_EQ(vb::today(install()), vb::Date::fromDmy(31, 1, 2025));

    // Back to the computer's date: the installation follows the clock again.
    const vb::Date system = vb::Date::systemToday();
    main().datax.userPick(forms::Date{system.year(), system.month(), system.day()});
    EXPECT_FALSE(exists(vb::workingDateFile(install())));
}

TEST_F(ShellTest, AWorkingDateThatCannotBeWrittenIsSaidAndStaysInTheBox)
{
    startWithoutUsers();
    // A folder in place of the file: the tests run as root, so permissions would not stop it.
    const std::string file = vb::workingDateFile(install());
    std::filesystem::create_directories(file);
    writeText(file + "/dentro", {"x"});
    host.clearMessages();
    host.answerNext(forms::MsgResult::Ok);
    main().datax.userFocus();
    main().datax.userPick(forms::Date{2024, 3, 5});
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text.rfind("Operazione non riuscita sul file " + file + ": ", 0),
              0u)
        << host.lastMessage().text;
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
    EXPECT_EQ(main().datax.text(), "05/03/2024");
    EXPECT_NE(vb::today(install()), vb::Date::fromDmy(5, 3, 2024));
}

TEST_F(ShellTest, StartUpLeavesNoWorkingDateBehind)
{
    startWithoutUsers();
    EXPECT_FALSE(exists(vb::workingDateFile(install())));
}

TEST_F(ShellTest, CompactWindowAndRestore)
{
    startWithoutUsers();
    main().Image3.click();
    EXPECT_EQ(main().height(), 1960);
    EXPECT_EQ(main().top(), 0);
    EXPECT_TRUE(main().Image4.visible());
    EXPECT_EQ(main().Image4.left(), main().datax.left() - (main().Image4.width() + 60));
    main().Image4.click();
    EXPECT_EQ(main().height(), program->app().screenSize().height);
    EXPECT_FALSE(main().user0.visible());
    EXPECT_TRUE(main().Image3.visible());
}

TEST_F(ShellTest, BackgroundChoicesOfTheFile)
{
    struct Case
    {
        std::vector<std::string> file; // empty: no file
        int dpi;
        bool strip;
        forms::Color colour; // when not the strip
    };
    const Case cases[] = {
        {{}, 96, false, 8388608},
        {{"0"}, 96, false, 8388608}, // one line: as no file
        {{"0", "", " 255 "}, 96, false, 255},
        {{"17", "", " 255 "}, 96, true, 0},
        {{"17", "", " 255 "}, 120, false, 255}, // the display test refuses the strip
        {{"20", "", " 255 "}, 120, true, 0},    // above 17: the strip, untested
        {{"5", "", " 255 "}, 96, false, 255},   // sfondo4.bmp is missing: the colour
    };
    for (const Case& c : cases) {
        if (c.file.empty())
            std::remove(programFile("ambrelo.bgr").c_str());
        else
            writeText(programFile("ambrelo.bgr"), c.file);
        ambtest::HeadlessHost h;
        ambrelo::Program p(h, install(),
                           std::make_unique<shelltest::RecordingStarter>(started, executables()));
        p.setScreenDpi(c.dpi);
        p.app().start();
        p.ambxelo().impostaschermo();
        const std::string what =
            (c.file.empty() ? "-" : c.file[0]) + " dpi " + std::to_string(c.dpi);
        if (c.strip) {
            EXPECT_EQ(p.ambxelo().height(), 1960) << what;
            EXPECT_FALSE(p.ambxelo().Image3.visible()) << what;
        } else {
            EXPECT_EQ(p.ambxelo().height(), 11520) << what;
            EXPECT_EQ(p.ambxelo().backColor(), c.colour) << what;
            EXPECT_TRUE(p.ambxelo().Image3.visible()) << what;
        }
    }
}

TEST_F(ShellTest, BuiltInPictureIsCentredAtItsOwnSize)
{
    // A 100 x 50 pixel bitmap: 1500 x 750 twips.
    std::string bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[14] = 40; // the size of its information header
    bmp[18] = 100;
    bmp[22] = 50;
    writeBytes(programFile("sfondo4.bmp"), bmp);
    writeText(programFile("ambrelo.bgr"), {"5", "", " 255 "});
    startWithoutUsers();
    EXPECT_EQ(main().Image1.picture().path, programFile("sfondo4.bmp"));
    EXPECT_EQ(main().Image1.width(), 1500);
    EXPECT_EQ(main().Image1.left(), (15360 - 1500) / 2);
    EXPECT_EQ(main().Image1.top(), main().barra1.top() / 2 + (11520 - 400 - 750) / 2);
}

TEST_F(ShellTest, ScreenWarnings)
{
    struct Case
    {
        forms::Size screen;
        int dpi;
        bool resolution;
        bool font;
    };
    const Case cases[] = {
        {{1024 * 15, 600 * 15}, 96, false, false},
        {{1024 * 15, 599 * 15}, 96, true, false},
        {{1280 * 12, 1024 * 12}, 120, false, true},
        {{800 * 12, 600 * 12}, 120, true, true},
    };
    for (const Case& c : cases) {
        ambtest::HeadlessHost h;
        h.setScreenSize(c.screen);
        std::vector<std::string> s;
        ambrelo::Program p(h, install(),
                           std::make_unique<shelltest::RecordingStarter>(s, executables()));
        p.setDownloader([](const std::string&, const std::string&, int) { return false; });
        p.setScreenDpi(c.dpi);
        shelltest::whenShown(h, p.zulchkp(), [&p] { p.zulchkp().bottone[0].click(); });
        p.start();
        EXPECT_EQ(p.ambxelo().alert1.visible(), c.resolution) << c.screen.width;
        EXPECT_EQ(p.ambxelo().alert2.visible(), c.font) << c.screen.width;
        if (c.resolution && c.font) {
            EXPECT_EQ(p.ambxelo().alert1.top(),
                      p.ambxelo().alert2.top() - (p.ambxelo().alert1.height() + 60));
        } else if (c.resolution) {
            EXPECT_EQ(p.ambxelo().alert1.top(),
                      p.ambxelo().Image3.top() - (p.ambxelo().alert1.height() + 120));
        }
    }
}

// A company folder that is a link, to a folder of the person: the start says so naming it, as
// the modules do, and reads and writes nothing there: the company's settings stay the defaults
// and no general record is written through the link.
TEST_F(ShellTest, ACompanyFolderThatIsALinkIsRefusedAtTheStartAndNothingIsWrittenThere)
{
    namespace fs = std::filesystem;
    const std::string folder = install().companyFolder(0);
    const std::string person = root() + "/casa/.ssh";
    fs::create_directories(person);
    writeText(person + "/ambrelo.int", {"SEGRETO"});
    fs::remove_all(folder);
    fs::create_directory_symlink(person, folder);
    host.answerNext(forms::MsgResult::Ok);
    startWithoutUsers();
    ASSERT_FALSE(program->app().quitting());
    EXPECT_TRUE(ambtest::saidOnceNaming(host, folder));
    std::vector<std::string> there;
    for (const auto& e : fs::directory_iterator(person))
        there.push_back(e.path().filename().string());
    EXPECT_EQ(there, std::vector<std::string>{"ambrelo.int"});
    ASSERT_NE(program->printing(), nullptr);
    EXPECT_EQ(program->printing()->intestazione[1], "");
}

} // namespace
