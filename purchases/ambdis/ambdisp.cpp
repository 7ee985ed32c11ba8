/*
 * Sets up ArticleList with this window's titles and PDF name, restricted to products.
 */
#include "purchases/ambdis/ambdisp.h"

namespace ambdis {

Ambdisp::Ambdisp(Program& program, const amb::report::ReportContext& context)
    : ArticleList(program, context,
                  {"ambdisp", "Elenco prodotti", "Prodotto", "elencoprodotti.pdf", true, 300})
{
}

} // namespace ambdis
