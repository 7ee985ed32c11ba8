/*
 * Opens and closes the company's archives as one set and builds the program's windows, which reach
 * each other and the shared receipt through Program.
 */
#include "sales/ambrfe/program.h"

#include "sales/ambrfe/ambfte.h"
#include "sales/ambrfe/ambftea.h"
#include "sales/ambrfe/ambftem.h"
#include "sales/ambrfe/ambftex.h"

#include "common/ambsel/ambsel.h"

namespace ambrfe {

// The customers' master works over cli, src and tot, so those members must stay declared before
// it.
RfeFiles::RfeFiles(vb::Err& e)
    : tot(e), cli(e), src(e), art(e), sra(e), srb(e), ric(e), mag(e), prx(e),
      blocchiArticoli(e, amb::docedit::articleBlockLength), customers(cli, src, tot)
{
}

void RfeFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    cli.open(path("cli"));
    src.open(path("src"));
    art.open(path("art"));
    sra.open(path("sra"));
    srb.open(path("srb"));
    ric.open(path("ric"));
    mag.open(path("mag"));
    prx.open(path("prx"));
    // The articles file is opened a second time, for reading in blocks beside the single records
    // of art.
    blocchiArticoli.open(path("art"));
}

void RfeFiles::openReceipts(const vb::Installation& install, int company)
{
    ric.open(install.companyFile(company, "ambrelo.ric"));
}

void RfeFiles::close()
{
    tot.close();
    cli.close();
    src.close();
    art.close();
    sra.close();
    srb.close();
    ric.close();
    mag.close();
    prx.close();
    blocchiArticoli.close();
}

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    // The windows are made in the body, once the shared values they take, such as codicesel, are
    // initialised.
    ambfte_ = &own(std::make_unique<Ambfte>(*this));
    setMainForm(*ambfte_);
    ambftea_ = &own(std::make_unique<Ambftea>(*this));
    ambftem_ = &own(std::make_unique<Ambftem>(*this));
    ambftex_ = &own(std::make_unique<Ambftex>(*this));
    // This must follow the creation of ambftem_, which is dereferenced here.
    makeCustomerList(codicesel, "ambrfe", *ambftem_, ambftem_->nome);
}

} // namespace ambrfe
