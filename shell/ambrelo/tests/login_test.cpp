/*
 * Drives the start-up login and the main window's menus and toolbar on a scripted host, against
 * the users, rights and news files that the tests write. What happens inside the login, and the
 * answers to message boxes, are set up beforehand, because start() and a click on the user icon
 * come back only once the login is over. The result is then read from the user box, the menu items
 * and whether the program is quitting.
 */
#include "shell/ambrelo/tests/shell_fixture.h"

#include "platform/vb/working_date.h"

#include <gtest/gtest.h>

namespace {

using shelltest::ShellTest;

TEST_F(ShellTest, LoginIdentifiesTheFirstSlotWhosePasswordMatches)
{
    // Carla and Dario share a password in slots 7 and 8, behind five empty slots. The search goes
    // from slot 1 upwards, so slot 7 wins and the user box shows its number in two digits before
    // the name.
    writeUsers({{"Amministratore", "admin", ""},
                {"", "", ""},
                {"", "", ""},
                {"", "", ""},
                {"", "", ""},
                {"", "", ""},
                {"Carla", "Gemelli 2", ""},
                {"Dario", "Gemelli 2", ""}});
    startWithPassword("  Gemelli 2 "); // blanks at the ends do not count
    ASSERT_FALSE(program->app().quitting());
    EXPECT_EQ(main().nuser.caption(), " 07 Carla");
    EXPECT_TRUE(main().user0.visible());

    // User 7: the own-password form opens, the users table is refused.
    bool passwordForm = false;
    // The registered function only sets a flag, so the menu click shows that zulpasw is asked for
    // without a real form being opened.
    program->registerForm("zulpasw", [&passwordForm](ambrelo::Program&) { passwordForm = true; });
    main().menu("s_pwd").click();
    EXPECT_TRUE(passwordForm);
    // The answer is queued before the click, since the box opens and has to be answered inside it.
    host.answerNext(forms::MsgResult::Ok,
                    "Solo l'amministratore di sistema può impostare la tabella degli utenti");
    main().menu("x_usr").click();
}

TEST_F(ShellTest, LoginRefusesAWrongPasswordAndKeepsTheWindowOpen)
{
    writeUsers({{"Amministratore", "admin", ""}, {"Bruno", "Segreta", ""}});
    makeProgram();
    shelltest::whenShown(host, program->zulchkp(), [this] {
        program->zulchkp().Text1.type("segreta"); // case counts
        host.answerNext(forms::MsgResult::Ok, "La password immessa non è corretta");
        program->zulchkp().bottone[1].click();
        // A refusal neither closes the login nor clears the box, so the right password has to
        // replace the text still standing there.
        EXPECT_TRUE(program->zulchkp().visible());
        EXPECT_EQ(program->zulchkp().Text1.text(), "segreta");
        // The user box is filled only when the login has ended, so it is still blank here.
        EXPECT_EQ(main().nuser.caption(), "");
        program->zulchkp().Text1.setText("Segreta");
        program->zulchkp().Text1.pressKey(forms::Key::Enter); // Enter is OK
    });
    program->start();
    EXPECT_EQ(main().nuser.caption(), " 02 Bruno");
    EXPECT_FALSE(program->zulchkp().loaded());
}

TEST_F(ShellTest, ClosingTheLoginWithoutAValidPasswordEndsTheProgram)
{
    writeUsers({{"Amministratore", "admin", ""}});
    makeProgram();
    // Nothing is typed before the close, so no slot can match and start() comes back with the
    // program quitting.
    shelltest::whenShown(host, program->zulchkp(), [this] { program->zulchkp().userClose(); });
    program->start();
    EXPECT_TRUE(program->app().quitting());
}

TEST_F(ShellTest, AnEmptyStoredPasswordNeverLogsIn)
{
    writeUsers({{"Amministratore", "", ""}});
    // The lookup is tried on the class itself, without a program or a window. Slots are numbered
    // from 1, so 0 stands for nobody.
    ambrelo::LoginUsers users;
    ASSERT_TRUE(users.read(install()));
    EXPECT_EQ(users.findUser(""), 0);
    // The Qt login tests store a bare "A" as the password of their unused slots; typing that
    // letter must not match an empty password either.
    EXPECT_EQ(users.findUser("A"), 0);
}

TEST_F(ShellTest, MenuFollowsTheUsersRights)
{
    // The administrator's line denies 101 and 146 too, so that the end of the test can show it
    // being ignored: x_ambcli is enabled for him all the same.
    writeUsers({{"Amministratore", "admin", rightsDenying({101, 146})},
                {"Elena", "elena", rightsDenying({101, 146, 170, 333, 183, 202, 309, 374})},
                {"Franco", "franco", std::string(120, '0') + "1"}}); // position 121, short line
    startWithPassword("elena");
    ASSERT_EQ(main().nuser.caption(), " 02 Elena");
    EXPECT_TRUE(main().menu("x_ambcli").visible());
    // A denied item is greyed but stays visible.
    EXPECT_FALSE(main().menu("x_ambcli").enabled());
    EXPECT_FALSE(main().menu("x_ambbol1").enabled());
    EXPECT_TRUE(main().menu("x_ambbol2").enabled()); // same program, own position 184
    EXPECT_FALSE(main().menu("x_ambgio").enabled());
    EXPECT_TRUE(main().menu("x_ambchi").enabled());
    EXPECT_FALSE(main().menu("x_ambchb").enabled());
    EXPECT_TRUE(main().menu("x_fpa").enabled());
    EXPECT_TRUE(main().menu("x_ambfor").enabled());
    // The fixed items at their own positions.
    EXPECT_FALSE(main().menu("m_azi(2)").enabled());
    EXPECT_FALSE(main().menu("x_usr").enabled());
    EXPECT_FALSE(main().menu("x_kit(3)").enabled());
    EXPECT_TRUE(main().menu("x_kit(0)").enabled());

    // A disabled item starts nothing, from the menu or from the toolbar.
    main().menu("x_ambcli").click();
    EXPECT_TRUE(started.empty());
    // Button 0 takes its function from entry 1 of tabbottoni, one index higher. The entry leads to
    // the customer archive that is denied to Elena, and the toolbar answers with a message where
    // the menu click simply did nothing.
    main().tabbottoni[1] = {"*", "Gestione archivio clienti", "=CLI", ""};
    host.answerNext(forms::MsgResult::Ok,
                    "Funzione non disponibile per il profilo utente selezionato");
    main().bottoni1_Click(0);
    EXPECT_TRUE(started.empty());

    // A change of user: the rights of the user now logged in.
    shelltest::whenShown(host, program->zulchkp(), [this] {
        program->zulchkp().Text1.type("franco");
        program->zulchkp().bottone[1].click();
    });
    // Items refused to Elena have to come back on for Franco, so the rights are worked out afresh
    // at each change of user and not added to the earlier denials.
    main().user2.click();
    EXPECT_EQ(main().nuser.caption(), " 03 Franco");
    EXPECT_TRUE(main().menu("x_ambcli").enabled());
    EXPECT_TRUE(main().menu("x_ambbol1").enabled());
    EXPECT_FALSE(main().menu("x_ambstcm").enabled()); // position 121
    EXPECT_TRUE(main().menu("m_azi(2)").enabled());
    EXPECT_TRUE(main().menu("x_usr").enabled());

    // The administrator's own string is never applied.
    shelltest::whenShown(host, program->zulchkp(), [this] {
        program->zulchkp().Text1.type("admin");
        program->zulchkp().bottone[1].click();
    });
    main().user2.click();
    EXPECT_EQ(main().nuser.caption(), " 01 Amministratore");
    EXPECT_TRUE(main().menu("x_ambcli").enabled());
    host.answerNext(forms::MsgResult::Ok,
                    "Per poter modificare la password di accesso dell'amministratore di sistema "
                    "utilizzare la tabella degli utenti.");
    main().menu("s_pwd").click();
}

TEST_F(ShellTest, WithoutUsersFileNobodyIsIdentified)
{
    makeProgram();
    std::string caption;
    bool entryShown = true;
    shelltest::whenShown(host, program->zulchkp(), [&] {
        caption = program->zulchkp().caption();
        entryShown = program->zulchkp().Text1.visible();
        // Without a users file the form has no password box and serves as an information window;
        // this button leaves it and the program goes on as user 00.
        program->zulchkp().bottone[0].click();
    });
    program->start();
    EXPECT_EQ(caption, "Informazioni");
    EXPECT_FALSE(entryShown);
    EXPECT_EQ(main().nuser.caption(), " 00 Utente non identificato");
    EXPECT_FALSE(main().nuser.visible());
    host.answerNext(forms::MsgResult::Ok, "Per poter modificare la password è necessario farsi "
                                          "attribuire un accesso dall'amministratore di sistema.");
    main().menu("s_pwd").click();
    bool table = false;
    program->registerForm("zultpwd", [&table](ambrelo::Program&) { table = true; });
    // The item that refused user 7 in the first test opens the users table when nobody is
    // identified.
    main().menu("x_usr").click();
    EXPECT_TRUE(table);
}

TEST_F(ShellTest, LoginShowsTheNewsLineOfTheDay)
{
    // The date is taken from the same installation the program runs on, so both agree on the day.
    const std::string day = vb::today(install()).format();
    // The XX line carries today's date and is still passed over. The next one matches on any day
    // through its asterisks, and the last one matches today; the earlier of the two in the file is
    // shown.
    writeText(install().resolve("\\ambwin\\ambrelo.bnn"),
              {"99991231", "2 " + day + " XX Non per tutti", "2 **/**/**** TT Prima notizia",
               "2 " + day + " TT Seconda notizia"});
    makeProgram();
    std::string news;
    shelltest::whenShown(host, program->zulchkp(), [&] {
        news = program->zulchkp().controll[2].caption();
        program->zulchkp().bottone[0].click();
    });
    program->start();
    EXPECT_EQ(news, "Prima notizia");
}

} // namespace

