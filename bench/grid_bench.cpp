// The flexible grid at the size of the longest lists: 32,000 rows of six columns filled,
// striped cell by cell and sorted, as the pick lists do on every activation; the sort a person
// waits on after a column's button, over 3,000, 10,000 and 30,000 rows, beside a floor that
// sorts the same cells by hand (its cells checked equal to the grid's).

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/ours_and_floor.h"
#include "bench/row_order_floor.h"

#include <benchmark/benchmark.h>

#include "platform/forms/application.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/byte_order.h"

namespace {

struct GridFixture
{
    ambtest::HeadlessHost host;
    forms::Application app{host};
    forms::Form form{app, "ambsel", {0, 0, 14910, 8520}};
    forms::FlexGrid elenco{form, "elenco", {240, 420, 14475, 6135}};
    explicit GridFixture(int rows = forms::FlexGrid::maxRows) : rows_(rows)
    {
        app.start();
        form.show();
        elenco.setCols(6);
    }
    int rows_;
    void fill()
    {
        elenco.setVisible(false);
        elenco.setRows(1);
        elenco.setRows(rows_);
        for (int r = 1; r < rows_; ++r) {
            elenco.setTextMatrix(r, 5, std::to_string(r));
            elenco.setTextMatrix(r, 0,
                                 "CLIENTE DI PROVA NUMERO " + std::to_string(r * 7919 % 32000));
            elenco.setTextMatrix(r, 4, std::to_string(10000000000LL + r * 31));
        }
        elenco.setVisible(true);
    }
};

void fillGrid(benchmark::State& state)
{
    GridFixture f;
    for (auto _ : state)
        f.fill();
}
BENCHMARK(fillGrid)->Unit(benchmark::kMillisecond);

void stripeGrid(benchmark::State& state)
{
    GridFixture f;
    f.fill();
    for (auto _ : state) {
        for (int r = 1; r < f.elenco.rows(); ++r) {
            f.elenco.setRow(r);
            for (int c = 0; c < f.elenco.cols(); ++c) {
                f.elenco.setCol(c);
                forms::Color want = r % 2 == 0 ? 0xF0F0F0 : 0xFFFFFF;
                if (f.elenco.cellBackColor() != want)
                    f.elenco.setCellBackColor(want);
            }
        }
    }
}
BENCHMARK(stripeGrid)->Unit(benchmark::kMillisecond);

void sortGrid(benchmark::State& state)
{
    GridFixture f;
    f.fill();
    int col = 0;
    for (auto _ : state) {
        f.elenco.setRow(1);
        f.elenco.setCol(col);
        f.elenco.sort(forms::SortMode::GenericAscending);
        col = col == 0 ? 4 : 0;
    }
}
BENCHMARK(sortGrid)->Unit(benchmark::kMillisecond);

// The sort's floor: the cells as the fill leaves them, each row six texts; of the sorted
// column each cell read once as a number when the whole of it is one, else put in capitals
// (a .. z) into one buffer; the row order by stable radix sorts of those keys (numbers by value
// before texts, texts by their folded bytes then by their bytes), the rows moved whole into
// cells kept from the previous sort.
class SortFloor
{
public:
    explicit SortFloor(const forms::FlexGrid& grid)
    {
        for (int r = 1; r < grid.rows(); ++r)
            for (int c = 0; c < static_cast<int>(columns); ++c)
                filled_.push_back(grid.textMatrix(r, c));
        moved_.resize(filled_.size());
    }
    void reset() { cells_ = filled_; }
    void sort(int col)
    {
        size_t i = 0;
        const auto moveRow = [&](size_t from) {
            for (size_t c = 0; c < columns; ++c)
                moved_[i * columns + c] = std::move(cells_[from * columns + c]);
            ++i;
        };
        order_.inOrder(cells_, columns, static_cast<size_t>(col), moveRow);
        cells_.swap(moved_);
        benchmark::DoNotOptimize(cells_.data());
    }
    const std::vector<std::string>& cells() const { return cells_; }
    static constexpr size_t columns = 6;

private:
    std::vector<std::string> filled_;
    std::vector<std::string> cells_, moved_;
    bench::RowOrderByHand order_;
};

// The sort on one column (0: the names, 4: the numbers) of `rows` filled rows.
void sortAgainstFloor(benchmark::State& state, int col)
{
    const int rows = static_cast<int>(state.range(0));
    GridFixture f(rows + 1);
    f.fill();
    SortFloor floor(f.elenco);
    auto ours = [&] {
        f.elenco.setRow(1);
        f.elenco.setCol(col);
        f.elenco.sort(forms::SortMode::GenericAscending);
    };
    ours();
    floor.reset();
    floor.sort(col);
    if (!bench::gridShows(f.elenco, floor.cells(), static_cast<int>(SortFloor::columns)) ||
        f.elenco.textMatrix(rows, 5).empty()) {
        state.SkipWithError("the floor's sorted cells are not the grid's");
        return;
    }
    bench::preparedAgainstFloor(
        state, [&] { f.fill(); }, ours, [&] { floor.reset(); }, [&] { floor.sort(col); }, rows);
    state.counters["rows"] = rows;
}

void GridSortByName(benchmark::State& state)
{
    sortAgainstFloor(state, 0);
}
BENCHMARK(GridSortByName)->Apply(bench::atThreeSizes)->Iterations(5);

void GridSortByNumber(benchmark::State& state)
{
    sortAgainstFloor(state, 4);
}
BENCHMARK(GridSortByNumber)->Apply(bench::atThreeSizes)->Iterations(5);

} // namespace
