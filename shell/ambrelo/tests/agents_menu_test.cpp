#include "shell/ambrelo/tests/shell_fixture.h"

#include <gtest/gtest.h>

namespace {

using shelltest::ShellTest;

// Items of "Vendite" that start their module program on the company in use.
TEST_F(ShellTest, TheSalesMenuStartsItsProgramsOnTheCompanyInUse)
{
    struct Case
    {
        const char* item;
        const char* caption;
        const char* program;
    };
    const Case cases[] = {
        {"x_ambage", "Gestione archivio agenti", "ambage"},
        {"x_ambemf", "Emissione fatture di vendita", "ambemf"},
    };
    startWithoutUsers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        forms::Menu& item = main().menu(c.item);
        EXPECT_TRUE(item.visible());
        EXPECT_TRUE(item.enabled());
        EXPECT_EQ(item.caption(), c.caption);
        started.clear();
        item.click();
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started.back(),
                  std::string("\\ambwin\\ambwin\\") + c.program + " " + token() + "0000");
    }
}

} // namespace
