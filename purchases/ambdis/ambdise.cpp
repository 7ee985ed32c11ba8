/*
 * Sets up ArticleList with this window's titles and PDF name, without the products-only
 * restriction.
 */
#include "purchases/ambdis/ambdise.h"

namespace ambdis {

Ambdise::Ambdise(Program& program, const amb::report::ReportContext& context)
    : ArticleList(program, context,
                  {"ambdise", "Elenco articoli", "Articolo", "elencoarticoli.pdf", false, 240})
{
}

} // namespace ambdis
