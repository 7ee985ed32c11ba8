#include "shell/ambrelo/tests/shell_fixture.h"

#include <gtest/gtest.h>

namespace {

using shelltest::ShellTest;

TEST_F(ShellTest, TheSalesMenuStartsTheAgentsProgramOnTheCompanyInUse)
{
    startWithoutUsers();
    forms::Menu& item = main().menu("x_ambage");
    EXPECT_TRUE(item.visible());
    EXPECT_TRUE(item.enabled());
    EXPECT_EQ(item.caption(), "Gestione archivio agenti");
    main().menu("x_ambage").click();
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.back(), "\\ambwin\\ambwin\\ambage " + token() + "0000");
}

} // namespace
