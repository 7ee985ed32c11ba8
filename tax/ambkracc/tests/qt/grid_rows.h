#pragma once
// The row of a window's grid whose cell in column `col` reads `text` (trimmed), 0 when none does.

#include "platform/forms/flex_grid.h"
#include "platform/vb/strings.h"

#include <string>

namespace ambkracc::testing {

inline int rowOf(forms::FlexGrid& g, int col, const std::string& text)
{
    for (int r = 1; r < g.rows(); ++r)
        if (vb::trim(g.textMatrix(r, col)) == text)
            return r;
    return 0;
}

} // namespace ambkracc::testing
