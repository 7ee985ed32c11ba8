#include "shell/ambrelo/tests/shell_fixture.h"

#include "common/menus/menu_table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using shelltest::ShellTest;

TEST_F(ShellTest, EveryModuleItemStartsItsProgramWithTheLaunchCommandLine)
{
    installation().addCompany(7, "BIANCHI SRL");
    startWithoutUsers();
    main().setCompanyBox(7, installation().companyLine("BIANCHI SRL", 2024));
    int checked = 0;
    for (const amb::menus::MenuDef& d : amb::menus::menuTree()) {
        if (!d.program || d.index >= 0)
            continue;
        const std::string key = amb::menus::menuKey(d.name, d.index);
        started.clear();
        main().menu(key).click();
        ASSERT_EQ(started.size(), 1u) << key;
        if (std::string(d.program) == "calc") {
            EXPECT_EQ(started[0], "outside:" + program->settings().calcProgram);
        } else {
            const std::string line = started[0];
            const std::string args = line.substr(line.find(' ') + 1);
            EXPECT_EQ(line.substr(0, line.find(' ')), std::string("\\ambwin\\ambwin\\") + d.program)
                << key;
            EXPECT_EQ(args, token() + "0070") << key;
            EXPECT_EQ(args.size(), 10u) << key;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 88); // the 87 module items of the tree and the calculator
    // Each start recorded its caption, in order, from place 1.
    EXPECT_EQ(program->launcher().moduliaperti()[0], "");
    EXPECT_EQ(program->launcher().moduliaperti()[1], "Gestione archivio clienti");
}

TEST_F(ShellTest, HandOverItemsWriteTheVariantBeforeStarting)
{
    startWithoutUsers();
    struct Case
    {
        const char* item;
        const char* line;
        const char* program;
    };
    const Case cases[] = {{"x_ambbol1", "1", "ambbol"},
                          {"x_ambbol2", "0", "ambbol"},
                          {"x_ambacq1", "1", "ambacq"},
                          {"x_ambacq2", "0", "ambacq"}};
    for (const Case& c : cases) {
        started.clear();
        main().menu(c.item).click();
        EXPECT_EQ(readText(programFile("ambrelo.cmd")), std::vector<std::string>{c.line}) << c.item;
        ASSERT_EQ(started.size(), 1u) << c.item;
        EXPECT_EQ(started[0],
                  std::string("\\ambwin\\ambwin\\") + c.program + " " + token() + "0000");
    }
}

TEST_F(ShellTest, AnOpenModuleWindowComesToTheFrontInsteadOfASecondStart)
{
    startWithoutUsers();
    host.setOtherWindows({"Carico di magazzino (carico per acquisto)"});
    main().menu("x_ambacq2").click();
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(host.activatedWindows(),
              std::vector<std::string>{"Carico di magazzino (carico per acquisto)"});
    EXPECT_EQ(readText(programFile("ambrelo.cmd")), std::vector<std::string>{"0"});
    EXPECT_EQ(program->launcher().moduliaperti()[1], "");

    // "Emissione scontrino" is not the beginning of "Vendita al banco": a further copy each time.
    host.setOtherWindows({"Vendita al banco"});
    main().menu("x_ambrca").click();
    main().menu("x_ambrca").click();
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(program->launcher().moduliaperti()[2], "Emissione scontrino");
}

TEST_F(ShellTest, After199RecordedStartsAModuleStillStarts)
{
    startWithoutUsers();
    for (int i = 0; i < 200; ++i)
        main().menu("x_ambcli").click();
    EXPECT_EQ(started.size(), 200u);
    EXPECT_EQ(program->launcher().moduliaperti()[199], "Gestione archivio clienti");
}

TEST_F(ShellTest, EndOfWorkClosesEveryRecordedModuleWindow)
{
    startWithoutUsers();
    main().menu("x_ambcli").click();
    main().menu("x_ambfor").click();
    main().menu("x_ambcli").click(); // closed by the user and started again: two places
    host.setOtherWindows({"Gestione archivio clienti", "Gestione archivio fornitori", "Altro"});

    host.answerNext(forms::MsgResult::No, "Sei proprio sicuro?");
    main().menu("o_fin").click();
    EXPECT_FALSE(program->app().quitting());
    EXPECT_EQ(host.otherWindows().size(), 3u);

    host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
    main().menu("o_fin").click();
    EXPECT_TRUE(program->app().quitting());
    EXPECT_EQ(host.otherWindows(), std::vector<std::string>{"Altro"});
    EXPECT_EQ(host.lastMessage().title, "Fine lavoro");
}

TEST_F(ShellTest, ClosingTheMainWindowClosesModulesWithoutAQuestion)
{
    startWithoutUsers();
    main().menu("x_ambart").click();
    host.setOtherWindows({"Gestione archivio articoli"});
    host.clearMessages();
    main().userClose();
    program->app().runPosted();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(host.otherWindows().empty());
    EXPECT_TRUE(program->app().quitting());
}

TEST_F(ShellTest, BackupReminderOffersTheBackupForm)
{
    startWithoutUsers();
    main().leggipromemoria = [](std::string& days) {
        days = "12";
        return 1;
    };
    host.answerNext(forms::MsgResult::Yes, "Sono trascorsi 12 dall'ultima copia di backup. "
                                           "Desideri effettuare la copia ora?");
    bool shown = false;
    program->registerForm("zulabak", [&shown](ambrelo::Program&) { shown = true; });
    main().menu("o_fin").click();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(program->app().quitting());

    bool copied = false;
    main().leggipromemoria = [](std::string& days) {
        days.clear();
        return 2;
    };
    main().copiaautomatica = [&copied] { copied = true; };
    host.answerNext(forms::MsgResult::Yes, "Non è mai stata effettuata la copia di backup "
                                           "automatica. Desideri effettuare la copia ora?");
    host.answerNext(forms::MsgResult::No, "Sei proprio sicuro?");
    main().menu("o_fin").click();
    EXPECT_TRUE(copied);
    EXPECT_EQ(host.messages().back().title, "Fine lavoro");
}

TEST_F(ShellTest, KitsStartWithTheKitCommandLine)
{
    startWithoutUsers();
    main().menu("x_kit(6)").click();
    main().menu("x_kitt(2)").click();
    main().menu("x_kit(6)").click(); // a kit may run twice
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[0], "\\ambwin\\ambwin\\ambkF24 " + token() + "000");
    EXPECT_EQ(started[1], "\\ambwin\\ambwin\\ambksta1 " + token() + "000");
    EXPECT_EQ(program->launcher().moduliaperti()[1], "");
    started.clear();
    main().menu("x_kit(4)").click();
    EXPECT_TRUE(started.empty());
}

