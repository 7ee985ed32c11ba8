// The pieces of the long lists that run once per row, each beside a floor written for it:
// - 30,000 amount cells by the two-decimal amount mask, against the same texts built by hand
//   from printf's digits (the floor checks that it writes the very same texts);
// - a sorted list filled with 30,000 reorder keys in scattered order (dates repeat, so equal
//   keys meet), against appending them to a vector and sorting it once by the same
//   comparison the list uses (the floor checks that its order is the list's).
// Each repetition times ours and the floor one after the other; the counters are the medians
// in milliseconds and their ratio.

#include "bench/ours_and_floor.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/text_util_private.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/format.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int rowCount = 30000;
constexpr const char* amountMask = "###,###,###,##0.#0";

std::vector<double> amounts()
{
    std::vector<double> v;
    for (int n = 0; n < rowCount; ++n)
        v.push_back((n % 2 ? -1 : 1) * (static_cast<double>((n * 7919L) % 10000000) / 100));
    return v;
}

void AmountCellsByMask(benchmark::State& state)
{
    const std::vector<double> values = amounts();
    std::vector<std::string> ours(values.size()), floor(values.size());
    auto byMask = [&] {
        for (size_t i = 0; i < values.size(); ++i)
            ours[i] = vb::format(values[i], amountMask);
    };
    auto byHand = [&] {
        for (size_t i = 0; i < values.size(); ++i)
            floor[i] = bench::amountByHand(values[i]);
    };
    byMask();
    byHand();
    if (ours != floor) {
        state.SkipWithError("the floor does not write the mask's texts");
        return;
    }
    bench::oursAgainstFloor(state, byMask, byHand);
    state.counters["cells"] = rowCount;
}
BENCHMARK(AmountCellsByMask)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// Reorder keys: a date of 2024 (about 80 invoices a day) then the record number, scattered.
std::vector<std::string> reorderKeys()
{
    std::vector<std::string> keys;
    for (long n = 1; n <= rowCount; ++n) {
        const long scattered = 1 + (n * 7919) % rowCount;
        char key[32];
        std::snprintf(key, sizeof key, "2024%02ld%02ld", 1 + (scattered / 2600) % 12,
                      1 + (scattered / 90) % 28);
        keys.push_back(key + std::string(n % 3 ? "" : "a") + std::to_string(1000000 + n % 977));
    }
    return keys;
}

void SortedListFill(benchmark::State& state)
{
    const std::vector<std::string> keys = reorderKeys();
    ambtest::HeadlessHost host;
    forms::Application app(host);
    forms::Form form(app, "ambfte", {0, 0, 15000, 9000});
    forms::ListBox list(form, "List1");
    list.setSorted(true);
    std::vector<std::string> floor;
    auto fillList = [&] {
        list.clear();
        for (const std::string& k : keys)
            list.addItem(k);
        benchmark::DoNotOptimize(list.list(0));
    };
    auto sortOnce = [&] {
        floor.assign(keys.begin(), keys.end());
        std::stable_sort(floor.begin(), floor.end(),
                         [](const std::string& a, const std::string& b) {
                             return forms::detail::compareNoCase(a, b) < 0;
                         });
        benchmark::DoNotOptimize(floor.front());
    };
    fillList();
    sortOnce();
    if (list.items() != floor) {
        state.SkipWithError("the floor's order is not the list's");
        return;
    }
    bench::oursAgainstFloor(state, fillList, sortOnce);
    state.counters["items"] = rowCount;
}
BENCHMARK(SortedListFill)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

} // namespace
