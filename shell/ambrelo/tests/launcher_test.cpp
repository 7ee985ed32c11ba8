#include "shell/ambrelo/tests/shell_fixture.h"

#include "common/menus/menu_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using shelltest::ShellTest;

// The mode digit of a start by the menu item `item`: the kind "1" of the sale and purchase
// items of the goods issue and receipt, "0" for every other item.
std::string modeOf(const std::string& item)
{
    return item == "x_ambbol1" || item == "x_ambacq1" ? "1" : "0";
}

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
            EXPECT_EQ(args, token() + "007" + modeOf(key)) << key;
            EXPECT_EQ(args.size(), 10u) << key;
        }
        starter->endAll(); // closed before the next item
        ++checked;
    }
    EXPECT_EQ(checked, 88); // the 87 module items of the tree and the calculator
    // Each start recorded its caption, program, company and process, in order, from place 1.
    const auto& places = program->launcher().moduliaperti();
    EXPECT_EQ(places[0].caption, "");
    EXPECT_EQ(places[1].caption, "Gestione archivio clienti");
    EXPECT_EQ(places[1].program, "ambcli");
    EXPECT_EQ(places[1].company, 7);
    EXPECT_GT(places[1].pid, 0);
}

// Whatever the captions of its windows, the program of every item of the menu table is found
// running by its process: the second click brings that process's window forward and starts
// nothing.
TEST_F(ShellTest, EveryModuleItemBringsItsRunningProgramForwardInsteadOfASecondStart)
{
    startWithoutUsers();
    for (const amb::menus::MenuDef& d : amb::menus::menuTree()) {
        if (!d.program || std::string(d.program) == "calc")
            continue;
        const std::string key = amb::menus::menuKey(d.name, d.index);
        started.clear();
        main().menu(key).click();
        ASSERT_EQ(started.size(), 1u) << key;
        ASSERT_EQ(starter->processes.size(), 1u) << key;
        const int pid = starter->processes.front().pid;
        const size_t activated = host.activatedPrograms().size();
        main().menu(key).click();
        EXPECT_EQ(started.size(), 1u) << key << " started twice";
        ASSERT_EQ(host.activatedPrograms().size(), activated + 1) << key;
        EXPECT_EQ(host.activatedPrograms().back(), pid) << key;
        starter->endAll();
    }
}

// A program is the same one only on the same company; one left running by an earlier run of
// the main program is found like one started now; one whose window is not open yet is said.
TEST_F(ShellTest, ARunningProgramIsFoundOnItsCompanyWhoeverStartedIt)
{
    installation().addCompany(7, "BIANCHI SRL");
    startWithoutUsers();
    main().menu("x_ambiva").click();
    main().setCompanyBox(7, installation().companyLine("BIANCHI SRL", 2024));
    main().menu("x_ambiva").click();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1], "\\ambwin\\ambwin\\ambiva " + token() + "0070");
    EXPECT_TRUE(host.activatedPrograms().empty());

    // Left by an earlier main program, now taken over by the system.
    const int leftOver = starter->run("ambdep", {token() + "0070"}, 1);
    main().menu("x_ambdep").click();
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(host.activatedPrograms(), std::vector<int>{leftOver});

    host.setProgramRequests([](bool, int) { return false; });
    host.answerNext(forms::MsgResult::Ok,
                    "Il programma \"Gestione iva\" è già in esecuzione per l'azienda 007.");
    main().menu("x_ambiva").click();
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(host.lastMessage().title, "Attenzione");
}

TEST_F(ShellTest, HandOverItemsWriteTheVariantAndHandItToTheStart)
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
        // The kind goes with the start too, as the mode digit of its launch line.
        EXPECT_EQ(started[0],
                  std::string("\\ambwin\\ambwin\\") + c.program + " " + token() + "000" + c.line);
        starter->endAll();
    }
}

// The start does not depend on the shared file: one that cannot be written is said, naming it,
// and the program starts with its kind all the same.
TEST_F(ShellTest, AHandOverFileThatCannotBeWrittenIsSaidAndTheStartKeepsItsKind)
{
    startWithoutUsers();
    std::filesystem::create_directory(programFile("ambrelo.cmd"));
    host.clearMessages();
    host.answerNext(forms::MsgResult::Ok);
    main().menu("x_ambbol1").click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find("ambrelo.cmd"), std::string::npos)
        << host.lastMessage().text;
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], "\\ambwin\\ambwin\\ambbol " + token() + "0001");
}

TEST_F(ShellTest, TheOtherVariantOfARunningProgramBringsItForward)
{
    startWithoutUsers();
    main().menu("x_ambacq1").click();
    ASSERT_EQ(starter->processes.size(), 1u);
    main().menu("x_ambacq2").click();
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(host.activatedPrograms(), std::vector<int>{starter->processes.front().pid});
    // Written for the next start; the running one keeps its variant.
    EXPECT_EQ(readText(programFile("ambrelo.cmd")), std::vector<std::string>{"0"});
    EXPECT_EQ(program->launcher().moduliaperti()[2].caption, "");
}

TEST_F(ShellTest, After199RecordedStartsAModuleStillStarts)
{
    startWithoutUsers();
    for (int i = 0; i < 200; ++i) {
        main().menu("x_ambcli").click();
        starter->endAll(); // closed by the person, then chosen again
    }
    EXPECT_EQ(started.size(), 200u);
    EXPECT_EQ(program->launcher().moduliaperti()[199].caption, "Gestione archivio clienti");
}

