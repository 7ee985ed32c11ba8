// The user's rights at every door of the main program that runs a function with a rights
// position: the toolbar's built-in commands and the contact window's buttons, beside the menu.
#include "shell/ambrelo/tests/shell_fixture.h"

#include "shell/ambrelo/zultass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using shelltest::ShellTest;

constexpr const char* withheld = "Funzione non disponibile per il profilo utente selezionato";

// One door: a toolbar command, or a button of the contact window on the page that the
// assistance menu's item opens; the rights position it needs.
struct Door
{
    std::string command; // toolbar command; empty for a contact window button
    const char* page;    // assistance menu item that shows the button's page
    int button;
    int position;
};

const std::vector<Door>& doors()
{
    static const std::vector<Door> d = {
        {"*backup", nullptr, 0, 337},       {"*restore", nullptr, 0, 338},
        {"*print", nullptr, 0, 391},        {"*agg", nullptr, 0, 392},
        {"*calcolatrice", nullptr, 0, 393}, {"*kit1", nullptr, 0, 371},
        {"*kit2", nullptr, 0, 372},         {"*kit3", nullptr, 0, 373},
        {"*kit4", nullptr, 0, 374},         {"*kit51", nullptr, 0, 375},
        {"*kit52", nullptr, 0, 376},        {"*kit53", nullptr, 0, 377},
        {"*kit6", nullptr, 0, 378},         {"*dispo", nullptr, 0, 401},
        {"*internet", nullptr, 0, 402},     {"*richagg", nullptr, 0, 403},
        {"*mail", nullptr, 0, 404},         {"*mailarc", nullptr, 0, 405},
        {"*sito", nullptr, 0, 406},         {"*posta", nullptr, 0, 406},
        {"", "x_xass(3)", 1, 404},          {"", "x_xass(3)", 2, 405},
        {"", "x_xass(4)", 6, 404},          {"", "x_xass(5)", 10, 404},
    };
    return d;
}

class RightsAtEveryDoor : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Elena is denied the position under test, Franco nothing, the administrator's own
        // string denies everything and is never applied.
        users = {{"Amministratore", "admin", std::string(500, '1')},
                 {"Elena", "elena", ""},
                 {"Franco", "franco", std::string(500, '0')}};
    }

    // What the door did: programs started, addresses opened, windows shown, printer set up.
    struct Effects
    {
        size_t started;
        size_t opened;
        size_t shown;
        forms::Orientation orientation;
        bool operator==(const Effects&) const = default;
    };
    Effects effects()
    {
        size_t shown = 0;
        for (const std::string& line : host.windowLog())
            if (line.rfind("show ", 0) == 0 && line != "show ambxelo")
                ++shown;
        return {started.size(), host.opened().size(), shown,
                program->app().printer().orientation()};
    }

    // Logs in with `password`, goes through `door` and tells whether the door acted; the
    // printer set-up gets its answer only when it is `expected` to be asked.
    bool passThrough(const Door& door, const char* password, bool expected)
    {
        program.reset();
        started.clear();
        host.clearWindowLog();
        host.clearMessages();
        startWithPassword(password);
        host.setAutoAcknowledge(true);
        EXPECT_FALSE(program->app().quitting()) << door.command;
        if (!door.command.empty()) {
            main().tabbottoni[1] = {"*", door.command, door.command, ""};
            main().entryOfButton[0] = 1;
        } else {
            main().menu(door.page).click();
        }
        forms::PrinterSetup landscape;
        landscape.orientation = forms::Orientation::Landscape;
        if (door.command == "*print" && expected)
            host.answerPrinter(landscape);
        const Effects before = effects();
        if (!door.command.empty())
            main().bottoni1_Click(0);
        else
            program->zultass().bottoni1[door.button].click();
        const bool acted = !(effects() == before);
        const bool refused = !host.messages().empty() && host.lastMessage().text == withheld &&
                             host.lastMessage().title == forms::titleAttenzione &&
                             host.lastMessage().icon == forms::MsgIcon::Critical;
        EXPECT_NE(acted, refused) << door.command << door.button << " " << password;
        return acted;
    }

    std::vector<User> users;
};

