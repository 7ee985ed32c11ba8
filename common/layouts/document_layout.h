#pragma once
// The layout and the form grid a document printout uses: the company's files of the kind when
// they are whole, else the kind's built-in defaults, so a company that never drew its layout
// still gets its documents printed in the default form's boxes. Every document program reads
// its layout and its grid through these two.
//
//     Layout l = caricalayout(install.companyFile(company, layoutFileName(1)), 1);
//     Grid g = leggelayout(install, company, 1);   // ambrelo.lkf of the company

#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "platform/vb/installation.h"

#include <string>

namespace amb::layouts {

// The layout file at `path` when it holds its 600 lines; else the default positions of `kind`
// (the invoice without room for the withholding tax).
Layout caricalayout(const std::string& path, int kind);
// The same from a layout file already read.
Layout caricalayout(const LayoutRead& read, int kind);

// The form grid of document kind `tipolayout` (1 invoice, 2 receipt, 3 fee note, 5 transport
// document, 6 customer order, 7 quote, 8 commission invoice) from the company's
// `ambrelo.lk<X>` when the file is whole; else the kind's default grid. A kind without a grid
// file gives an empty grid (count 0: nothing drawn).
Grid leggelayout(const vb::Installation& install, int company, int tipolayout);
// The same from the grid file of the kind already read.
Grid leggelayout(const GridRead& read, int tipolayout);

} // namespace amb::layouts
