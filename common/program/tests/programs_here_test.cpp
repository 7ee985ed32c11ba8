// The programs of this computer that a refused work names: those whose launch line is valid and
// names the company, by the caption of the window their menu item opens.
#include "common/program/programs_here.h"

#include "common/menus/menu_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

vb::RunningProgram process(int pid, std::string program, std::vector<std::string> arguments)
{
    vb::RunningProgram p;
    p.pid = pid;
    p.program = std::move(program);
    p.arguments = std::move(arguments);
    return p;
}

TEST(ProgramsHere, OnlyTheOtherProgramsLaunchedOnTheCompanyAreNamedEachOnce)
{
    const amb::launch::Tokens tokens = amb::launch::defaultTokens();
    const std::string on0 = amb::launch::moduleArguments(tokens, 0);
    const std::string on1 = amb::launch::moduleArguments(tokens, 1);
    const std::vector<vb::RunningProgram> running = {
        process(10, "Ambrelo", {}),           // the main program: no launch line
        process(11, "ambcas", {on0}),         // a module on company 000
        process(12, "ambmag", {on0}),         // the program that asks
        process(13, "ambcli", {on1}),         // a module on another company
        process(14, "ambcas", {on0}),         // a second copy: named once
        process(15, "ambzzz", {on0}),         // no menu item: by its name
        process(16, "ambgio", {"123456000"}), // a launch line that is not valid
    };
    EXPECT_EQ(amb::program::programsOnCompany(running, tokens, 0, 12),
              (std::vector<std::string>{"Gestione prima nota cassa", "ambzzz"}));
    EXPECT_EQ(amb::program::programsOnCompany(running, tokens, 1, 12),
              (std::vector<std::string>{amb::menus::windowCaptionOf("ambcli")}));
    EXPECT_FALSE(amb::menus::windowCaptionOf("ambcli").empty());
    EXPECT_EQ(amb::program::programsOnCompany(running, tokens, 2, 12), std::vector<std::string>{});
}

} // namespace
