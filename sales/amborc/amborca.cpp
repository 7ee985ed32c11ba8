#include "sales/amborc/amborca.h"

#include "common/docheader/transport_data.h"
#include "common/fulfilment/order_choice.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcc.h"
#include "sales/amborc/program.h"

namespace amborc {

Amborca::Amborca(Program& program)
    : RigheDdt(amb::fulfilment::ContestoRigheDdt::of(program),
               {"amborca", "Evasione ordine - generazione DDT e movimento di magazzino",
                "Evasione ordine", false}),
      program_(program)
{
}

amb::fulfilment::DatiTrasporto Amborca::trasporto() const
{
    return amb::docheader::datitrasporto(program_.amborcc(),
                                         static_cast<int16_t>(program_.clientescelto));
}

amb::report::DatiDdt Amborca::testata(const std::array<std::string, 21>& intestazione) const
{
    return amb::docheader::datiddt(program_.amborcc(), intestazione);
}

std::string Amborca::numeroDdt() const
{
    return program_.amborcc().Text3[0].text();
}

void Amborca::scrivipeso(const std::string& peso)
{
    program_.amborcc().Text3[3].setText(peso);
}

long Amborca::clienteRighe() const
{
    return program_.clientescelto;
}

void Amborca::torna()
{
    program_.amborc().show();
}

void Amborca::preparaconferma(amb::fulfilment::Conferma& c)
{
    OrderFiles& f = program_.files();
    amb::fulfilment::preparaconsegne(f.tot, f.orc, f.art, program_.consegne, false, c);
}

void Amborca::confermato()
{
    // The deliveries are written: the register lists the orders as they are now.
    program_.consegne.clear();
    program_.aggiornaelenco = 1;
}

} // namespace amborc