TEST_F(ShellTest, UserRightsKitNeedsTwoUsers)
{
    startWithoutUsers();
    host.answerNext(forms::MsgResult::Ok,
                    "Non è stato definito alcun utente per cui non è possibile attribuire "
                    "privilegi. Per creare gli utenti utilizzate la funzione 'tabella utenti' del "
                    "menu 'utilità'");
    main().x_kit_Click(3);
    writeUsers({{"Amministratore", "segreta", ""}});
    host.answerNext(forms::MsgResult::Ok,
                    "E' stato definito solo l'utente amministratore al quale sono attribuiti "
                    "automaticamente tutti i privilegi. Per creare gli utenti utilizzate la "
                    "funzione 'tabella utenti' del menu 'utilità'");
    main().x_kit_Click(3);
    EXPECT_TRUE(started.empty());
    writeUsers({{"Amministratore", "segreta", ""}, {"Anna", "anna", ""}});
    main().x_kit_Click(3);
    EXPECT_EQ(started, std::vector<std::string>{"\\ambwin\\ambwin\\ambkmenu " + token() + "000"});
}

TEST_F(ShellTest, AProgramThatCannotStartIsReportedWithItsErrorNumber)
{
    startWithoutUsers();
    starter->failWith = vb::ErrorCode::FileNotFound;
    host.answerNext(forms::MsgResult::Ok,
                    "Non è possibile eseguire questa applicazione: errore 53");
    main().menu("x_ambart").click();
    EXPECT_EQ(host.lastMessage().title, "Attenzione");
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
    EXPECT_EQ(program->launcher().moduliaperti()[1], "Gestione archivio articoli");
}

// The real starter over the installed executables: a module that is there receives the
// argument text; one that is not gives the error.
TEST_F(ShellTest, RealStartPassesTheArgumentTextToTheModule)
{
    const std::string bin = executables();
    std::filesystem::create_directories(bin);
    const std::string out = root() + "/argomenti.txt";
    writeBytes(bin + "/ambcli", "#!/bin/sh\nprintf '%s' \"$1\" > '" + out + "'\n");
    std::filesystem::permissions(bin + "/ambcli", std::filesystem::perms::owner_all);

    program = std::make_unique<ambrelo::Program>(
        host, install(), std::make_unique<ambrelo::SystemStarter>(install(), bin));
    program->setDownloader([](const std::string&, const std::string&, int) { return false; });
    shelltest::whenShown(host, program->zulchkp(),
                         [this] { program->zulchkp().bottone[0].click(); });
    program->start();
    main().menu("x_ambcli").click();
    for (int i = 0; i < 300 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(readBytes(out), token() + "0000");

    host.answerNext(forms::MsgResult::Ok,
                    "Non è possibile eseguire questa applicazione: errore 53");
    main().menu("x_ambfor").click();
}

} // namespace

namespace {

using shelltest::ShellTest;

TEST_F(ShellTest, EveryModuleCodeOfTheToolbarStartsItsProgram)
{
    startWithoutUsers();
    int checked = 0;
    for (const std::string& code : amb::menus::moduleCodes()) {
        main().tabbottoni[1] = {"*", "Didascalia " + code, code, ""};
        started.clear();
        host.clearMessages();
        if (code == "=FPA" || code == "=BLA") {
            host.answerNext(forms::MsgResult::Ok,
                            "Funzione non disponibile per il profilo utente selezionato");
            main().bottoni1_Click(0);
            EXPECT_TRUE(started.empty()) << code;
            continue;
        }
        const std::optional<amb::menus::ToolbarModule> m = amb::menus::toolbarModule(code);
        ASSERT_TRUE(m.has_value()) << code;
        main().bottoni1_Click(0);
        ASSERT_EQ(started.size(), 1u) << code;
        EXPECT_EQ(started[0], "\\ambwin\\ambwin\\" + m->program + " " + token() + "0000") << code;
        // The program is the one the code's menu item starts.
        bool same = false;
        for (const amb::menus::MenuDef& d : amb::menus::menuTree())
            if (amb::menus::menuKey(d.name, d.index) == m->item && d.program)
                same = m->program == d.program;
        EXPECT_TRUE(same) << code;
        EXPECT_EQ(program->launcher().moduliaperti()[static_cast<size_t>(checked + 1)],
                  "Didascalia " + code);
        ++checked;
    }
    EXPECT_EQ(checked, 87);
}

} // namespace
