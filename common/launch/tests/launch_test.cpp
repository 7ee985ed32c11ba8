/*
 * Checks the launch text from both ends: what the builders write, what parsing makes of it, and
 * how a window's Load handler ends with a good, older, foreign or unverifiable text. The fixture
 * supplies an installation whose tokens file is written, replaced or left out as a test needs.
 * ModuleWindow calls checkLaunch() as a module does and keeps the result, which the window tests
 * compare with app.quitting() and the host's messages, because some refusals differ only in what
 * was shown.
 */
#include "common/launch/launch.h"

#include "platform/forms/forms.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/huge_file.h"
#include "platform/testing/planted_pipe.h"
#include "platform/testing/unreadable_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

using amb::launch::Verdict;

// Gives the installation fixture this suite's name; install(), programFile() and writeText() come
// from the base.
class LaunchTest : public ambtest::InstallationTest
{
};

TEST_F(LaunchTest, CommandLinesCarryTokenCompanyAndMode)
{
    // No tokens file has been written at this point, so the built-in values are expected.
    const amb::launch::Tokens t = amb::launch::readTokens(install());
    EXPECT_EQ(t.current, amb::launch::defaultTokens().current);
    ASSERT_EQ(t.current.size(), 6u);
    // The launch check relies on this difference: with equal tokens a good text would be read as
    // Older.
    ASSERT_NE(t.current, t.older);

    const std::string args = amb::launch::moduleArguments(t, 7);
    EXPECT_EQ(args, t.current + "0070");
    EXPECT_EQ(args.size(), 10u);
    EXPECT_EQ(amb::launch::kitArguments(t, 7), t.current + "007");
    // The blanks around the name go, leaving one blank as the separator, and company 12 is padded
    // to "012".
    EXPECT_EQ(amb::launch::moduleCommandLine(t, "  ambcli ", 12),
              "\\ambwin\\ambwin\\ambcli " + t.current + "0120");
    EXPECT_EQ(amb::launch::kitCommandLine(t, "ambkF24", 999),
              "\\ambwin\\ambwin\\ambkF24 " + t.current + "999");
}

TEST_F(LaunchTest, TokensAreTheInstallationsSetting)
{
    ASSERT_TRUE(amb::launch::writeTokens(install(), {"QWERTY", "ASDFGH", "POSTA77"}));
    const amb::launch::Tokens t = amb::launch::readTokens(install());
    EXPECT_EQ(t.current, "QWERTY");
    EXPECT_EQ(t.older, "ASDFGH");
    EXPECT_EQ(t.mail, "POSTA77");
    EXPECT_EQ(amb::launch::parseArguments(t, "QWERTY0030").verdict, Verdict::Valid);
    // The file's token replaces the built-in one rather than being accepted beside it.
    EXPECT_EQ(amb::launch::parseArguments(t, amb::launch::defaultTokens().current + "0030").verdict,
              Verdict::Invalid);

    // A malformed line keeps the built-in value.
    writeText(programFile(amb::launch::tokensFileName), {"CORTO", "", "SEIXXX"});
    // "CORTO" has 5 characters where 6 are needed, and "SEIXXX" has 6 where the mail token needs
    // 7, so each line falls back by itself.
    EXPECT_EQ(amb::launch::readTokens(install()).current, amb::launch::defaultTokens().current);
    EXPECT_EQ(amb::launch::readTokens(install()).mail, amb::launch::defaultTokens().mail);
}

TEST_F(LaunchTest, ArgumentTextIsRead)
{
    const amb::launch::Tokens t = amb::launch::defaultTokens();
    struct Case
    {
        std::string args;
        Verdict verdict;
        int company;
        int mode;
        std::string further;
    };
    // The last four are refused, and their company and mode stay 0 whatever digits follow:
    // "ABCDEF0010" does not report company 1.
    const Case cases[] = {
        {t.current + "0070", Verdict::Valid, 7, 0, ""},
        {t.current + "999", Verdict::Valid, 999, 0, ""}, // a kit: no mode digit
        {t.current + "1232,xyz", Verdict::Valid, 123, 2, ",xyz"},
        {t.older + "0000", Verdict::Older, 0, 0, ""},
        {"", Verdict::Invalid, 0, 0, ""},
        {t.current.substr(0, 5), Verdict::Invalid, 0, 0, ""},
        {"ABCDEF0010", Verdict::Invalid, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const amb::launch::Start s = amb::launch::parseArguments(t, c.args);
        EXPECT_EQ(s.verdict, c.verdict) << c.args;
        EXPECT_EQ(s.company, c.company) << c.args;
        EXPECT_EQ(s.mode, c.mode) << c.args;
        EXPECT_EQ(s.further, c.further) << c.args;
    }
}

// A module's main window: the check runs first in its Load handler.
class ModuleWindow : public forms::Form
{
public:
    ModuleWindow(forms::Application& app, const vb::Installation& install, std::string args)
        : forms::Form(app, "ambprova", {0, 0, 6000, 4000}, "Modulo di prova")
    {
        // The handler runs after the constructor has returned, so `args` is captured by copy.
        // `app` and `install` are held by reference and must outlive the window.
        Load = [this, &app, &install, args] {
            start = amb::launch::checkLaunch(app, install, args);
            opened = start.has_value();
        };
    }
    std::optional<amb::launch::Start> start;
    // False before Load as well as after a refusal, so it tells something only once the window has
    // been run or shown.
    bool opened = false;
};

TEST_F(LaunchTest, ModuleEndsAtOnceWithoutAValidToken)
{
    const amb::launch::Tokens t = amb::launch::defaultTokens();
    {
        ambtest::HeadlessHost host;
        forms::Application app(host);
        ModuleWindow w(app, install(), "");
        app.run(w);
        EXPECT_TRUE(app.quitting());
        EXPECT_FALSE(w.opened);
        EXPECT_TRUE(host.messages().empty());
    }
    {
        ambtest::HeadlessHost host;
        forms::Application app(host);
        ModuleWindow w(app, install(), t.older + "0000");
        // The answer is queued before run(), because the box opens inside it, from the Load
        // handler.
        host.answerNext(forms::MsgResult::Ok,
                        "Questo modulo non è compatibile con la versione di Ambrelo in esecuzione");
        app.run(w);
        EXPECT_TRUE(app.quitting());
        EXPECT_FALSE(w.opened);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].title, "Attenzione");
        EXPECT_EQ(host.messages()[0].icon, forms::MsgIcon::Critical);
    }
    {
        ambtest::HeadlessHost host;
        forms::Application app(host);
        ModuleWindow w(app, install(), t.current + "0050");
        // A valid launch never calls quit(), so the window is shown without entering run().
        app.start();
        w.show();
        EXPECT_FALSE(app.quitting());
        ASSERT_TRUE(w.opened);
        EXPECT_EQ(w.start->company, 5);
        EXPECT_TRUE(w.loaded());
    }
}

