#include "platform/testing/outside_tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RunCommand, GivesEachLineWithoutItsEndAndTheExitStatus)
{
    // CR LF and LF ends, a line longer than one read, a last line without an end.
    const std::string longLine(1500, 'x');
    const auto out = ambtest::runCommand("printf 'uno\\r\\ndue\\n" + longLine + "\\ntre'; exit 3");
    EXPECT_EQ(out.lines, (std::vector<std::string>{"uno", "due", longLine, "tre"}));
    EXPECT_EQ(out.status, 3);
}

TEST(RunCommand, ACommandThatIsNotThereFailsWithoutLines)
{
    const auto out = ambtest::runCommand("/nonexistent/tool 2>/dev/null");
    EXPECT_TRUE(out.lines.empty());
    EXPECT_EQ(out.status, 127);
}

} // namespace
