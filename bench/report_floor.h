#pragma once
// A report window's fill beside a floor that builds its cells: listAgainstFloor with the check
// that the grid lists exactly the floor's rows below its heading, `columns` cells to a row.

#include "bench/ours_and_floor.h"

#include <functional>
#include <string>
#include <vector>

namespace bench {

template <class Window>
void reportAgainstFloor(benchmark::State& state, Window& w, const std::function<void()>& floor,
                        const std::vector<std::string>& cells, int columns, long records,
                        const char* what)
{
    listAgainstFloor(
        state, [&] { w.bottone[4].click(); }, floor,
        [&] {
            return w.righe() - 1 ==
                       static_cast<long>(cells.size() / static_cast<size_t>(columns)) &&
                   gridShows(w.elenco, cells, columns);
        },
        records, what);
    state.counters["rows"] = w.righe() - 1;
}

} // namespace bench
