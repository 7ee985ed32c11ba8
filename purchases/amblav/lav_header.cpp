/*
 * Holds what the processing headers share and what a save takes from them: the header boxes go
 * into an entry, and the entry into the document to be saved.
 */
#include "purchases/amblav/lav_header.h"

#include "common/ambsel/ambsel.h"
#include "platform/vb/date.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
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
    primovettore();
}

void inlavorazione(amb::archives::Ordine& o, const amb::docheader::DocHeader& h)
{
    // The payment term below is stored as its position in the list, so reordering the list would
    // change what stored entries show.
    amb::docheader::intestazioneordine(o, h);
    // The payment term is kept with the entry, so that a reopened entry shows it again.
    o.condizioni.pagamento = h.Combo1.listIndex();
}

amb::archives::DocumentoCustodia documentolavorazione(const amb::archives::Ordine& o,
                                                      const vb::Installation& install)
{
    amb::archives::DocumentoCustodia d;
    d.documento = o;
    // The same text as `carichi` puts in its loads: "n." and at most ten characters of the
    // reference.
    d.riferimento = vb::left("n." + o.testi[0][2], 12);
    d.datamovimenti = vb::today(install).ymd();
    return d;
}

} // namespace amblav
