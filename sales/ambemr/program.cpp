/*
 * Opens and closes the archives of one company and builds the windows that work on them. RicFiles
 * derives each path from the company number and an extension, and Program creates the windows,
 * which reach each other and the archives through it.
 */
#include "sales/ambemr/program.h"

#include "common/docedit/stored_articles.h"
#include "sales/ambemr/ambemr.h"
#include "sales/ambemr/ambemrt.h"
#include "sales/ambemr/ambemrx.h"

namespace ambemr {

// `customers` works on cli, src and tot, so it is declared after them and built last.
RicFiles::RicFiles(vb::Err& e)
    : tot(e), cli(e), src(e), ric(e), art(e), sra(e), mag(e), srb(e), prx(e),
      blocchiArticoli(e, amb::docedit::articleBlockLength), customers(cli, src, tot)
{
}

void RicFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    cli.open(path("cli"));
    src.open(path("src"));
    ric.open(path("ric"));
    art.open(path("art"));
    sra.open(path("sra"));
    mag.open(path("mag"));
    srb.open(path("srb"));
    prx.open(path("prx"));
    // A second handle on the article file already opened above, read in larger blocks.
    blocchiArticoli.open(path("art"));
}

void RicFiles::close()
{
    tot.close();
    cli.close();
    src.close();
    ric.close();
    art.close();
    sra.close();
    mag.close();
    srb.close();
    prx.close();
    blocchiArticoli.close();
}

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    // Comes first because the main form and the customer list below both need this window.
    ambemr_ = &own(std::make_unique<Ambemr>(*this));
    setMainForm(*ambemr_);
    ambemrx_ = &own(std::make_unique<Ambemrx>(*this));
    ambemrt_ = &own(std::make_unique<Ambemrt>(*this));
    makeCustomerList(chiamante, "ambemr", *ambemr_, ambemr_->nome);
}

} // namespace ambemr
