// The main program's windows as laid out: controls inside their frames and the window, none
// over another, captions that fit and grids with their headings.

#include "shell/ambrelo/tests/shell_fixture.h"

#include "platform/testing/layout_check.h"
#include "shell/ambrelo/zulabout.h"
#include "shell/ambrelo/zulagg2.h"
#include "shell/ambrelo/zulbgr.h"
#include "shell/ambrelo/zulselazi.h"
#include "shell/ambrelo/zultass.h"

#include <gtest/gtest.h>

namespace {

using Faults = std::vector<std::string>;
using shelltest::ShellTest;

// Starts the program and keeps the login window's faults as it first shows, then lets it
// through with `pass`.
Faults loginFaults(ShellTest& test, ambtest::HeadlessHost& host, ambrelo::Program& program,
                   std::function<void()> pass)
{
    Faults faults{"not shown"};
    shelltest::whenShown(host, program.zulchkp(), [&faults, &program, pass] {
        faults = ambtest::layoutFaults(program.zulchkp());
        pass();
    });
    (void)test;
    program.start();
    return faults;
}

TEST_F(ShellTest, TheLoginIsLaidOutInBothModes)
{
    makeProgram();
    EXPECT_EQ(loginFaults(*this, host, *program, [this] { program->zulchkp().bottone[0].click(); }),
              Faults{});
    program.reset();

    writeUsers({{"Amministratore", "admin", ""}});
    makeProgram();
    EXPECT_EQ(loginFaults(*this, host, *program,
                          [this] {
                              program->zulchkp().Text1.type("admin");
                              program->zulchkp().bottone[1].click();
                          }),
              Faults{});
}

TEST_F(ShellTest, TheMainWindowAndItsWindowsAreLaidOut)
{
    startWithoutUsers();
    // The main window's focus box stands beyond the screen's right edge on purpose.
    EXPECT_EQ(ambtest::layoutFaults(main(), {{"Text1"}}), Faults{});

    main().bottoni1[0].click(); // "*info"
    ASSERT_TRUE(program->zulabout().visible());
    EXPECT_EQ(ambtest::layoutFaults(program->zulabout()), Faults{});
    program->zulabout().bottone.click();

    main().menu("x_bgr").click();
    ASSERT_TRUE(program->zulbgr().visible());
    EXPECT_EQ(ambtest::layoutFaults(program->zulbgr()), Faults{});
    program->zulbgr().unload();

    for (const char* page : {"x_xass(3)", "x_xass(4)", "x_xass(5)"}) {
        SCOPED_TRACE(page);
        main().menu(page).click();
        ASSERT_TRUE(program->zultass().visible());
        EXPECT_EQ(ambtest::layoutFaults(program->zultass()), Faults{});
        program->zultass().bottone.click();
    }

    main().menu("x_agg").click();
    ASSERT_TRUE(program->zulagg2().visible());
    EXPECT_EQ(ambtest::layoutFaults(program->zulagg2()), Faults{});
    program->zulagg2().unload();

    Faults choice{"not shown"};
    shelltest::whenShown(host, program->zulselazi(), [this, &choice] {
        choice = ambtest::layoutFaults(program->zulselazi());
        program->zulselazi().unload();
    });
    main().Image2.click();
    EXPECT_EQ(choice, Faults{});
}

} // namespace