// The end of work ends the modules this main program started, those they started, and those
// an earlier run left; not the kits, nor what another main program still running started.
TEST_F(ShellTest, EndOfWorkEndsTheModulesOfThisInstallation)
{
    startWithoutUsers();
    main().menu("x_ambcas").click();
    main().menu("x_ambiva").click();
    main().menu("x_ambdep").click();
    main().menu("x_kit(6)").click();
    ASSERT_EQ(starter->processes.size(), 4u);
    const int cassa = starter->processes[0].pid;
    const int iva = starter->processes[1].pid;
    const int deposito = starter->processes[2].pid;
    const int kit = starter->processes[3].pid;
    const int fromModule = starter->run("ambcli", {token() + "0000" + "12"}, cassa);
    const int leftOver = starter->run("ambbil", {token() + "0000"}, 1);
    const int otherMain = starter->run("Ambrelo", {}, 1);
    const int theirs = starter->run("ambgio", {token() + "0000"}, otherMain);
    const int theirsToo = starter->run("ambcli", {token() + "0000" + "12"}, theirs);

    host.answerNext(forms::MsgResult::No, "Sei proprio sicuro?");
    main().menu("o_fin").click();
    EXPECT_FALSE(program->app().quitting());
    EXPECT_TRUE(host.programsAskedToEnd().empty());

    host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
    main().menu("o_fin").click();
    EXPECT_TRUE(program->app().quitting());
    EXPECT_EQ(host.programsAskedToEnd(),
              (std::vector<int>{cassa, iva, deposito, fromModule, leftOver}));
    std::vector<int> left;
    for (const vb::RunningProgram& p : starter->processes)
        left.push_back(p.pid);
    EXPECT_EQ(left, (std::vector<int>{kit, otherMain, theirs, theirsToo}));
    EXPECT_EQ(host.lastMessage().title, "Fine lavoro");
}

// A module with a box open refuses to close; one with unsaved work takes the request and keeps
// its window: both are named, and the main program stays until they are closed.
TEST_F(ShellTest, AModuleThatDoesNotEndIsNamedAndTheMainProgramStays)
{
    startWithoutUsers();
    main().menu("x_ambcas").click();
    main().menu("x_ambiva").click();
    main().menu("x_ambbil").click();
    ASSERT_EQ(starter->processes.size(), 3u);
    const int cassa = starter->processes[0].pid;
    const int iva = starter->processes[1].pid;
    const int bilanci = starter->processes[2].pid;
    refusing = {iva};
    staying = {bilanci};
    // While it waits for the module that took the request, the status line says so and the
    // windows are drawn; the message comes after, above every window.
    const std::string status = main().rete.caption();
    std::vector<std::string> drawn;
    host.whileDrawing([&] { drawn.push_back(main().rete.caption()); });

    host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
    host.answerNext(forms::MsgResult::Ok,
                    "Questi programmi di Ambrelo sono ancora aperti:\rGestione iva "
                    "(azienda 000)\rGestione bilanci (azienda 000)\rChiudeteli, poi ripetete "
                    "Fine lavoro.");
    main().menu("o_fin").click();
    EXPECT_FALSE(program->app().quitting());
    EXPECT_EQ(host.lastMessage().title, "Fine lavoro");
    EXPECT_EQ(host.lastMessage().modal, forms::MsgModal::System);
    EXPECT_FALSE(starter->isRunning(cassa));
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(std::all_of(drawn.begin(), drawn.end(), [](const std::string& c) {
        return c == ambrelo::msgClosingModules;
    })) << ::testing::PrintToString(drawn);
    EXPECT_EQ(main().rete.caption(), status);
    host.whileDrawing({});

    // The close box alike, without a question.
    host.answerNext(forms::MsgResult::Ok,
                    "Questi programmi di Ambrelo sono ancora aperti:\rGestione iva "
                    "(azienda 000)\rGestione bilanci (azienda 000)\rChiudeteli, poi ripetete "
                    "Fine lavoro.");
    main().userClose();
    program->app().runPosted();
    EXPECT_FALSE(program->app().quitting());
    EXPECT_TRUE(main().loaded());

    refusing.clear();
    staying.clear();
    host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
    main().menu("o_fin").click();
    EXPECT_TRUE(program->app().quitting());
    EXPECT_TRUE(starter->processes.empty());
}

TEST_F(ShellTest, ClosingTheMainWindowEndsModulesWithoutAQuestion)
{
    startWithoutUsers();
    main().menu("x_ambart").click();
    ASSERT_EQ(starter->processes.size(), 1u);
    host.clearMessages();
    main().userClose();
    program->app().runPosted();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(starter->processes.empty());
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
    EXPECT_EQ(program->launcher().moduliaperti()[1].caption, "");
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
    EXPECT_EQ(program->launcher().moduliaperti()[1].caption, "Gestione archivio articoli");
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

    startWithTheDesksStarter();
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
        EXPECT_EQ(started[0],
                  "\\ambwin\\ambwin\\" + m->program + " " + token() + "000" + modeOf(m->item))
            << code;
        // The program is the one the code's menu item starts.
        bool same = false;
        for (const amb::menus::MenuDef& d : amb::menus::menuTree())
            if (amb::menus::menuKey(d.name, d.index) == m->item && d.program)
                same = m->program == d.program;
        EXPECT_TRUE(same) << code;
        EXPECT_EQ(program->launcher().moduliaperti()[static_cast<size_t>(checked + 1)].caption,
                  "Didascalia " + code);
        starter->endAll();
        ++checked;
    }
    EXPECT_EQ(checked, 87);
}

} // namespace
