#include "shell/ambrelo/tests/shell_fixture.h"

#include "platform/testing/unreadable_file.h"
#include "shell/ambrelo/background.h"
#include "shell/ambrelo/zulabout.h"
#include "shell/ambrelo/zulbgr.h"
#include "shell/ambrelo/zultass.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using shelltest::ShellTest;

TEST_F(ShellTest, ContactWindowOpensOnThePageAsked)
{
    startWithoutUsers();
    struct Case
    {
        const char* item;
        bool page1, page2, page3;
    };
    const Case cases[] = {{"x_xass(3)", true, false, false},
                          {"x_xass(4)", false, true, false},
                          {"x_xass(5)", false, false, true}};
    for (const Case& c : cases) {
        main().menu(c.item).click();
        ambrelo::Zultass& w = program->zultass();
        ASSERT_TRUE(w.visible()) << c.item;
        EXPECT_EQ(w.Frame1.visible(), c.page1) << c.item;
        EXPECT_EQ(w.Frame2.visible(), c.page2) << c.item;
        EXPECT_EQ(w.Frame3.visible(), c.page3) << c.item;
        w.bottone.click();
        EXPECT_FALSE(w.loaded());
    }
}

// The assistance mailboxes come from the shared settings and go to the desktop's mail program
// as a mailto address, which takes fields of a whole message ("?attach=" a local file, a hidden
// "bcc="): only one mailbox is handed over; anything else is refused, naming it, and nothing is
// opened.
TEST_F(ShellTest, AnAssistanceMailboxThatIsNotOneMailboxIsNotHandedToTheMailProgram)
{
    startWithoutUsers();
    ambrelo::Zultass& w = program->zultass();
    const struct
    {
        int label;
        const char* mailbox;
        bool opened;
    } cases[] = {
        {18, "richiamami@example.it", true},
        {19, "teleassistenza@example.it", true},
        {18, "richiamami@example.it?attach=/home/anna/.ssh/id_rsa", false},
        {19, "teleassistenza@example.it?bcc=spia@example.org", false},
        {18, "a@b.it,spia@example.org", false},
        {19, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mailbox);
        (c.label == 18 ? program->settings().callbackMailbox : program->settings().remoteMailbox) =
            c.mailbox;
        main().menu(c.label == 18 ? "x_xass(4)" : "x_xass(5)").click(); // its page
        const std::size_t before = host.opened().size();
        if (!c.opened)
            host.answerNext(forms::MsgResult::Ok,
                            std::string("Indirizzo e-mail non valido: ") + c.mailbox);
        w.Label3[c.label].click();
        const std::vector<std::string> opened(host.opened().begin() + before, host.opened().end());
        EXPECT_EQ(opened, c.opened ? std::vector<std::string>{std::string("mailto:") + c.mailbox}
                                   : std::vector<std::string>{});
    }
}

TEST_F(ShellTest, ContactWindowButtonsStartTheClientOrMail)
{
    startWithoutUsers();
    main().menu("x_xass(3)").click();
    ambrelo::Zultass& w = program->zultass();
    w.bottoni1[0].click(); // telephone: nothing
    EXPECT_TRUE(started.empty());
    w.bottoni1[3].click(); // to page 2
    EXPECT_TRUE(w.Frame2.visible());
    w.Label3[18].click();
    EXPECT_EQ(host.opened(),
              std::vector<std::string>{"mailto:" + program->settings().callbackMailbox});
    starter->failWith = vb::ErrorCode::FileNotFound;
    host.answerNext(forms::MsgResult::Ok,
                    "Si è verificato un errore durante l'esecuzione del programma: errore53");
    w.bottoni1[6].click();
    EXPECT_TRUE(w.visible()); // a failed start leaves it open
    starter->failWith = vb::ErrorCode::None;
    w.bottoni1[6].click();
    EXPECT_EQ(started.back(), "\\ambwin\\ambwin\\ambfass 017");
    EXPECT_FALSE(w.loaded()); // a successful start closes it

    // Remote assistance: the notice first, then the program.
    main().menu("x_xass(5)").click();
    host.answerNext(forms::MsgResult::Ok);
    program->zultass().bottoni1[11].click();
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Exclamation);
    EXPECT_EQ(started.back(), "\\ambwin\\ambwin\\ambkass");
}

