#pragma once
// The row of a grid that shows a text, for tests that pick a document in a program's list:
//
//     const int r = ambtest::rowOf(list.elenco, 0, "42");   // 0 when no row shows it

#include "platform/forms/flex_grid.h"
#include "platform/vb/strings.h"

#include <string>

namespace ambtest {

// The first row below the headings whose column `col` shows `text` (spaces around it left
// out); 0 when none does.
inline int rowOf(forms::FlexGrid& grid, int col, const std::string& text)
{
    for (int r = 1; r < grid.rows(); ++r)
        if (vb::trim(grid.textMatrix(r, col)) == text)
            return r;
    return 0;
}

} // namespace ambtest
