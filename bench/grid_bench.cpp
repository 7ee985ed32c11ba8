// The flexible grid at the size of the longest lists: 32,000 rows of six columns filled,
// striped cell by cell and sorted, as the pick lists do on every activation.

#include <string>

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
    GridFixture()
    {
        app.start();
        form.show();
        elenco.setCols(6);
    }
    void fill()
    {
        elenco.setVisible(false);
        elenco.setRows(1);
        elenco.setRows(forms::FlexGrid::maxRows);
        for (int r = 1; r < forms::FlexGrid::maxRows; ++r) {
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

} // namespace
