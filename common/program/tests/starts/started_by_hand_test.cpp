// Every executable the build puts in the program folder, started as any person at a desk could
// start it by hand (no arguments, the name of a window, a text of the launch line's length with
// another token), ends before it shows a window of its own: the windows of the suite open only
// behind the main program's login, whose launch line the modules and kits check first. Started
// with the older token, a module or kit shows only the message that says it does not fit. The
// programs that take a command line of their own show at most the message that refuses it.

#include "common/launch/launch.h"
#include "common/program/tests/starts/program_runs.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// The programs that take a command line of their own instead of the launch line: the mail
// sender (its own token), the two PDF services (a print description).
const std::set<std::string> ownCommandLine = {"AmbMail", "ambxpdf", "ambypdf"};

// The programs a person starts, each with what stands before its windows: not run here.
const std::map<std::string, std::string> startedByAPerson = {
    {"Ambrelo", "the main program: its menus act only after its login (its own tests)"},
    {"ambfa", "the older assistance client, started by no other program: its windows are the "
              "service's (message, updates, mail settings, archives mailed to the service)"},
    {"ambfass", "the assistance client, started with a function code: each code opens a page "
                "of the service"},
};

struct Start
{
    std::string program;
    std::string argument;
    startstest::Outcome outcome;
};

TEST(ProgramStarts, NoProgramOfTheProgramFolderShowsAWindowWhenStartedByHand)
{
    const std::string bin = startstest::binFolder();
    ASSERT_FALSE(bin.empty()) << "AMB_BIN_DIR is not set";
    const startstest::ProgramsRoot place;
    ASSERT_TRUE(place.made());
    const std::vector<std::string> programs = startstest::namesOf(AMB_FOLDER_PROGRAMS);
    const std::vector<std::string> windowed = startstest::namesOf(AMB_WINDOWED_PROGRAMS);
    const std::set<std::string> all(programs.begin(), programs.end());
    const std::set<std::string> withWindows(windowed.begin(), windowed.end());
    ASSERT_FALSE(programs.empty());
    // Every program this test passes over is one the build makes.
    for (const auto& [name, why] : startedByAPerson)
        EXPECT_TRUE(all.count(name)) << name << " is not built";
    for (const std::string& name : ownCommandLine)
        EXPECT_TRUE(all.count(name)) << name << " is not built";

    const amb::launch::Tokens tokens = amb::launch::defaultTokens();
    const std::string older = tokens.older + "0040";
    const std::vector<std::string> byHand = {"", "eliminaazienda", "zularip",
                                             std::string(6, 'A') + "0040"};
    std::vector<Start> runs;
    for (const std::string& name : programs) {
        if (startedByAPerson.count(name))
            continue;
        if (!withWindows.count(name)) {
            runs.push_back({name, "", {}}); // a tool of the command line: its usage
            continue;
        }
        for (const std::string& argument : byHand)
            runs.push_back({name, argument, {}});
        if (!ownCommandLine.count(name))
            runs.push_back({name, older, {}});
    }
    std::mutex lock;
    startstest::runSideBySide(runs.size(), [&](size_t i, unsigned w) {
        startstest::Outcome outcome =
            startstest::runProgram(bin + "/" + runs[i].program, runs[i].argument,
                                   place.environment(),
                                   place.path() + "/log" + std::to_string(w), 120);
        std::lock_guard<std::mutex> guard(lock);
        runs[i].outcome = std::move(outcome);
    });

    const std::string notFitting =
        "Questo modulo non è compatibile con la versione di Ambrelo in esecuzione";
    for (const Start& run : runs) {
        SCOPED_TRACE(run.program + " \"" + run.argument + "\"");
        const startstest::Outcome& o = run.outcome;
        EXPECT_TRUE(o.ended) << "still running: " << o.output;
        if (run.argument == older) {
            // The one window is the message box that says so.
            EXPECT_EQ(startstest::firstMessage(o).rfind(notFitting, 0), 0u) << o.output;
        } else if (ownCommandLine.count(run.program)) {
            // At most the message box that refuses the command line.
            EXPECT_TRUE(!startstest::showedWindow(o) || !startstest::firstMessage(o).empty())
                << o.output;
        } else {
            EXPECT_FALSE(startstest::showedWindow(o)) << o.output;
        }
    }
}

} // namespace
