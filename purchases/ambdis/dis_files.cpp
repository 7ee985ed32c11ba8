/*
 * Opens and closes the program's archives, the article set first, then the composition sheets and
 * the warehouse movements.
 */
#include "purchases/ambdis/dis_files.h"

namespace ambdis {

void DisFiles::open(const vb::Installation& install, int company)
{
    openArticles(install, company);
    pro.open(companyFile(install, company, "pro"));
    mag.open(companyFile(install, company, "mag"));
}

void DisFiles::close()
{
    closeArticles();
    pro.close();
    mag.close();
}

} // namespace ambdis