// A tokens file that is there and cannot be read (a folder in its place, a file a terabyte long
// that no reader holds) gives the built-in tokens: a launch line they match starts the module;
// one they do not match (it may carry the file's tokens) ends it with the file named, not
// silently as a wrong line does.
TEST_F(LaunchTest, AnUnreadableTokensFileIsNamedWhenItRefusesTheLaunch)
{
    const std::string file = programFile(amb::launch::tokensFileName);
    // Declared outside the table because make() creates the object and undo() needs the same one
    // later.
    std::unique_ptr<ambtest::FolderInPlace> folder;
    // One way to make the file unreadable. undo() clears the path before the next kind is planted
    // there.
    struct Unreadable
    {
        const char* what;
        std::function<void()> make;
        std::function<void()> undo;
        const char* reason; // how the refusal's description begins
    };
    const Unreadable kinds[] = {
        {"a folder", [&] { folder = std::make_unique<ambtest::FolderInPlace>(file); },
         [&] { folder->restore(); }, ""},
        {"a terabyte", [&] { ASSERT_TRUE(ambtest::plantHugeFile(file)); },
         [&] { std::filesystem::remove(file); }, "File troppo grande: 1099511627776 byte"},
    };
    for (const Unreadable& kind : kinds) {
        SCOPED_TRACE(kind.what);
        kind.make();
        vb::Err err;
        EXPECT_EQ(amb::launch::readTokens(install(), err).current,
                  amb::launch::defaultTokens().current);
        ASSERT_TRUE(err);
        EXPECT_EQ(err.file(), file);
        // rfind() from 0 accepts the reason only at the start of the description, leaving the rest
        // of the wording open.
        EXPECT_EQ(err.description().rfind(kind.reason, 0), 0u) << err.description();
        struct Case
        {
            std::string args;
            bool opened;
        };
        const Case cases[] = {{amb::launch::defaultTokens().current + "0000", true},
                              {"QWERTY0000", false}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.args);
            // A new host for each case keeps the box of one launch out of the message count of the
            // next.
            ambtest::HeadlessHost host;
            // No answer is queued by its text here; the box is acknowledged as it comes and its
            // content is checked afterwards.
            host.setAutoAcknowledge(true);
            forms::Application app(host);
            ModuleWindow w(app, install(), c.args);
            app.start();
            w.show();
            EXPECT_EQ(w.opened, c.opened);
            EXPECT_EQ(app.quitting(), !c.opened);
            if (c.opened)
                EXPECT_TRUE(host.messages().empty());
            else
                EXPECT_TRUE(ambtest::saidOnceNaming(host, file));
        }
        kind.undo();
    }
}

// A pipe in the tokens file's place, which anyone who can write the shared folder could put
// there: a module reads it without waiting, takes the built-in tokens, and a launch line they do
// not match ends it naming the file.
TEST_F(LaunchTest, APipeAsTheTokensFileStopsNoModuleAndIsNamed)
{
    const std::string file = programFile(amb::launch::tokensFileName);
    ambtest::PlantedPipe pipe(file, 5);
    vb::Err err;
    EXPECT_EQ(amb::launch::readTokens(install(), err).current,
              amb::launch::defaultTokens().current);
    // The pipe counts as an access failure, not as a missing file, so readTokens() leaves the
    // error for its caller.
    EXPECT_EQ(err.code(), vb::ErrorCode::PathFileAccess);
    EXPECT_EQ(err.file(), file);
    // The window below reads the file again with an error object of its own, inside checkLaunch().
    err.dismiss("looked at by the test");
    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);
    forms::Application app(host);
    ModuleWindow w(app, install(), "QWERTY0000");
    app.start();
    w.show();
    EXPECT_FALSE(w.opened);
    EXPECT_TRUE(app.quitting());
    EXPECT_TRUE(ambtest::saidOnceNaming(host, file));
    // Asked after both reads, the direct one and the window's, so that the answer covers the two.
    EXPECT_FALSE(pipe.waitedOn());
}

} // namespace
