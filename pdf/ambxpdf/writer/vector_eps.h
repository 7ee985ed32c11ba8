#pragma once
// EPS (and AI) files: the lines whose last word is a path, colour or line-style operator
// are copied into the content, under a placement that maps the bounding box onto the
// target box. PostScript is not interpreted. See vector_drawing.h for the usage.

#include "pdf/ambxpdf/writer/vector_drawing.h"

#include <string_view>

namespace pdf {

VectorDrawing readEps(std::string_view bytes, const VectorTarget& target);

}  // namespace pdf
