#include "tax/ambdben/subject_files.h"

namespace ambdben {

void SubjectFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    soc.open(path("soc"));
    srs.open(path("srs"));
    ben.open(path("ben"));
}

void SubjectFiles::close()
{
    tot.close();
    soc.close();
    srs.close();
    ben.close();
}

} // namespace ambdben
