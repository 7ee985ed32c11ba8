/*
 * Opens and closes the archives the register works on and builds its windows. The constructor
 * creates the register first, as the main form, and the modification window before the article
 * list, which is given that window and its nome field. After a batch the rows windows set
 * aggiornamag, which has the register list again.
 */
#include "sales/ambmag/program.h"

#include "common/docedit/stored_articles.h"
#include "sales/ambmag/ambmag.h"
#include "sales/ambmag/ambmagc.h"
#include "sales/ambmag/ambmagm.h"
#include "sales/ambmag/ambmags.h"

namespace ambmag {

// articles is built from art, sra and tot, so it must stay declared after them.
MagFiles::MagFiles(vb::Err& e)
    : tot(e), cli(e), src(e), fornitori(e), srf(e), art(e), sra(e), mag(e), srb(e), bol(e),
      blocchiArticoli(e, amb::docedit::articleBlockLength), articles(art, sra, tot)
{
}

void MagFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    cli.open(path("cli"));
    src.open(path("src"));
    fornitori.open(path("for"));
    srf.open(path("srf"));
    art.open(path("art"));
    sra.open(path("sra"));
    mag.open(path("mag"));
    srb.open(path("srb"));
    bol.open(path("bol"));
    // A second handle on the file that art already has open; close() has to release both.
    blocchiArticoli.open(path("art"));
}

void MagFiles::close()
{
    tot.close();
    cli.close();
    src.close();
    fornitori.close();
    srf.close();
    art.close();
    sra.close();
    mag.close();
    srb.close();
    bol.close();
    blocchiArticoli.close();
}

void MagFiles::closeMovements()
{
    mag.close();
}

void MagFiles::openMovements(const vb::Installation& install, int company)
{
    mag.open(install.companyFile(company, "ambrelo.mag"));
}

amb::docedit::MovementRowsContext righeMagazzino(Program& program)
{
    // Both callbacks hold program by reference and look the register up only when called, so the
    // context must not outlive the program.
    return amb::docedit::MovementRowsContext::of(
        program, [&program] { program.ambmag().show(); }, [&program] { program.aggiornamag = 1; });
}

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambmag_ = &own(std::make_unique<Ambmag>(*this));
    setMainForm(*ambmag_);
    ambmagc_ = &own(std::make_unique<Ambmagc>(*this));
    ambmags_ = &own(std::make_unique<Ambmags>(*this));
    ambmagm_ = &own(std::make_unique<Ambmagm>(*this));
    keepList(std::make_unique<amb::ambsel::Ambsel>(
                 app(), codicechiamante, settings().generale, amb::ambsel::ListKind::Articoli,
                 amb::ambsel::articleSource(files().tot, files().sra, files().art, settings())),
             "ambmag", *ambmagm_, ambmagm_->nome);
}

} // namespace ambmag
