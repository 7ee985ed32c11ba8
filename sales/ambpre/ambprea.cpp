/*
 * Ties the shared DDT rows window to an accepted quote. The DDT number is read from the transport
 * dialog's box at each call, so an edit there counts, while the weight goes the other way, written
 * into that dialog.
 */
#include "sales/ambpre/ambprea.h"

#include "common/docheader/transport_data.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/ambprec.h"
#include "sales/ambpre/program.h"

namespace ambpre {

Ambprea::Ambprea(Program& program)
    : RigheDdt(amb::fulfilment::ContestoRigheDdt::of(program),
               {"ambprea", "Accettazione preventivo - generazione DDT e movimento di magazzino",
                "Accettazione preventivo", true}),
      program_(program)
{
}

amb::fulfilment::DatiTrasporto Ambprea::trasporto() const
{
    return amb::docheader::datitrasporto(program_.ambprec(),
                                         static_cast<int16_t>(program_.numscelto));
}

amb::report::DatiDdt Ambprea::testata(const std::array<std::string, 21>& intestazione) const
{
    return amb::docheader::datiddt(program_.ambprec(), intestazione);
}

std::string Ambprea::numeroDdt() const
{
    return program_.ambprec().Text3[casellaNumeroDdt].text();
}

void Ambprea::scrivipeso(const std::string& peso)
{
    program_.ambprec().Text3[casellaPeso].setText(peso);
}

long Ambprea::clienteRighe() const
{
    // Ambpre::accetta sets this before it fills the rows; a quote stored with customer 0 gives 1
    // here.
    return program_.clientepreventivo;
}

void Ambprea::torna()
{
    // Nothing is listed again here: accetta redrew the register after marking the quote accepted.
    program_.ambpre().show();
}

} // namespace ambpre
