#include "sales/ambbol/program.h"

#include "common/docedit/stored_articles.h"
#include "sales/ambbol/ambbol.h"
#include "sales/ambbol/ambbola.h"

namespace ambbol {

BolFiles::BolFiles(vb::Err& e)
    : tot(e), cli(e), src(e), art(e), sra(e), mag(e), srb(e), bol(e),
      blocchiArticoli(e, amb::docedit::articleBlockLength), customers(cli, src, tot)
{
}

void BolFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    cli.open(path("cli"));
    src.open(path("src"));
    art.open(path("art"));
    sra.open(path("sra"));
    mag.open(path("mag"));
    srb.open(path("srb"));
    bol.open(path("bol"));
    blocchiArticoli.open(path("art"));
}

void BolFiles::close()
{
    tot.close();
    cli.close();
    src.close();
    art.close();
    sra.close();
    mag.close();
    srb.close();
    bol.close();
    blocchiArticoli.close();
}

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambbol_ = &own(std::make_unique<Ambbol>(*this));
    setMainForm(*ambbol_);
    ambbola_ = &own(std::make_unique<Ambbola>(*this));
    ambsel_ = &makeCustomerList(codicechiamante);
    amb::ambsel::registraChiamante(*ambsel_, "ambbol", *ambbol_, ambbol_->nome);
}

void Program::leggimodalita()
{
    modalita = amb::launch::modalitaConsegnata(install());
}

std::string titolo(const Program& program)
{
    return program.vendita() ? "Scarico di magazzino (scarico per vendita)"
                             : "Scarico di magazzino (scarico diverso dalla vendita)";
}

} // namespace ambbol
