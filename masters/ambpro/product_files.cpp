#include "masters/ambpro/product_files.h"

namespace ambpro {

void ProductFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    art.open(path("art"));
    sra.open(path("sra"));
    srb.open(path("srb"));
    pro.open(path("pro"));
    blocks.open(path("art"));
    err.clear();
}

void ProductFiles::close()
{
    tot.close();
    art.close();
    sra.close();
    srb.close();
    pro.close();
    blocks.close();
}

} // namespace ambpro