TEST_F(ShellTest, AboutBoxShowsTheEdition)
{
    startWithoutUsers();
    main().bottoni1[0].click(); // "*info"
    ASSERT_TRUE(program->zulabout().visible());
    EXPECT_EQ(program->zulabout().Label2[5].caption(), "versione 'KESTI' 15.1");
    program->zulabout().bottone.click();
    EXPECT_FALSE(program->zulabout().loaded());
}

TEST_F(ShellTest, BackgroundFormWritesTheChoiceAndLaysItOutAtOnce)
{
    startWithoutUsers();
    main().menu("x_bgr").click();
    ambrelo::Zulbgr& w = program->zulbgr();
    ASSERT_TRUE(w.visible());
    EXPECT_EQ(w.imm[0].value(), forms::CheckBox::Checked); // no file: the colour
    EXPECT_EQ(w.carattere.backColor(), ambrelo::Zulbgr::defaultColor);
    w.imm[5].click();
    EXPECT_EQ(w.imm[0].value(), forms::CheckBox::Unchecked);
    w.imm[5].click(); // the ticked box stays ticked
    EXPECT_EQ(w.imm[5].value(), forms::CheckBox::Checked);

    // The own picture: the path must name a bitmap or JPEG and hold no "*".
    host.answerFile(root() + "/IMMAGINI/foto.gif");
    w.Command1.click();
    EXPECT_EQ(w.Text1.caption(), "");
    host.answerFile(root() + "/JPG/foto.png");
    w.Command1.click();
    EXPECT_EQ(w.Text1.caption(), root() + "/JPG/foto.png");

    w.imm[17].click();
    w.bottone[1].click(); // "Memorizza"
    EXPECT_EQ(readText(programFile("ambrelo.bgr")),
              (std::vector<std::string>{"17", root() + "/JPG/foto.png", " 14395517 "}));
    EXPECT_EQ(main().height(), 1960); // the strip at once
    EXPECT_FALSE(w.loaded());
}

TEST_F(ShellTest, BackgroundFormKeepsAChoiceItHasNoBoxFor)
{
    writeText(programFile("ambrelo.bgr"), {"20", "c:\\foto.bmp", " 255 "});
    startWithoutUsers();
    main().menu("x_bgr").click();
    ambrelo::Zulbgr& w = program->zulbgr();
    for (int i = 0; i <= 17; ++i)
        EXPECT_EQ(w.imm[i].value(), forms::CheckBox::Unchecked) << i;
    EXPECT_EQ(w.Text1.caption(), "c:\\foto.bmp");
    w.bottone[1].click();
    EXPECT_EQ(readText(programFile("ambrelo.bgr")),
              (std::vector<std::string>{"20", "c:\\foto.bmp", " 255 "}));
}

// A link to a file of the person in the place of the background settings is not read: the
// window starts from the colour, and what it stores carries nothing of the person's file.
TEST_F(ShellTest, BackgroundSettingsThatAreALinkAreNotRead)
{
    const std::string person = root() + "/casa/.netrc";
    writeText(person, {"20", "machine posta.rossi.it password segreta", " 255 "});
    std::filesystem::create_symlink(person, programFile("ambrelo.bgr"));
    host.setAutoAcknowledge(true);
    startWithoutUsers();
    // The start says it cannot read it, and shows its colour.
    EXPECT_TRUE(ambtest::saidOnceNaming(host, programFile("ambrelo.bgr")));
    main().menu("x_bgr").click();
    ambrelo::Zulbgr& w = program->zulbgr();
    EXPECT_EQ(w.imm[0].value(), forms::CheckBox::Checked);
    EXPECT_EQ(w.Text1.caption(), "");
    w.bottone[1].click();
    EXPECT_FALSE(std::filesystem::is_symlink(programFile("ambrelo.bgr")));
    EXPECT_EQ(readBytes(programFile("ambrelo.bgr")).find("segreta"), std::string::npos);
    EXPECT_EQ(readText(person)[1], "machine posta.rossi.it password segreta");
}

