/*
 * Runs the extinction of a customer's deposits on the shared row choice. The variant sets the
 * limits and texts of the grid; at the confirmation the grid rows and the boxes of the hidden
 * header `amborccc` are gathered into one request, which the archive layer writes. Success leads
 * back to the register, failure leaves the window open.
 */
#include "purchases/ambdep/amborcrr.h"

#include "common/archives/custody_documents.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/amborccc.h"
#include "purchases/ambdep/program.h"

namespace ambdep {

using amb::fulfilment::colonnaBlocco;
using amb::fulfilment::colonnaEvaso;
using amb::fulfilment::colonnaRecord;
using amb::records::CounterSlot;

namespace {

amb::fulfilment::VarianteEvasione varianteEstinzione()
{
    amb::fulfilment::VarianteEvasione v;
    v.nome = "amborcrr";
    v.caption = "Estinzione deposito";
    v.slot = variante.slot;
    v.ddt = false;
    v.bloccaGriglia = true;
    // Ties the quantity to what is held: with 5 held, 5 is accepted and 6 is refused with the
    // `oltreResiduo` text.
    v.limitaResiduo = true;
    v.titoli = {"Deposito",   "Data",        "Descrizione ordine", "Articolo",
                "Consegnato", "In giacenza", "Reintegro"};
    v.larghezze = {1000, 1000, 3700, 5165, 1100, 1100};
    v.aiuti = {"Per estinguere totalmente un deposito clic sul numero riportato nella colonna "
               "'deposito' (prima da sinistra)",
               "Per rendere totalmente un articolo clic sulla quantità ancora in giacenza nella "
               "colonna 'in giacenza' (seconda da destra) ",
               "Per rendere parzialmente un articolo clic sulla quantità reintegrata nella colonna "
               "'reso' (prima da destra) "};
    v.pulsanti = {"Annulla", "Conferma"};
    v.negativa = "La quantità resa non può essere negativa";
    v.oltreResiduo = "La quantità resa non può superare la quantità ancora in giacenza";
    return v;
}

} // namespace

// `SceltaEstinzione` stands first in the class's base list, so `cliente` and `consegne` exist
// before the row choice receives them. Swapping the two bases would hand over members not yet
// constructed.
Amborcrr::Amborcrr(Program& program)
    : SceltaRighe({program.app(), program.settings(), program.files().tot, program.files().arc,
                   program.files().art, cliente, program.primaattivazione, consegne},
                  varianteEstinzione()),
      program_(program)
{
}

void Amborcrr::indietro()
{
    program_.ambdep().show();
}

void Amborcrr::estinguideposito()
{
    const Amborccc& h = program_.amborccc();
    amb::archives::Estinzione e;
    e.data = h.datareso();
    e.descrizione = h.descrizione();
    e.documento = h.documento();
    e.cliente = static_cast<int16_t>(cliente);
    for (int g = 1; g < elenco.rows(); ++g) {
        const long r = static_cast<long>(vb::val(elenco.textMatrix(g, colonnaRecord)));
        // Grid lines without a positive record number stand for no stored row and are passed over.
        if (r <= 0)
            continue;
        // Pushed for each stored row before its quantity is looked at: a deposit with three rows
        // enters three times, and one with nothing returned is still listed.
        e.depositi.push_back(static_cast<long>(vb::val(elenco.textMatrix(g, colonnaBlocco))));
        // "*" marks a row with nothing to return.
        const std::string s = vb::trim(elenco.textMatrix(g, colonnaEvaso));
        const double d = s == "*" ? 0 : amb::printing::valnum(s);
        // A zero return adds nothing to `resi`.
        if (d != 0)
            e.resi.push_back({r, d, elencata(r)});
    }
    app().setMousePointer(forms::MousePointer::Hourglass);
    auto a = program_.archivi();
    const amb::archives::EsitoCustodia esito = amb::archives::estinguideposito(
        a, e, program_.files().tot.read(CounterSlot::Articoli).count);
    app().setMousePointer(forms::MousePointer::Default);
    // The window is hidden only after a successful write, so on failure the chosen quantities are
    // still there for another try.
    if (!esito) {
        app().msgBox(esito.messaggio, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                     "Attenzione");
        return;
    }
    hide();
    program_.ambdep().show();
}

} // namespace ambdep
