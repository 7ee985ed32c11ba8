#pragma once
// "Elenco articoli": the list of ArticleList over every live article.

#include "purchases/ambdis/article_list.h"

namespace ambdis {

class Ambdise : public ArticleList
{
public:
    Ambdise(Program& program, const amb::report::ReportContext& context);
};

} // namespace ambdis
