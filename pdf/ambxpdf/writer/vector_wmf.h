#pragma once
// Windows metafiles (with or without the placeable header): pens, brushes, polygons and
// polylines become path, colour and line-style operators, under a placement that maps the
// metafile's window onto the target box. See vector_drawing.h for the usage.

#include "pdf/ambxpdf/writer/vector_drawing.h"

#include <string_view>

namespace pdf {

VectorDrawing readWmf(std::string_view bytes, const VectorTarget& target);

}  // namespace pdf
