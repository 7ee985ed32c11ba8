/*
 * Carries a stored deposit's price choice to the options and builds the document a save writes
 * from the deposit as read, the header of `amborcm` and the edited rows.
 */
#include "purchases/ambdep/amborcz.h"

#include "common/docheader/doc_header.h"
#include "platform/vb/strings.h"
#include "purchases/ambdep/amborcm.h"
#include "purchases/ambdep/program.h"

namespace ambdep {

Amborcz::Amborcz(Program& program)
    : CustodiaMemorizzata(programmaDeposito(program), finestreDeposito, finestreDi(program),
                          "Modifica deposito"),
      program_(program)
{
}

void Amborcz::mostraprezzo(const amb::archives::Ordine& d)
{
    // Goes first so that a stored choice overrides the customer's.
    impostacliente();
    if (d.condizioni.prezzo == amb::archives::SceltaPrezzo::Prezzo2)
        prezz[1].setValue(true);
    else if (d.condizioni.prezzo == amb::archives::SceltaPrezzo::Prezzo1)
        prezz[0].setValue(true);
}

amb::archives::DocumentoCustodia Amborcz::modificato() const
{
    const Amborcm& h = program_.amborcm();
    amb::archives::DocumentoCustodia d;
    // Starting from the deposit as read keeps the stored value of whatever the steps below do not
    // overwrite.
    d.documento = caricato_;
    amb::docheader::intestazioneordine(d.documento, h);
    d.documento.condizioni.prezzo = sceltaprezzo();
    inrighe(d.documento);
    d.documento.cliente = program_.codcliente;
    d.riferimento = vb::trim(h.Text3[0].text());
    return d;
}

} // namespace ambdep
