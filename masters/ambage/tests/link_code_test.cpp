#include "masters/ambage/agent_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace ambage {
namespace {

TEST(LinkCode, TheLinkNumberTakenOnceLinksTheSameCustomersAsTheCode)
{
    struct Case
    {
        const char* linkCode;
        int16_t agentCode;
        bool linked;
    };
    const Case cases[] = {
        {"7", 7, true},    {"07", 7, true},    {" 7", 7, true},  {"7 ", 7, true},
        {"7a", 7, true},   {"7.0", 7, true},   {"7,5", 7, true}, {"7.5", 7, false},
        {"8", 7, false},   {"", 7, false},     {"", 0, false},   {"0", 0, false},
        {"abc", 0, false}, {"abc", 7, false},  {"-3", -3, true}, {"32767", 32767, true},
        {"1 2", 12, true}, {"&H10", 16, true}, {"x7", 7, false}, {"70", 7, false},
    };
    for (const Case& c : cases) {
        const std::string code = c.linkCode;
        EXPECT_EQ(linkedTo(c.agentCode, code), c.linked) << '"' << code << "\" " << c.agentCode;
        EXPECT_EQ(linkedTo(c.agentCode, linkNumber(code)), c.linked)
            << '"' << code << "\" " << c.agentCode;
    }
}

} // namespace
} // namespace ambage
