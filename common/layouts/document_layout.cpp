/*
 * Chooses between what was read from a company's file and the built-in default, taking the file
 * only when the read is complete.
 */
#include "common/layouts/document_layout.h"

#include "common/layouts/default_grids.h"
#include "common/layouts/default_positions.h"
#include "common/layouts/document_kinds.h"
#include "common/layouts/field_catalogue.h"

namespace amb::layouts {

Layout caricalayout(const std::string& path, int kind)
{
    return caricalayout(readLayout(path), kind);
}

Layout caricalayout(const LayoutRead& read, int kind)
{
    if (read.complete)
        return read.layout;
    const Catalogue c = buildCatalogue(kind);
    Layout l = defaultLayout(c.fields, c.columns);
    // Comes after `defaultLayout`, whose records it fills with positions.
    coordinatedefault(l, kind, false);
    return l;
}

Grid leggelayout(const vb::Installation& install, int company, int tipolayout)
{
    const std::string name = gridFileName(tipolayout);
    // Stops before a path is built from an empty name.
    if (name.empty())
        return Grid{};
    return leggelayout(readGrid(install.companyFile(company, name)), tipolayout);
}

Grid leggelayout(const GridRead& read, int tipolayout)
{
    // Checked again because callers can come here directly with a grid they have read.
    if (gridFileName(tipolayout).empty())
        return Grid{};
    if (read.complete)
        return read.grid;
    return defaultGrid(tipolayout).value_or(Grid{});
}

} // namespace amb::layouts
