/*
 * Builds the changed entry for the shared stored-document window out of the entry as read, the
 * header window `amborcm` and the row editor.
 */
#include "purchases/amblav/amborcz.h"

#include "purchases/amblav/amborcm.h"
#include "purchases/amblav/lav_header.h"
#include "purchases/amblav/program.h"

namespace amblav {

Amborcz::Amborcz(Program& program)
    : CustodiaMemorizzata(programmaLavorazione(program), finestreLavorazione, finestreDi(program),
                          "Modifica lavorazione"),
      program_(program)
{
}

void Amborcz::mostraprezzo(const amb::archives::Ordine& o)
{
    prezz[o.condizioni.prezzo == amb::archives::SceltaPrezzo::Prezzo2 ? 1 : 0].setValue(true);
}

amb::archives::DocumentoCustodia Amborcz::modificato() const
{
    // Starting from a copy of the entry as read keeps whatever the steps below do not overwrite.
    amb::archives::Ordine o = caricato_;
    inlavorazione(o, program_.amborcm());
    o.condizioni.prezzo = sceltaprezzo();
    inrighe(o);
    o.cliente = program_.codcliente;
    return documentolavorazione(o, program_.install());
}

} // namespace amblav
