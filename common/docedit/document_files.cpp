#include "common/docedit/document_files.h"

#include <string>

namespace amb::docedit {

void DocumentFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    cli.open(path("cli"));
    src.open(path("src"));
    art.open(path("art"));
    sra.open(path("sra"));
    prv.open(path("prv"));
    srb.open(path("srb"));
    mag.open(path("mag"));
    bol.open(path("bol"));
    prx.open(path("prx"));
    orc.open(path("orc"));
    blocchiArticoli.open(path("art"));
}

void DocumentFiles::close()
{
    tot.close();
    cli.close();
    src.close();
    art.close();
    sra.close();
    prv.close();
    srb.close();
    mag.close();
    bol.close();
    prx.close();
    orc.close();
    blocchiArticoli.close();
}

} // namespace amb::docedit
