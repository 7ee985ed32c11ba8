#pragma once
// Amounts with cents for the tests of comparisons at the cent: random amounts from 0,01 to
// 9.999,99 and their total counted in whole cents. Summed one by one as Doubles, as a program
// sums them, they seldom give exactly the total.
//
//     const ambtest::CentAmounts a = ambtest::randomCentAmounts(100);
//     for (double v : a.amounts) ...          // debits, receipts, invoices
//     ... one credit, payment or collection of a.total ...
//     EXPECT_EQ(ambtest::inCents(row.importo), 5330);   // an amount compared at the cent

#include <cmath>
#include <random>
#include <vector>

namespace ambtest {

struct CentAmounts
{
    std::vector<double> amounts;
    double total = 0;
};

inline CentAmounts randomCentAmounts(int count, unsigned seed = 93)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> cents(1, 999999);
    CentAmounts out;
    long long total = 0;
    for (int i = 0; i < count; ++i) {
        const int c = cents(random);
        total += c;
        out.amounts.push_back(c / 100.0);
    }
    out.total = static_cast<double>(total) / 100;
    return out;
}

// An amount in whole cents, rounded to the nearest: amounts are compared at the cent, never as
// binary numbers.
inline long long inCents(double amount)
{
    return std::llround(amount * 100);
}

} // namespace ambtest
