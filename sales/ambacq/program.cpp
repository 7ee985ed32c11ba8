/*
 * Opens and closes the receipt's archives as one group and builds its windows, which reach each
 * other and the archives through the program object.
 */
#include "sales/ambacq/program.h"

#include "common/docedit/stored_articles.h"
#include "sales/ambacq/ambacq.h"
#include "sales/ambacq/ambacqa.h"

namespace ambacq {

// `suppliers` is built from `fornitori`, `srf` and `tot`, so it must stay declared after them:
// members are constructed in declaration order.
AcqFiles::AcqFiles(vb::Err& e)
    : tot(e), fornitori(e), srf(e), art(e), sra(e), mag(e), srb(e),
      blocchiArticoli(e, amb::docedit::articleBlockLength), suppliers(fornitori, srf, tot)
{
}

void AcqFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    fornitori.open(path("for"));
    srf.open(path("srf"));
    art.open(path("art"));
    sra.open(path("sra"));
    mag.open(path("mag"));
    srb.open(path("srb"));
    // A second handle on the file `art` already has open, with its own record length; each is
    // closed separately.
    blocchiArticoli.open(path("art"));
}

void AcqFiles::close()
{
    tot.close();
    fornitori.close();
    srf.close();
    art.close();
    sra.close();
    mag.close();
    srb.close();
    blocchiArticoli.close();
}

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambacq_ = &own(std::make_unique<Ambacq>(*this));
    setMainForm(*ambacq_);
    // The rows window's return callback dereferences `ambacq_`, so that pointer must be set before
    // it can run.
    ambacqa_ = &own(std::make_unique<Ambacqa>(*this));
    makeSupplierList(codicechiamante, "ambacq", *ambacq_, ambacq_->nome);
}

std::string titolo(const Program& program)
{
    // Only "1" gives the first caption; "0" or an empty mode gives the second.
    return program.acquisto() ? "Carico di magazzino (carico per acquisto)"
                              : "Carico di magazzino (carico diverso dall'acquisto)";
}

} // namespace ambacq
