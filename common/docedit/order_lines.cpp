#include "common/docedit/order_lines.h"

#include "platform/vb/strings.h"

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

} // namespace amb::docedit
