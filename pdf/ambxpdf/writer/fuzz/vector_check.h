#pragma once
// What the vector readers promise of any drawing, checked by the fuzz targets: every "q" it
// opens is closed by a "Q", and never more are closed than opened.

#include "pdf/ambxpdf/writer/vector_drawing.h"

#include <array>
#include <cstdlib>

namespace pdf::fuzz {

// A fixed box, and one whose size the file gives.
inline const std::array<VectorTarget, 2> vectorTargets{
    VectorTarget{10, 20, 200, 100, 1},
    VectorTarget{0, 0, 0, 0, 2.83465},
};

inline void checkDrawing(const VectorDrawing& d)
{
    long depth = 0;
    for (const std::string& line : d.lines) {
        if (line == "q")
            ++depth;
        else if (line == "Q" && --depth < 0)
            std::abort();
    }
    if (depth != 0)
        std::abort();
}

} // namespace pdf::fuzz