TEST_F(RightsAtEveryDoor, AWithheldPositionIsRefusedAtEveryDoorAndAGrantedOneRuns)
{
    for (const Door& door : doors()) {
        const std::string what = door.command.empty()
                                     ? std::string(door.page) + " " + std::to_string(door.button)
                                     : door.command;
        users[1].rights = rightsDenying({door.position});
        writeUsers(users);
        const size_t opened = host.opened().size();
        EXPECT_FALSE(passThrough(door, "elena", false)) << what;
        EXPECT_TRUE(started.empty()) << what;
        EXPECT_EQ(host.opened().size(), opened) << what;
        EXPECT_TRUE(passThrough(door, "franco", true)) << what;
        EXPECT_TRUE(passThrough(door, "admin", true)) << what;
    }
}

// The menu's items follow the same string: the withheld position's item is disabled, and its
// handler refuses when it is reached all the same; a change of user gives the new user's rights
// to the toolbar at once.
TEST_F(RightsAtEveryDoor, TheMenuAndAChangeOfUserFollowTheSameRights)
{
    users[1].rights = rightsDenying({338, 392, 374});
    writeUsers(users);
    startWithPassword("elena");
    EXPECT_FALSE(main().menu("x_res").enabled());
    EXPECT_FALSE(main().menu("x_agg").enabled());
    EXPECT_FALSE(main().menu("x_kit(3)").enabled());
    EXPECT_TRUE(main().menu("x_bak").enabled());
    host.answerNext(forms::MsgResult::Ok, withheld);
    main().x_agg_Click();
    host.answerNext(forms::MsgResult::Ok, withheld);
    main().x_kit_Click(3);
    EXPECT_TRUE(started.empty());

    shelltest::whenShown(host, program->zulchkp(), [this] {
        program->zulchkp().Text1.type("franco");
        program->zulchkp().bottone[1].click();
    });
    main().user2.click();
    ASSERT_EQ(main().nuser.caption(), " 03 Franco");
    host.clearMessages();
    main().tabbottoni[1] = {"*", "Ripristino copie di backup", "*restore", ""};
    main().entryOfButton[0] = 1;
    main().bottoni1_Click(0);
#if defined(AMB_HAVE_SHELLTABLES) && defined(AMB_HAVE_SHELLCOMPANY)
    const forms::Form* restore = program->app().findForm("zularip");
    ASSERT_NE(restore, nullptr);
    EXPECT_TRUE(restore->visible());
#endif
    for (const auto& m : host.messages())
        EXPECT_NE(m.text, withheld);
}

// Both copies the end of work offers, the backup window at a reminder and the automatic copy of
// every company, need the copy window's rights position: a user withheld it is told so and
// nothing is copied.
TEST_F(RightsAtEveryDoor, TheEndOfWorksCopiesNeedTheCopyWindowsRight)
{
    users[1].rights = rightsDenying({337});
    writeUsers(users);
    struct Case
    {
        int due; // what leggipromemoria finds due: 1 the reminder, 2 the automatic copy
        const char* question;
    };
    const Case cases[] = {
        {1, "Non è mai stata effettuata la copia di backup. Desideri effettuare la copia ora?"},
        {2, "Non è mai stata effettuata la copia di backup automatica. Desideri effettuare la "
            "copia ora?"},
    };
    for (const Case& c : cases)
        for (const auto& [password, granted] :
             {std::pair{"elena", false}, std::pair{"franco", true}}) {
            SCOPED_TRACE(std::to_string(c.due) + " " + password);
            program.reset();
            host.clearMessages();
            startWithPassword(password);
            host.setAutoAcknowledge(true);
            main().leggipromemoria = [&c](std::string& days) {
                days.clear();
                return c.due;
            };
            bool copied = false;
            main().copiaautomatica = [&copied] { copied = true; };
            program->registerForm("zulabak", [&copied](ambrelo::Program&) { copied = true; });
            host.answerNext(forms::MsgResult::Yes, c.question);
            if (!granted)
                host.answerNext(forms::MsgResult::Ok, withheld);
            if (c.due == 2)
                host.answerNext(forms::MsgResult::No, "Sei proprio sicuro?");
            main().menu("o_fin").click();
            EXPECT_EQ(copied, granted);
            const auto& said = host.messages();
            EXPECT_EQ(std::any_of(said.begin(), said.end(),
                                  [](const auto& m) { return m.text == withheld; }),
                      !granted);
            EXPECT_FALSE(program->app().quitting());
        }
}

} // namespace
