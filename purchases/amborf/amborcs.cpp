/*
 * Adapts the shared new-order rows window to suppliers, with one extra command that imports a
 * stored supplier order.
 */
#include "purchases/amborf/amborcs.h"

#include "purchases/amborf/program.h"

namespace amborf {

const amb::orders::VarianteRighe varianteFornitori{amb::report::tipoOrdineFornitore, true};

// Fields not set here keep the defaults of RecCliente, so code given this view must not expect a
// supplier name in it.
amb::records::RecCliente vistafornitore(const amb::records::RecFornitore& f)
{
    amb::records::RecCliente c;
    c.sconto1 = f.sconto1;
    c.sconto2 = f.sconto2;
    c.prezzo = f.tipoprezzo;
    c.postael = f.postaelettronica;
    c.banca = f.banca;
    return c;
}

Amborcs::Amborcs(Program& program)
    : NewOrderRows(
          amb::orders::OrderProgram::of(program), varianteFornitori, program.finestreOrdini(),
          program.files().orf,
          amb::orders::letturaControparte(program.app(), program.files().forn, vistafornitore),
          "Gestione ordini fornitori", "Ordine fornitore", righeImportaOrdine + 1),
      program_(program)
{
    // The import takes the first index after the common commands, hence the count of one more:
    // with indices 0 to 4 common, it is 5.
    comando[righeImportaOrdine].setCaption("Ordine");
}

void Amborcs::comandoProprio(int index)
{
    if (index != righeImportaOrdine)
        return;
    OrderFiles& f = program_.files();
    importaordine(amb::ambpref::ordiniFornitori,
                  [&f] { return amb::ambpref::elencoordinifornitori(f.tot, f.orf, f.forn); });
}

} // namespace amborf
