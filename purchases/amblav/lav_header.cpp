#include "purchases/amblav/lav_header.h"

#include "common/ambsel/ambsel.h"
#include "platform/vb/date.h"
#include "platform/vb/strings.h"
#include "purchases/amblav/program.h"

namespace amblav {

LavHeader::LavHeader(Program& program, std::string name, int codiceLista,
                     const amb::docheader::TestiDocumento& testi)
    : DocHeader(program.app(), amb::docheader::HeaderContext::of(program), std::move(name),
                codiceLista, testi),
      program_(program)
{
}

void LavHeader::caricaspedizione()
{
    caricatabintestazione();
    caricamento_ = 1;
    if (Combo3.listCount() > 0)
        Combo3.setListIndex(0);
    caricamento_ = 0;
}

void LavHeader::inlavorazione(amb::archives::Ordine& o) const
{
    o.numero = Text3[0].text();
    o.data = vb::ymdFromShown(vb::trim(Text3[1].text()));
    o.dataevasione = vb::ymdFromShown(vb::trim(Text3[2].text()));
    for (size_t i = 0; i < 3; ++i) {
        o.testi[0][i] = Text3[3 + static_cast<int>(i)].text();
        o.testi[1][i] = Text2[8 + static_cast<int>(i)].text();
        o.testi[3][i] = Text2[17 + static_cast<int>(i)].text();
    }
    o.testi[2][0] = Text2[11].text();
    o.testi[2][1] = Text2[12].text();
    // The payment term is kept with the entry, so that a reopened entry shows it again.
    o.condizioni.pagamento = Combo1.listIndex();
}

} // namespace amblav
