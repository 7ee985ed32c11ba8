/*
 * Reads a layout or grid file and takes it whole or not at all: an incomplete file is dropped and
 * the built-in default of the kind used, without mixing the two or reporting an error.
 */
#include "sales/ambfte/invoice_layout.h"

#include "common/layouts/default_grids.h"
#include "common/layouts/default_positions.h"
#include "common/layouts/field_catalogue.h"

namespace ambfte {

amb::layouts::Layout caricalayout(const std::string& path, int kind)
{
    amb::layouts::LayoutRead read = amb::layouts::readLayout(path);
    if (read.complete)
        return read.layout;
    const amb::layouts::Catalogue c = amb::layouts::buildCatalogue(kind);
    amb::layouts::Layout l = amb::layouts::defaultLayout(c.fields, c.columns);
    amb::layouts::coordinatedefault(l, kind, false);
    return l;
}

amb::layouts::Grid leggegriglia(const std::string& path, int kind)
{
    amb::layouts::GridRead read = amb::layouts::readGrid(path);
    if (read.complete)
        return read.grid;
    // A kind without a default grid gets an empty Grid.
    return amb::layouts::defaultGrid(kind).value_or(amb::layouts::Grid{});
}

} // namespace ambfte