// The calculator and the word processor are whatever the shared settings name: only the bare
// name of a program of the desk is started; a path, arguments or anything else that a share
// writer could put there is refused, said, and nothing is started nor recorded.
TEST_F(ShellTest, OnlyABareProgramNameFromTheSharedSettingsIsStarted)
{
    struct Case
    {
        const char* value;
        bool starts;
    };
    const Case cases[] = {
        {"gnome-calculator", true},
        {"kcalc", true},
        {"libreoffice7.6", true},
        {"/srv/ambwin/ambwin/calc.sh", false},
        {"./calc", false},
        {"../bin/calc", false},
        {"bin/calc", false},
        {"c:\\windows\\calc.exe", false},
        {"calc --script=/tmp/x", false},
        {"calc;sh", false},
        {"-calc", false},
        {"", false},
    };
    startWithoutUsers();
    for (const char* which : {"calc", "write"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(which) + ": " + c.value);
            (std::string(which) == "calc" ? program->settings().calcProgram
                                          : program->settings().writeProgram) = c.value;
            started.clear();
            host.clearMessages();
            const std::string refused =
                std::string("Il programma \"") + c.value + "\" indicato in ambshell.cfg per " +
                (std::string(which) == "calc" ? "la calcolatrice" : "la videoscrittura") +
                " non viene avviato: si può indicare solo il nome di un programma di questo "
                "computer, senza cartella né argomenti.";
            if (!c.starts)
                host.answerNext(forms::MsgResult::Ok, refused);
            main().lanciaprogramma(which, "Programma");
            EXPECT_EQ(started, c.starts
                                   ? std::vector<std::string>{std::string("outside:") + c.value}
                                   : std::vector<std::string>{});
            EXPECT_EQ(host.messages().size(), c.starts ? 0u : 1u);
            starter->endAll();
        }
    }
    for (int i = 1; i < ambrelo::ModuleLauncher::places; ++i)
        EXPECT_NE(program->launcher().moduliaperti()[i].program.empty(), i <= 6) << i;
}

// With the desk's own starter: a script of the shared folder named by its path does not run;
// a program named bare is found on the desk's search path and runs, without arguments.
TEST_F(ShellTest, TheCalculatorRunsFromTheDesksSearchPathOnly)
{
    const std::string planted = programFile("calc.sh");
    const std::string deskFolder = root() + "/programmi";
    const std::string plantedRan = root() + "/eseguito-dalla-cartella-condivisa";
    const std::string deskRan = root() + "/eseguito-dal-computer";
    writeBytes(planted, "#!/bin/sh\n: > '" + plantedRan + "'\n");
    writeBytes(deskFolder + "/calcolatrice-di-prova",
               "#!/bin/sh\nprintf '%s' \"$#\" > '" + deskRan + "'\n");
    for (const std::string& script : {planted, deskFolder + "/calcolatrice-di-prova"})
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string keptPath = oldPath != nullptr ? oldPath : "";
    ::setenv("PATH", (deskFolder + ":" + keptPath).c_str(), 1);

    ambrelo::ShellSettings s;
    s.calcProgram = planted;
    ASSERT_TRUE(s.write(install()));
    startWithTheDesksStarter();
    host.answerNext(forms::MsgResult::Ok);
    main().menu("s_clc").click();
    EXPECT_EQ(host.lastMessage().text.rfind("Il programma \"" + planted + "\"", 0), 0u)
        << host.lastMessage().text;

    program->settings().calcProgram = "calcolatrice-di-prova";
    main().menu("s_clc").click();
    for (int i = 0; i < 300 && !std::filesystem::exists(deskRan); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ::setenv("PATH", keptPath.c_str(), 1);
    EXPECT_EQ(readBytes(deskRan), "0");
    EXPECT_FALSE(exists(plantedRan));
}

TEST_F(ShellTest, AMissingCalculatorGivesTheLaunchersMessage)
{
    ambrelo::ShellSettings s;
    s.calcProgram = "calcolatrice-che-non-esiste";
    ASSERT_TRUE(s.write(install()));
    startWithTheDesksStarter();
    host.answerNext(forms::MsgResult::Ok);
    main().menu("s_clc").click();
    EXPECT_EQ(
        host.lastMessage().text.rfind("Non è possibile eseguire questa applicazione: errore ", 0),
        0u);
    EXPECT_EQ(program->launcher().moduliaperti()[1].caption, "Calcolatrice");
}

} // namespace
