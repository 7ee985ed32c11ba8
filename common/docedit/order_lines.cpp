/*
 * Copies an order row between the editor's line and its stored form, field by field. The stored
 * row holds the article's number but not its code, so the way back needs the article archive and
 * can fail.
 */
#include "common/docedit/order_lines.h"

#include "platform/vb/strings.h"

#include <string>

namespace amb::docedit {

archives::RigaOrdine rigaordine(const RigaDoc& l)
{
    archives::RigaOrdine row;
    row.articolo = l.numart;
    row.descrizione = vb::rtrim(l.descrizione);
    row.um = vb::trim(l.um);
    row.quantita = l.quantita;
    row.prezzo = l.prezzo;
    row.evaso = l.evaso;
    row.iva = l.iva;
    row.sconto1 = l.sconto1;
    row.sconto2 = l.sconto2;
    return row;
}

bool rigadaordine(RigaDoc& l, const archives::RigaOrdine& q, vb::Archive<records::RecArticolo>& art)
{
    // Any number below 1 becomes 0, a line without article; the read below is then skipped and
    // counts as a success, so -1 gives a blank code and true.
    l.numart = q.articolo < 1 ? int16_t{0} : q.articolo;
    // Of the article only its code is shown.
    records::RecArticolo a;
    std::string bytes;
    const bool letto = q.articolo < 1 || art.readMembers<&records::RecArticolo::codice>(
                                             q.articolo, a, bytes) != vb::ReadStatus::Failed;
    l.codice = vb::padRight(vb::trim(a.codice), 15);
    l.descrizione = vb::padRight(q.descrizione, 60);
    l.um = q.um;
    l.quantita = q.quantita;
    l.prezzo = q.prezzo;
    l.evaso = q.evaso;
    l.iva = q.iva;
    l.sconto1 = q.sconto1;
    l.sconto2 = q.sconto2;
    return letto;
}

} // namespace amb::docedit
