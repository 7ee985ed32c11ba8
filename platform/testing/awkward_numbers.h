#pragma once
// Numbers that test a number formatter where it can go wrong: halves at the cent, the mill and
// the 15th significant digit, carries through nines, powers of ten, the largest and smallest
// doubles, negative zero, infinities and NaN; then a seeded sweep of amounts with cents,
// amounts a hair either side of half a cent, and doubles of every magnitude.
//
//     for (double v : ambtest::awkwardNumbers())
//         EXPECT_EQ(shortRoute(v), generalRoute(v)) << v;

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace ambtest {

inline std::vector<double> awkwardNumbers(unsigned seed = 20261230, int sweep = 4000)
{
    std::vector<double> v = {
        0, -0.0, 0.5, 0.4999999999999999, 0.005, 0.015, 0.025, 0.045, 0.0049999, 1.005, 1.015,
        2.675, 8.345, 9.995, 99.995, 999.995, 999.5, 999.9999, 9999.999, 999999.995, 99999999.995,
        0.001, 0.0001, 1e-5, 5e-7, 1e-300, 5e-324, 1234.5, 1234567.891,
        // Exact ties at the 15th significant digit: the digits round half to even there, and
        // only then to the places of the mask.
        1000000000000005.0, 1000000000000015.0, 1234567890123.125, 1234567890123.375,
        123456789012.3125, 9007199254740993.0, 9007199254740992.0, 123456789.125, 999999999999999.0,
        999999999999999.5, 99999999999999.95, 1e15, 1e16, 1e18, 1e21, 1e22, 1e100,
        1.7976931348623157e308, 2.2250738585072014e-308, 4294967295.0, 2147483648.5,
        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (int e = -6; e <= 20; ++e) {
        const double p = std::pow(10.0, e);
        v.push_back(p);
        v.push_back(p - p / 1e12);
        v.push_back(p * 0.5);
    }
    const size_t edges = v.size();
    for (size_t i = 0; i < edges; ++i)
        v.push_back(-v[i]);

    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<long long> cents(-1'000'000'000'000LL, 1'000'000'000'000LL);
    std::uniform_int_distribution<long long> mills(-100'000'000LL, 100'000'000LL);
    std::uniform_real_distribution<double> wide(-1e9, 1e9);
    std::uniform_int_distribution<uint64_t> bits;
    for (int i = 0; i < sweep; ++i) {
        v.push_back(static_cast<double>(cents(rng)) / 100);
        const double half = static_cast<double>(mills(rng) * 10 + 5) / 1000;
        v.push_back(half);
        v.push_back(std::nextafter(half, 0.0));
        v.push_back(std::nextafter(half, half * 2));
        v.push_back(wide(rng));
        double any = 0;
        const uint64_t b = bits(rng);
        std::memcpy(&any, &b, sizeof any);
        v.push_back(any);
    }
    return v;
}

} // namespace ambtest
