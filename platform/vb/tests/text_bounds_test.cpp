#include "platform/vb/text_bounds.h"

#include <gtest/gtest.h>

#include <string>

namespace vb {
namespace {

// A text between two bounds as std::string compares them: eight-byte texts and bounds in one
// step, bytes above 127 after the others, a text shorter or longer than eight, or bounds that
// are not eight long, as the texts compare.
TEST(TextBounds, HoldsWhatTheTextsCompareBetween)
{
    const struct
    {
        std::string from, to, text;
        bool holds;
    } cases[] = {
        {"20240101", "20241231", "20240615", true},
        {"20240101", "20241231", "20240101", true},
        {"20240101", "20241231", "20241231", true},
        {"20240101", "20241231", "20231231", false},
        {"20240101", "20241231", "20250101", false},
        {"20240101", "20241231", "2024\xE9" "101", false},
        {"20240101", "2024\xE9" "999", "2024\xE9" "101", true},
        {"20240101", "20241231", "2024", false},
        {"20240101", "20241231", "202406", true},
        {"20240101", "20241231", "202412319", false},
        {"20240101", "20241231", "", false},
        {"        ", "20241231", "        ", true},
        {"2024", "2025", "20240615", true},
        {"2024", "2025", "20250615", false},
        {"", "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from + " .. " + c.to + ": " + c.text);
        EXPECT_EQ(TextBounds(c.from, c.to).holds(c.text), c.holds);
        EXPECT_EQ(c.holds, !(c.text < c.from) && !(c.text > c.to));
    }
}

} // namespace
} // namespace vb
