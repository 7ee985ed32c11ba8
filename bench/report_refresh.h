#pragma once
// The refresh of a document report window (its button 4) timed again and again: after the
// run the window must list more than `least` rows, or the benchmark says `missing`; the
// counter "rows" is the rows it lists, less the heading.
//
//     bench::refreshes(state, program->schedeArticoli(), orders * lines, "the cards ...");

#include <benchmark/benchmark.h>

namespace bench {

template <class W> void refreshes(benchmark::State& state, W& w, long least, const char* missing)
{
    for (auto _ : state)
        w.bottone[4].click();
    if (w.righe() <= least)
        state.SkipWithError(missing);
    state.counters["rows"] = w.righe() - 1;
}

} // namespace bench
