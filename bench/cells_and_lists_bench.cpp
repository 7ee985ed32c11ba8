// The pieces of the long lists that run once per row, each beside a floor written for it:
// - amount cells by the two-decimal amount mask, and the amount text of the lists (in euro and
//   in lire, empty for 0), against the same texts built by hand from printf's digits (the
//   floor checks that it writes the very same texts), at three sizes;
// - a sorted list filled with reorder keys in scattered order (dates repeat, so equal
//   keys meet), against copying them into a vector, their texts put in capitals (a .. z) into
//   one buffer, and the copies put once in the order of a stable radix sort of those bytes
//   (the floor checks that its order is the list's: the list's order without regard to case).
// Each repetition times ours and the floor one after the other; the counters are the medians
// in milliseconds and their ratio.

#include "bench/ours_and_floor.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/byte_order.h"
#include "platform/vb/format.h"
#include "platform/vb/installation.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* amountMask = "###,###,###,##0.#0";

// Amounts with cents up to 99.999,99, every other one negative, one in about a thousand 0;
// in lire whole amounts of the same digits.
std::vector<double> amounts(long count, bool cents = true)
{
    std::vector<double> v;
    for (long n = 0; n < count; ++n)
        v.push_back((n % 2 ? -1 : 1) *
                    (static_cast<double>((n * 7919L) % 10000000) / (cents ? 100 : 1)));
    return v;
}

void AmountCellsByMask(benchmark::State& state)
{
    const std::vector<double> values = amounts(state.range(0));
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
    bench::oursAgainstFloor(state, byMask, byHand, state.range(0));
    state.counters["cells"] = static_cast<double>(state.range(0));
}
BENCHMARK(AmountCellsByMask)->Apply(bench::atThreeSizes)->Iterations(15);

// The amount text of every list and print, in euro (range 1 = 1) or lire (0).
void AmountText(benchmark::State& state)
{
    const bool euro = state.range(1) == 1;
    const std::vector<double> values = amounts(state.range(0), euro);
    const vb::Installation install("/nonexistent");
    amb::printing::Settings settings(install, 0);
    settings.config[1] = euro ? "1" : "0";
    std::vector<std::string> ours(values.size()), floor(values.size());
    auto formimporto = [&] {
        for (size_t i = 0; i < values.size(); ++i)
            ours[i] = amb::printing::formimporto(settings, values[i]);
    };
    auto byHand = [&] {
        for (size_t i = 0; i < values.size(); ++i)
            floor[i] =
                values[i] == 0 ? std::string() : bench::amountByHand(values[i], euro ? 2 : 0);
    };
    formimporto();
    byHand();
    if (ours != floor) {
        state.SkipWithError("the floor does not write the amount texts");
        return;
    }
    bench::oursAgainstFloor(state, formimporto, byHand, state.range(0));
    state.counters["cells"] = static_cast<double>(state.range(0));
}
BENCHMARK(AmountText)
    ->ArgsProduct({{3000, 10000, 30000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

// Reorder keys: a date of 2024 (about 80 invoices a day) then the record number, scattered.
std::vector<std::string> reorderKeys(long count)
{
    std::vector<std::string> keys;
    for (long n = 1; n <= count; ++n) {
        const long scattered = 1 + (n * 7919) % count;
        char key[32];
        std::snprintf(key, sizeof key, "2024%02ld%02ld", 1 + (scattered / 2600) % 12,
                      1 + (scattered / 90) % 28);
        keys.push_back(key + std::string(n % 3 ? "" : "a") + std::to_string(1000000 + n % 977));
    }
    return keys;
}

void SortedListFill(benchmark::State& state)
{
    const std::vector<std::string> keys = reorderKeys(state.range(0));
    ambtest::HeadlessHost host;
    forms::Application app(host);
    forms::Form form(app, "ambfte", {0, 0, 15000, 9000});
    forms::ListBox list(form, "List1");
    list.setSorted(true);
    std::vector<std::string> floor, copies;
    std::string folds;
    std::vector<size_t> foldAt(keys.size() + 1);
    std::vector<uint32_t> order(keys.size());
    auto fillList = [&] {
        list.clear();
        for (const std::string& k : keys)
            list.addItem(k);
        benchmark::DoNotOptimize(list.list(0));
    };
    auto sortOnce = [&] {
        copies.assign(keys.begin(), keys.end());
        folds.clear();
        for (size_t i = 0; i < copies.size(); ++i) {
            foldAt[i] = folds.size();
            folds.append(copies[i]);
            for (size_t k = foldAt[i]; k < folds.size(); ++k)
                if (folds[k] >= 'a' && folds[k] <= 'z')
                    folds[k] = static_cast<char>(folds[k] - 'a' + 'A');
            order[i] = static_cast<uint32_t>(i);
        }
        foldAt[copies.size()] = folds.size();
        vb::orderByBytes(order.begin(), order.end(), [&](uint32_t i) {
            return std::string_view(folds).substr(foldAt[i], foldAt[i + 1] - foldAt[i]);
        });
        floor.resize(copies.size());
        for (size_t i = 0; i < copies.size(); ++i)
            floor[i] = std::move(copies[order[i]]);
        benchmark::DoNotOptimize(floor.front());
    };
    fillList();
    sortOnce();
    if (list.items() != floor) {
        state.SkipWithError("the floor's order is not the list's");
        return;
    }
    bench::oursAgainstFloor(state, fillList, sortOnce, state.range(0));
    state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(SortedListFill)->Apply(bench::atThreeSizes)->Iterations(9);

} // namespace
