/*
 * Opens and closes the program's archives as one set, with a second, smaller set for the previous
 * year's company when one is given. Switching kind or year means opening again: everything is
 * closed first, then opened for the new choice.
 */
#include "tax/ambkracc/racc_files.h"

#include <string>

namespace ambkracc {

void InvoiceSet::open(const vb::Installation& install, int company, TipoAnalisi kind)
{
    tipo = kind;
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    const bool emesse = kind == TipoAnalisi::Emesse;
    tot.open(path("tot"));
    // Only the party archive of this kind is opened and the other stays closed. close() closes
    // both, so it need not know the kind.
    if (emesse)
        cli.open(path("cli"));
    else
        forn.open(path("for"));
    ft.open(path(emesse ? "fte" : "ftr"));
    f2.open(path(emesse ? "f2e" : "f2r"));
}

void InvoiceSet::close()
{
    tot.close();
    cli.close();
    forn.close();
    ft.close();
    f2.close();
}

void RaccFiles::open(const vb::Installation& install, int company, TipoAnalisi tipo,
                     std::optional<int> prec)
{
    // This also resets aziendaprec. The parameter prec is a copy, so it keeps its value even if
    // the caller passed that very field.
    close();
    corrente.open(install, company, tipo);
    src.open(install.companyFile(company, tipo == TipoAnalisi::Emesse ? "ambrelo.src"
                                                                      : "ambrelo.srf"));
    con.open(install.companyFile(company, "ambrelo.con"));
    gio.open(install.companyFile(company, "ambrelo.gio"));
    aziendaprec = prec;
    if (prec)
        precedente.open(install, *prec, tipo);
}

void RaccFiles::close()
{
    corrente.close();
    src.close();
    con.close();
    gio.close();
    precedente.close();
    aziendaprec.reset();
}

} // namespace ambkracc
