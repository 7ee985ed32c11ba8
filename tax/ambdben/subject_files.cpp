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
    // The goods are read a subject's block of slots at a time, mostly holes of the file.
    if (ben.open(path("ben")))
        ben.file().readsInRuns();
}

void SubjectFiles::close()
{
    tot.close();
    soc.close();
    srs.close();
    ben.close();
}

} // namespace ambdben
