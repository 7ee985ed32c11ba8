#pragma once
// "Elenco prodotti": the list of ArticleList over the articles that are products.

#include "purchases/ambdis/article_list.h"

namespace ambdis {

class Ambdisp : public ArticleList
{
public:
    Ambdisp(Program& program, const amb::report::ReportContext& context);
};

} // namespace ambdis
