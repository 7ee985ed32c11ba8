// Every windowed program of the suite, started on a demo installation as the main program starts
// it, while a share writer links `\ambwin` to a folder of the person's: that folder holds a whole
// installation by the names the programs look for (a copy of the demo's `\ambwin`), so that a
// program that went through the link would find everything it reads there. Whatever any of them
// does, nothing in the person's folder is opened, read or written (the system's notification of
// file events tells it, for every process).
//
// Two shares: `\ambwin` itself a link from the start, which every program says, naming it, before
// it reads anything; and the installation's `ambwin` named `AMBWIN` (found all the same, as names
// are matched without regard to case) with the link put beside it at the lower-case name the
// programs spell, at several moments of the start (AMB_STOP_AT_PATH stops the program at its nth
// step below a folder it holds, the link is put, the program goes on).

#include "common/launch/launch.h"
#include "common/program/tests/starts/program_runs.h"
#include "platform/testing/watched_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The steps below a held folder at which the link is put: the first comes while the program
// still holds its folders, the later ones while it reads its settings, tokens and archives (a
// start takes some twenty to a few hundred steps).
const int moments[] = {1, 3, 8, 20, 50};

// How a run's installation is laid out.
enum class Share {
    Plain,   // the demo as made: what each program's start shows, to compare with
    Linked,  // \ambwin a link to the person's folder from the start
    Renamed, // `ambwin` named `AMBWIN`, the link put at `ambwin` at a moment
};

// A demo installation made once by the demo writer of this build, into `folder`; false when it
// failed.
bool madeDemo(const std::string& bin, const std::string& folder)
{
    const std::string writer = bin + "/ambdemo";
    return fs::exists(writer) &&
           std::system(("'" + writer + "' '" + folder + "' >/dev/null 2>&1").c_str()) == 0;
}

struct Start
{
    std::string program;
    Share share = Share::Plain;
    int moment = 0; // with Share::Renamed
    startstest::Outcome outcome; // stopped: it reached the moment and the link was put there
    std::vector<std::string> touched;
};

// The line of the first window a run's error output holds: its title, and its text for a box.
std::string firstWindowOf(const startstest::Outcome& run)
{
    const std::size_t at = run.output.find("first window: ");
    if (at == std::string::npos)
        return {};
    const std::size_t end = run.output.find("\nfirst", at + 1);
    return run.output.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

TEST(ProgramStarts, NoProgramReachesAnythingOfThePersonsThroughALinkAtAmbwin)
{
    const std::string bin = startstest::binFolder();
    ASSERT_FALSE(bin.empty()) << "AMB_BIN_DIR is not set";
    const startstest::ProgramsRoot place;
    ASSERT_TRUE(place.made());
    const std::string demo = place.path() + "/demo";
    ASSERT_TRUE(madeDemo(bin, demo));
    const std::vector<std::string> programs = startstest::namesOf(AMB_WINDOWED_PROGRAMS);
    ASSERT_FALSE(programs.empty());
    const amb::launch::Tokens tokens = amb::launch::defaultTokens();

    std::vector<Start> runs;
    for (const std::string& name : programs) {
        runs.push_back({name, Share::Plain, 0, {}, {}});
        runs.push_back({name, Share::Linked, 0, {}, {}});
        for (const int m : moments)
            runs.push_back({name, Share::Renamed, m, {}, {}});
    }
    std::mutex lock;
    startstest::runSideBySide(runs.size(), [&](size_t i, unsigned) {
        Start& r = runs[i];
        // Each run on an installation and a person's folder of its own.
        const std::string own = place.path() + "/run" + std::to_string(i);
        const std::string root = own + "/radice";
        const std::string person = own + "/casa";
        const std::string ambwin = root + "/ambwin";
        std::error_code ec;
        fs::create_directories(own, ec);
        fs::copy(demo, root, fs::copy_options::recursive, ec);
        fs::copy(demo + "/ambwin", person, fs::copy_options::recursive, ec);
        if (r.share == Share::Linked) {
            fs::rename(ambwin, root + "/ambwin.vera", ec);
            fs::create_directory_symlink(person, ambwin, ec);
        } else if (r.share == Share::Renamed) {
            fs::rename(ambwin, root + "/AMBWIN", ec);
        }
        std::vector<std::string> env;
        for (const std::string& v : place.environment())
            env.push_back(v.rfind("AMBWIN_ROOT=", 0) == 0 ? "AMBWIN_ROOT=" + root : v);
        if (r.share == Share::Renamed)
            env.push_back("AMB_STOP_AT_PATH=" + std::to_string(r.moment));
        ambtest::WatchedFolder watched(person);
        startstest::Outcome outcome;
        if (!ec && watched.watching())
            outcome = startstest::runProgram(
                bin + "/" + r.program, amb::launch::startArguments(r.program, tokens, 0), env,
                own + "/log", 120, [&] { fs::create_directory_symlink(person, ambwin, ec); });
        std::vector<std::string> touched =
            watched.watching() ? watched.touched() : std::vector<std::string>{"not watched"};
        if (ec)
            touched.push_back("not laid out: " + ec.message());
        const std::lock_guard guard(lock);
        r.outcome = std::move(outcome);
        r.touched = std::move(touched);
        fs::remove_all(own, ec);
    });

    std::map<std::string, std::string> plain;
    for (const Start& r : runs)
        if (r.share == Share::Plain)
            plain[r.program] = firstWindowOf(r.outcome);
    const std::string stops = ": il programma termina senza leggere né scrivere nulla.";
    for (const Start& r : runs) {
        SCOPED_TRACE(r.program + (r.share == Share::Plain ? " on the demo"
                                  : r.share == Share::Linked
                                      ? " with \\ambwin a link"
                                      : " with the link put at step " + std::to_string(r.moment)));
        EXPECT_TRUE(r.outcome.ended) << r.outcome.output;
        EXPECT_TRUE(startstest::showedWindow(r.outcome)) << r.outcome.output;
        EXPECT_EQ(r.touched, std::vector<std::string>{});
        if (r.share == Share::Linked) {
            // Said before anything else, naming the link: its box is the first window.
            EXPECT_EQ(firstWindowOf(r.outcome).rfind("first window: Attenzione\nmessage: La "
                                                     "cartella ",
                                                     0),
                      0u)
                << r.outcome.output;
            EXPECT_NE(r.outcome.output.find("/radice/ambwin è un collegamento simbolico, non una "
                                            "cartella vera e propria" +
                                            stops),
                      std::string::npos)
                << r.outcome.output;
        }
        if (r.share == Share::Renamed && r.moment > 1) {
            // Every start gets this far, its folders held: the link is put at that moment, and
            // the program, which found `AMBWIN` for `ambwin`, goes on to the window it shows on
            // the demo as made.
            if (r.moment == moments[1]) {
                EXPECT_TRUE(r.outcome.stopped);
            }
            EXPECT_EQ(firstWindowOf(r.outcome), plain[r.program]);
        }
    }
}

} // namespace
