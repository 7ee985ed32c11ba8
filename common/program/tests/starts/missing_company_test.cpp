// Every windowed program of the suite, started as the main program starts it on a company whose
// folder is missing (deleted, moved, or a launch line left from before), says so naming the
// folder before it shows any window of its own, and makes nothing there. The programs run on the
// offscreen platform and end at their first window (AMB_EXIT_AT_FIRST_WINDOW), whose title and,
// for a message box, text they write on their error output.

#include "common/launch/launch.h"
#include "common/program/tests/starts/program_runs.h"
#include "platform/vb/installation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// The programs that open no company archive, and so start as usual on any company: the main
// program, the PDF services, the mail sender, the help and assistance windows, the menu rights
// kit (its files are the installation's) and the two programs that only tell that this version
// does not have them.
const std::set<std::string> withoutArchives = {
    "Ambrelo", "AmbMail", "ambemb",  "ambfa",   "ambfass",
    "ambkmenu", "ambrca", "ambxpdf", "ambypdf",
};

TEST(ProgramStarts, EveryProgramThatOpensArchivesSaysItsCompanyFolderIsMissingAndOpensNothing)
{
    const std::string bin = startstest::binFolder();
    ASSERT_FALSE(bin.empty()) << "AMB_BIN_DIR is not set";
    const startstest::ProgramsRoot place;
    ASSERT_TRUE(place.made());
    const std::string root = place.path();
    const vb::Installation install(root);
    std::filesystem::create_directories(install.programFolder());
    const int company = 4;
    const std::string folder = install.companyFolder(company);

    const amb::launch::Tokens tokens = amb::launch::defaultTokens();
    const std::vector<std::string> programs = startstest::namesOf(AMB_WINDOWED_PROGRAMS);
    ASSERT_FALSE(programs.empty());
    const std::string said = "message: La cartella dei dati della ditta 004 non esiste:\n" + folder;
    std::map<std::string, startstest::Outcome> runs;
    std::mutex lock;
    startstest::runSideBySide(programs.size(), [&](size_t i, unsigned w) {
        const std::string& name = programs[i];
        if (withoutArchives.count(name))
            return;
        startstest::Outcome run = startstest::runProgram(
            bin + "/" + name, amb::launch::startArguments(name, tokens, company),
            place.environment(), root + "/log" + std::to_string(w), 120);
        std::lock_guard<std::mutex> guard(lock);
        runs[name] = std::move(run);
    });

    for (const std::string& name : programs) {
        if (withoutArchives.count(name))
            continue;
        SCOPED_TRACE(name);
        const startstest::Outcome& run = runs[name];
        EXPECT_TRUE(run.ended && WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
            << run.output;
        EXPECT_NE(run.output.find(said), std::string::npos) << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

} // namespace
