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
        const size_t rows = cells_.size() / columns;
        numbers_.clear();
        texts_.clear();
        folds_.clear();
        foldAt_.assign(rows + 1, 0);
        for (size_t r = 0; r < rows; ++r) {
            const std::string& cell = cells_[r * columns + static_cast<size_t>(col)];
            uint64_t bits = 0;
            if (numberBits(cell, bits)) {
                numbers_.push_back({bits, static_cast<uint32_t>(r)});
            } else {
                texts_.push_back(static_cast<uint32_t>(r));
                foldAt_[r] = folds_.size();
                folds_.append(cell);
                for (size_t k = foldAt_[r]; k < folds_.size(); ++k)
                    if (folds_[k] >= 'a' && folds_[k] <= 'z')
                        folds_[k] = static_cast<char>(folds_[k] - 'a' + 'A');
            }
            foldAt_[r + 1] = folds_.size();
        }
        byBits(numbers_, spare_);
        const auto folded = [&](uint32_t r) {
            return std::string_view(folds_).substr(foldAt_[r], foldAt_[r + 1] - foldAt_[r]);
        };
        const auto raw = [&](uint32_t r) {
            return std::string_view(cells_[r * columns + static_cast<size_t>(col)]);
        };
        vb::orderByBytes(texts_.begin(), texts_.end(), folded);
        for (auto run = texts_.begin(); run != texts_.end();) {
            auto end = run + 1;
            while (end != texts_.end() && folded(*end) == folded(*run))
                ++end;
            if (end - run > 1)
                vb::orderByBytes(run, end, raw);
            run = end;
        }
        size_t i = 0;
        const auto moveRow = [&](size_t from) {
            for (size_t c = 0; c < columns; ++c)
                moved_[i * columns + c] = std::move(cells_[from * columns + c]);
            ++i;
        };
        for (const Number& n : numbers_)
            moveRow(n.row);
        for (uint32_t r : texts_)
            moveRow(r);
        cells_.swap(moved_);
        benchmark::DoNotOptimize(cells_.data());
    }
    const std::vector<std::string>& cells() const { return cells_; }
    static constexpr size_t columns = 6;

private:
    struct Number
    {
        uint64_t bits;
        uint32_t row;
    };
    // Whether the cell (blanks around allowed) reads whole as a number, and its value's bits in
    // an order that is the order of the values.
    static bool numberBits(const std::string& cell, uint64_t& bits)
    {
        std::string_view v(cell);
        while (!v.empty() && v.front() == ' ')
            v.remove_prefix(1);
        while (!v.empty() && v.back() == ' ')
            v.remove_suffix(1);
        double number = 0;
        if (v.empty())
            return false;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), number);
        if (ec != std::errc() || end != v.data() + v.size())
            return false;
        if (number == 0)
            number = 0;
        std::memcpy(&bits, &number, sizeof bits);
        bits = (bits >> 63) != 0 ? ~bits : bits | (uint64_t{1} << 63);
        return true;
    }
    // A stable least-digit-first radix sort on the bits, a byte a pass, passes over a byte
    // that all share skipped.
    static void byBits(std::vector<Number>& v, std::vector<Number>& spare)
    {
        spare.resize(v.size());
        for (int shift = 0; shift < 64 && !v.empty(); shift += 8) {
            size_t counts[256] = {};
            for (const Number& n : v)
                ++counts[(n.bits >> shift) & 0xff];
            if (counts[(v.front().bits >> shift) & 0xff] == v.size())
                continue;
            size_t at = 0;
            for (size_t& c : counts)
                at += std::exchange(c, at);
            for (const Number& n : v)
                spare[counts[(n.bits >> shift) & 0xff]++] = n;
            v.swap(spare);
        }
    }
    std::vector<std::string> filled_;
    std::vector<std::string> cells_, moved_;
    std::vector<Number> numbers_, spare_;
    std::vector<uint32_t> texts_;
    std::string folds_;
    std::vector<size_t> foldAt_;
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
