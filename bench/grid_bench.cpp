// The flexible grid at the size of the longest lists: 32,000 rows of six columns filled,
// striped cell by cell and sorted, as the pick lists do on every activation; the sort a person
// waits on after a column's button, over 3,000, 10,000 and 30,000 rows, beside a floor that
// sorts the same cells by hand (its cells checked equal to the grid's).

#include <algorithm>
#include <cctype>
#include <charconv>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "bench/ours_and_floor.h"

#include <benchmark/benchmark.h>

#include "platform/forms/application.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/testing/headless_host.h"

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
// column each cell read once as a number when the whole of it is one, else folded to upper
// case; the row order by a stable sort of those keys (numbers by value before texts, texts
// folded then by their bytes), the rows moved whole.
class SortFloor
{
public:
    explicit SortFloor(const forms::FlexGrid& grid)
    {
        for (int r = 1; r < grid.rows(); ++r)
            for (int c = 0; c < static_cast<int>(columns); ++c)
                filled_.push_back(grid.textMatrix(r, c));
    }
    void reset() { cells_ = filled_; }
    void sort(int col)
    {
        const size_t rows = cells_.size() / columns;
        std::vector<Key> keys(rows);
        for (size_t r = 0; r < rows; ++r) {
            const std::string& cell = cells_[r * columns + static_cast<size_t>(col)];
            keys[r] = keyOf(cell);
        }
        std::vector<size_t> order(rows);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const Key& x = keys[a];
            const Key& y = keys[b];
            if (x.isNumber != y.isNumber)
                return x.isNumber;
            if (x.isNumber)
                return x.number < y.number;
            if (x.folded != y.folded)
                return x.folded < y.folded;
            return *x.raw < *y.raw;
        });
        std::vector<std::string> moved(cells_.size());
        for (size_t i = 0; i < rows; ++i)
            for (size_t c = 0; c < columns; ++c)
                moved[i * columns + c] = std::move(cells_[order[i] * columns + c]);
        cells_ = std::move(moved);
        benchmark::DoNotOptimize(cells_.data());
    }
    const std::vector<std::string>& cells() const { return cells_; }
    static constexpr size_t columns = 6;

private:
    struct Key
    {
        bool isNumber = false;
        double number = 0;
        std::string folded;
        const std::string* raw = nullptr;
    };
    static Key keyOf(const std::string& cell)
    {
        Key k;
        k.raw = &cell;
        std::string_view v(cell);
        while (!v.empty() && v.front() == ' ')
            v.remove_prefix(1);
        while (!v.empty() && v.back() == ' ')
            v.remove_suffix(1);
        if (!v.empty()) {
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), k.number);
            k.isNumber = ec == std::errc() && end == v.data() + v.size();
        }
        if (!k.isNumber) {
            k.folded = cell;
            for (char& ch : k.folded)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
        return k;
    }
    std::vector<std::string> filled_;
    std::vector<std::string> cells_;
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
