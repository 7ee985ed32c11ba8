/*
 * Checks how tests find the outside programs they need, and what happens when one is missing: a
 * failure where AMB_REQUIRE_TOOLS asks for the tools, otherwise the check is quietly left out. The
 * variable is set for each case and put back after it.
 */
#include "platform/testing/outside_tools.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Sets AMB_REQUIRE_TOOLS (or removes it) for the life of the object.
class RequireTools
{
public:
    // A null value removes the variable. The old one is copied before the change, since the
    // pointer from getenv may not outlive it.
    explicit RequireTools(const char* value)
    {
        if (const char* old = std::getenv("AMB_REQUIRE_TOOLS"))
            saved = old;
        if (value)
            ::setenv("AMB_REQUIRE_TOOLS", value, 1);
        else
            ::unsetenv("AMB_REQUIRE_TOOLS");
    }
    ~RequireTools()
    {
        if (saved)
            ::setenv("AMB_REQUIRE_TOOLS", saved->c_str(), 1);
        else
            ::unsetenv("AMB_REQUIRE_TOOLS");
    }

private:
    // Empty when the variable was not set at all, which is not the same as set to an empty text.
    std::optional<std::string> saved;
};

constexpr const char* kMissing = "amb-no-such-tool-here";

// A function of its own because EXPECT_FATAL_FAILURE runs its statement where the test's local
// variables cannot be reached.
void needMissingTool()
{
    AMB_NEED_TOOLS("sh", kMissing);
}

TEST(OutsideTools, RequiredOnlyWhenTheVariableSaysSo)
{
    const struct
    {
        const char* value;
        bool required;
    } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
    for (const auto& c : cases) {
        RequireTools env(c.value);
        EXPECT_EQ(ambtest::toolsRequired(), c.required) << (c.value ? c.value : "(unset)");
    }
}

TEST(OutsideTools, FindsExecutablesOnThePathOrAtAPath)
{
    EXPECT_TRUE(ambtest::toolFound("sh"));
    EXPECT_TRUE(ambtest::toolFound("/bin/sh"));
    EXPECT_FALSE(ambtest::toolFound(kMissing));
    EXPECT_FALSE(ambtest::toolFound(""));
    EXPECT_FALSE(ambtest::toolFound("/bin")); // a folder is no program

    // A file that is there but cannot be run is not a tool.
    const auto file = std::filesystem::temp_directory_path() / "amb_outside_tools_plain";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // its permissions change.
    std::ofstream(file) << "#!/bin/sh\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    EXPECT_FALSE(ambtest::toolFound(file.string()));
    std::filesystem::remove(file);
}

TEST(OutsideTools, NamesOnlyWhatIsMissingInOrder)
{
    EXPECT_EQ(ambtest::missingTools({"sh"}), "");
    EXPECT_EQ(ambtest::missingTools({kMissing, "sh", "amb-second-missing"}),
              std::string(kMissing) + ", amb-second-missing");
    // The answer is the package to install, or nothing when the file is there.
    EXPECT_EQ(ambtest::missingFile("/", "pkg"), "");
    EXPECT_EQ(ambtest::missingFile("/amb/no/such/file", "fonts-pkg"), "fonts-pkg");
    EXPECT_EQ(ambtest::missingPythonModule("amb_no_such_module", "python3-amb"), "python3-amb");
}

TEST(OutsideTools, MissingToolFailsWhenRequired)
{
    RequireTools env("1");
    EXPECT_FATAL_FAILURE(needMissingTool(), kMissing);
    // The inner check passes, since useTool returns false. The one failure caught is the one
    // useTool itself records.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(ambtest::useTool(kMissing)), kMissing);
}

TEST(OutsideTools, OptionalCheckIsLeftOutQuietlyWhenNotRequired)
{
    RequireTools env(nullptr);
    EXPECT_FALSE(ambtest::useTool(kMissing));
    EXPECT_TRUE(ambtest::useTool("sh"));
}

} // namespace
