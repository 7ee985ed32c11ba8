#pragma once
// Ours beside a floor in one run: each repetition times our path and then the floor written
// for it, one after the other, so that both see the same machine and the same caches; the
// counters are the medians in milliseconds, their ratio, and our time per record.
//
//     oursAgainstFloor(state, [&] { window.fill(); }, [&] { floorFill(); }, records);
//
// And the texts a floor writes by hand, to check that it builds the cells ours shows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

inline double millisecondsOf(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Runs ours and the floor once per repetition; ours is the benchmark's time. With `records`
// given, our time per record (in microseconds) is a counter too.
inline void oursAgainstFloor(benchmark::State& state, const std::function<void()>& ours,
                             const std::function<void()>& floor, long records = 0)
{
    std::vector<double> oursMs, floorMs;
    for (auto _ : state) {
        oursMs.push_back(millisecondsOf(ours));
        floorMs.push_back(millisecondsOf(floor));
        state.SetIterationTime(oursMs.back() / 1000);
    }
    const double o = median(oursMs), f = median(floorMs);
    state.counters["ours_ms"] = o;
    state.counters["floor_ms"] = f;
    state.counters["ratio"] = f > 0 ? o / f : 0;
    if (records > 0)
        state.counters["ours_us_per_record"] = o * 1000 / static_cast<double>(records);
}

// An amount as the amount masks write it: `decimals` (0 or 2) from printf's digits, points
// every three whole digits, a comma before the decimals.
inline std::string amountByHand(double value, int decimals = 2)
{
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*f", decimals, value < 0 ? -value : value);
    const std::string text = digits;
    const size_t point = decimals > 0 ? text.find('.') : text.size();
    std::string out;
    if (value < 0 && text.find_first_not_of("0.") != std::string::npos)
        out.push_back('-');
    for (size_t i = 0; i < point; ++i) {
        if (i > 0 && (point - i) % 3 == 0)
            out.push_back('.');
        out.push_back(text[i]);
    }
    if (decimals > 0) {
        out.push_back(',');
        out.append(text, point + 1, static_cast<size_t>(decimals));
    }
    return out;
}

// A stored yyyymmdd date as a list shows it, dd/mm/yyyy.
inline std::string shownDateByHand(std::string_view ymd)
{
    auto piece = [&](size_t at, size_t n) { return at < ymd.size() ? ymd.substr(at, n) : ""; };
    std::string out;
    out.reserve(10);
    out.append(piece(6, 2)).push_back('/');
    out.append(piece(4, 2)).push_back('/');
    out.append(piece(0, 4));
    return out;
}

} // namespace bench
