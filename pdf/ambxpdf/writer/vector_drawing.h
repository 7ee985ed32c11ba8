#pragma once
// Vector files drawn by the PDF writer (EPS and AI files, Windows metafiles): their
// drawing becomes content lines at a target box.
//
// Usage:
//     pdf::VectorTarget target{x, y, width, height, scaleFactor};   // user units; 0 = derived
//     pdf::VectorDrawing d = pdf::readEps(bytes, target);            // or pdf::readWmf
//     for (const auto& line : d.lines) putContent(line);
//     if (!d.error.empty()) record(d.error);   // the last failure; the lines are still drawn
//
// The lines are balanced ("q" ... "Q") and use the content number form; positions X, Y and
// the box are in the page's downward drawing space, like every drawing operation.

#include <string>
#include <vector>

namespace pdf {

struct VectorTarget {
    float x = 0, y = 0;            // top-left corner, user units
    float width = 0, height = 0;   // user units; 0 derives the size from the file
    double scaleFactor = 1;        // points per user unit
};

struct VectorDrawing {
    std::vector<std::string> lines;
    std::string error;   // the last failure met, empty when none
    int errorCount = 0;
};

}  // namespace pdf
