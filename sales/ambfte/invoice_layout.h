#pragma once
// The layout and the form grid the print of the open document uses (`caricalayout`,
// `leggegriglia`): the company's files of the kind (1 invoice, 3 fee note) when they are whole,
// else the kind's built-in defaults, so a company that never drew its layout still gets its
// documents printed in the default form's boxes.

#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"

#include <string>

namespace ambfte {

// The layout file at `path` when it holds its 600 lines; else the default positions of `kind`
// (the invoice without room for the withholding tax).
amb::layouts::Layout caricalayout(const std::string& path, int kind);
// The grid file at `path` when it is whole; else the default grid of `kind`.
amb::layouts::Grid leggegriglia(const std::string& path, int kind);

} // namespace ambfte
