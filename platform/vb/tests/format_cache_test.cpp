#include "platform/vb/format.h"
#include "platform/vb/format_private.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

namespace vb {
namespace {

// The masks the programs format with, and masks that reach every rule of the parser: sections,
// quoted text, escapes, scaling commas, percent, repeated points, multi-byte literals.
const char* const kMasks[] = {
    "###,###,###,###",
    "###,###,###,##0.#0",
    "###,###,###,##0.##0",
    "###,###,###,##0.###0",
    "###,###,###,##0.####0",
    "###,###,##0.###",
    "###,###,##0",
    "#,###.##",
    "00",
    "0000",
    "00000",
    "0.00",
    "#.##",
    ".00",
    "0.##",
    "########0.#0",
    "##,###,###",
    "0%",
    "0.0%",
    "#,##0,",
    "#,##0,,.0",
    "0.0.0",
    "0.00,0",
    "#,##0.00;(#,##0.00)",
    "#,##0.00;;\"zero\"",
    "0;-0;\"nulla\"",
    "0;;",
    ";0",
    "0;\\",
    "\\",
    "\"€ \"#,##0.00",
    "€ #,##0.00",
    "\\#0\\%",
    "\"unclosed 0",
    "abc",
    "###",
};

std::vector<double> values()
{
    std::vector<double> v = {
        0,     -0.0,          0.5,     -0.5,  0.004,    -0.004,   0.005,   -0.005,  1,       -1,
        1.005, 2.675,         12.0004, 999.5, 999.9999, 1234.5,   -1234.5, 1234567, -1e-300, 1e15,
        -1e15, 123456789.125, 1e18,    7,     12345,    0.123456, 99.995,  -99.995, 1e-5,    5e-7};
    std::mt19937_64 rng(20261228);
    std::uniform_real_distribution<double> amounts(-1e7, 1e7);
    std::uniform_int_distribution<long> cents(-100000000, 100000000);
    for (int i = 0; i < 200; ++i) {
        v.push_back(amounts(rng));
        v.push_back(static_cast<double>(cents(rng)) / 100);
    }
    return v;
}

TEST(FormatCache, CachedMasksGiveTheTextOfAFreshParse)
{
    const std::vector<double> vs = values();
    const NumberSeparators italian{};
    const NumberSeparators english{',', '.'};
    // Each mask is rebuilt in the same buffer, so a cache that keyed on where the text lies
    // rather than on the text would hand one mask's layout to the next.
    std::string mask;
    for (int round = 0; round < 2; ++round) {
        for (double value : vs) {
            for (const char* m : kMasks) {
                mask = m;
                for (const NumberSeparators& sep : {italian, english}) {
                    const std::string fresh = detail::formatUncached(value, mask, sep);
                    ASSERT_EQ(format(value, mask, sep), fresh)
                        << "mask \"" << m << "\" value " << value;
                }
            }
        }
    }
}

TEST(FormatCache, MoreMasksThanTheCacheKeepsStillFormatTheSame)
{
    // Many distinct masks push earlier ones out; each must still format as parsed afresh.
    std::vector<std::string> masks;
    for (int places = 0; places < 400; ++places)
        masks.push_back("#,##0." + std::string(static_cast<size_t>(places % 9), '0') + "\"" +
                        std::to_string(places) + "\"");
    for (int round = 0; round < 3; ++round)
        for (const std::string& m : masks)
            for (double value : {0.0, 1234.5678, -98765.4321})
                ASSERT_EQ(format(value, m), detail::formatUncached(value, m)) << m;
}

TEST(FormatCache, ThreadsFormatWithTheirOwnMasksAlike)
{
    const std::vector<double> vs = values();
    std::vector<std::string> results[2];
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&, t] {
            for (double value : vs)
                for (const char* m : kMasks)
                    results[t].push_back(format(value, m));
        });
    for (std::thread& th : threads)
        th.join();
    std::vector<std::string> expected;
    for (double value : vs)
        for (const char* m : kMasks)
            expected.push_back(detail::formatUncached(value, m));
    EXPECT_EQ(results[0], expected);
    EXPECT_EQ(results[1], expected);
}

} // namespace
} // namespace vb
