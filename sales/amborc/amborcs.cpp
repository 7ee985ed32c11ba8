/*
 * Adds two imports, from a stored order and from a quote, to the shared window for a new order's
 * rows. The quote takes a round trip: the command hides this window and shows the quote list, and
 * the pick comes back through the program's shared fields, to be read at the next activation. The
 * quote's lines then go after those already entered.
 */
#include "sales/amborc/amborcs.h"

#include "common/ambpref/quote_pick.h"
#include "common/archives/quote_archive.h"
#include "common/docedit/order_lines.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcx.h"
#include "sales/amborc/program.h"

namespace amborc {

Amborcs::Amborcs(Program& program)
    : NewOrderRows(
          amb::orders::OrderProgram::of(program), {}, program.finestreOrdini(), program.files().orc,
          amb::orders::letturaControparte(program.app(), program.files().cli,
                                          [](const amb::records::RecCliente& c) { return c; }),
          "Gestione ordini clienti", "Ordine cliente", comandiRighe),
      program_(program)
{
    comando[righeImportaOrdine].setCaption("Ordine");
    comando[righeImportaPreventivo].setCaption("Preventivo");
}

bool Amborcs::attivazionePropria()
{
    // The value 99 marks a return from the quote list; with other values the activation is left to
    // the base.
    if (program_.modoapertura != 99)
        return false;
    // Reset before the lines are added, so that a later activation is not taken for another return
    // and does not append the same quote twice.
    program_.modoapertura = 1;
    if (program_.preventivoscelto > 0)
        accodapreventivo(program_.preventivoscelto);
    return true;
}

void Amborcs::accodapreventivo(long block)
{
    OrderFiles& f = program_.files();
    amb::archives::Preventivo p;
    // A quote that cannot be read whole is said naming its file and nothing of it comes in.
    if (!amb::archives::leggipreventivo(f.prv, block, p)) {
        forms::showArchiveError(app(), f.prv);
        return;
    }
    // A line is in use when it has a code, a description or a quantity.
    int ultima = 0;
    // Keeps the highest line in use, so a blank line between two filled ones stays where it is and
    // is not filled from the quote.
    for (int r = 1; r <= amb::archives::righeOrdine; ++r) {
        const amb::docedit::RigaDoc& l = righe.righe[static_cast<size_t>(r)];
        if (!vb::trim(l.codice).empty() || !vb::trim(l.descrizione).empty() || l.quantita != 0)
            ultima = r;
    }
    bool letti = true;
    for (int k = 1; ultima + k <= amb::archives::righeOrdine; ++k) {
        const amb::archives::RigaPreventivo& q = p.righe[static_cast<size_t>(k)];
        // The call stands before the && so that the remaining lines are still copied after one
        // article fails to read.
        letti = amb::docedit::rigadaordine(righe.righe[static_cast<size_t>(ultima + k)],
                                           {q.articolo, q.descrizione, q.um, q.quantita, q.prezzo,
                                            0, q.codiceiva, q.sconto1, q.sconto2},
                                           f.art) &&
                letti;
    }
    aggiornatotali();
    righe.VScroll1_Change();
    // An article whose code could not be read is said; its line keeps the article's number.
    if (!letti)
        forms::showArchiveError(app(), f.art);
    righe.artic[0].setFocus();
}

void Amborcs::comandoProprio(int index)
{
    switch (index) {
    case righeImportaOrdine: {
        OrderFiles& f = program_.files();
        importaordine(amb::ambpref::ordiniClienti,
                      [&f] { return amb::ambpref::elencoordini(f.tot, f.orc, f.cli); });
        return;
    }
    case righeImportaPreventivo:
        // Cleared before the list opens, so that leaving it without a pick adds nothing and an
        // earlier pick does not come back.
        program_.preventivoscelto = 0;
        hide();
        program_.amborcb().show();
        return;
    default:
        return;
    }
}

} // namespace amborc
