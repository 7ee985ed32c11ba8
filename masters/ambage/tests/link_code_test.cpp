/*
 * Checks how an agent's code is matched to a link code kept as text. Three ways of asking must
 * agree: linkedTo on the text, linkedTo on the number linkNumber takes from it, and the lookup of
 * InvoicesByAgent. One table of cases drives all three, and a second test fixes the order of the
 * positions the lookup returns.
 */
#include "masters/ambage/agent_analysis.h"
#include "masters/ambage/agent_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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
    // The number is read from the front: "7,5" stops at the comma and gives 7, while "7.5" keeps
    // its fraction and equals no whole code. Blanks inside are skipped, so "1 2" is 12. A number
    // of 0 links to nothing, not even to code 0.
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
        // The invoices an agent finds by its link number are those linkedTo it.
        std::vector<PeriodInvoice> invoices(1);
        invoices[0].agentCode = c.agentCode;
        EXPECT_EQ(!InvoicesByAgent(invoices).of(linkNumber(code)).empty(), c.linked)
            << '"' << code << "\" " << c.agentCode;
    }
}

TEST(LinkCode, AnAgentsInvoicesComeInTheirOrderWithoutTheOthers)
{
    std::vector<PeriodInvoice> invoices(5);
    const int16_t codes[] = {7, 3, 0, 7, 3};
    for (size_t k = 0; k < invoices.size(); ++k)
        invoices[k].agentCode = codes[k];
    const InvoicesByAgent byAgent(invoices);
    EXPECT_EQ(byAgent.of(7), (std::vector<size_t>{0, 3}));
    EXPECT_EQ(byAgent.of(3), (std::vector<size_t>{1, 4}));
    EXPECT_TRUE(byAgent.of(0).empty()) << "no agent code links to no agent";
    EXPECT_TRUE(byAgent.of(1e9).empty());
}

} // namespace
} // namespace ambage