namespace {

using shelltest::ShellTest;

TEST_F(ShellTest, AClickOnTheMainWindowDuringTheLoginEndsItAsLeaving)
{
    writeUsers({{"Amministratore", "admin", ""}, {"Bruno", "bruno", ""}});
    makeProgram();
    shelltest::whenShown(host, program->zulchkp(), [this] {
        program->zulchkp().Text1.type("bruno");
        // Leaving the login this way checks the text typed so far, as the OK button would: "bruno"
        // logs in, while "sbagliata" in the second run ends the program.
        main().barra1.click(); // the main window becomes active
    });
    program->start();
    EXPECT_FALSE(program->app().quitting());
    EXPECT_EQ(main().nuser.caption(), " 02 Bruno");
    // The first program is gone before the second is made, so the second login starts with nobody
    // logged in.
    program.reset();

    makeProgram();
    shelltest::whenShown(host, program->zulchkp(), [this] {
        program->zulchkp().Text1.type("sbagliata");
        main().barra1.click();
    });
    program->start();
    EXPECT_TRUE(program->app().quitting());
}

TEST_F(ShellTest, ToolbarTooltipAndPrinterSetUp)
{
    startWithoutUsers();
    main().bottoni1[2].userMouseMove();
    EXPECT_TRUE(main().label.visible());
    EXPECT_EQ(main().llabel.caption(), " Contatta il servizio di assistenza ");
    // The tip follows the button sideways, 240 to the right of its left edge, while its height
    // depends on the bar alone.
    EXPECT_EQ(main().label.left(), main().bottoni1[2].left() + 240);
    EXPECT_EQ(main().label.top(), main().barra1.height() - 500);
    main().barra1.userMouseMove();
    EXPECT_FALSE(main().label.visible());

    forms::PrinterSetup setup;
    setup.orientation = forms::Orientation::Landscape;
    // The set-up has to be waiting before the click; the orientation chosen there ends up in the
    // application's printer.
    host.answerPrinter(setup);
    main().bottoni1[6].click(); // "*print"
    EXPECT_EQ(program->app().printer().orientation(), forms::Orientation::Landscape);
}

} // namespace
