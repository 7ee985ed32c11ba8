#include "common/layouts/document_layout.h"

#include "common/layouts/default_grids.h"
#include "common/layouts/default_positions.h"
#include "common/layouts/document_kinds.h"
#include "common/layouts/field_catalogue.h"

namespace amb::layouts {

Layout caricalayout(const std::string& path, int kind)
{
    LayoutRead read = readLayout(path);
    if (read.complete)
        return read.layout;
    const Catalogue c = buildCatalogue(kind);
    Layout l = defaultLayout(c.fields, c.columns);
    coordinatedefault(l, kind, false);
    return l;
}

Grid leggelayout(const vb::Installation& install, int company, int tipolayout)
{
    const std::string name = gridFileName(tipolayout);
    if (name.empty())
        return Grid{};
    GridRead read = readGrid(install.companyFile(company, name));
    if (read.complete)
        return read.grid;
    return defaultGrid(tipolayout).value_or(Grid{});
}

} // namespace amb::layouts
