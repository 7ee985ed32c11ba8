/*
 * Opens and closes the article files together with the sheet file and a second, block-wise handle
 * on \"art\".
 */
#include "masters/ambpro/product_files.h"

namespace ambpro {

void ProductFiles::open(const vb::Installation& install, int company)
{
    openArticles(install, company);
    pro.open(companyFile(install, company, "pro"));
    blocks.open(companyFile(install, company, "art"));
}

void ProductFiles::close()
{
    closeArticles();
    pro.close();
    blocks.close();
}

} // namespace ambpro
