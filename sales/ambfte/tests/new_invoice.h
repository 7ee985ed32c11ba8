#pragma once
// A new invoice of customer 1 typed into the issued-invoice program's editor and stored, for the
// tests of other programs that work while invoices are stored:
//
//     if (!ambtest::storeNewInvoice(*program, {"7", "10/03/2014", "107"})) ...

#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/ambftec.h"
#include "sales/ambfte/program.h"

#include <string>

namespace ambtest {

struct NuovaFattura
{
    std::string numero;
    std::string registrata;  // issue and registration date "dd/mm/yyyy"; empty: the editor's
    std::string imponibile;  // on VAT line 1
    std::string scadenza;    // instalment 1, with `rata`; empty: none typed
    std::string rata;
};

// False when the editor refused the save or could not store it; the ledger entry the save
// proposes is left unposted.
inline bool storeNewInvoice(ambfte::Program& p, const NuovaFattura& f)
{
    p.documento().nuovo(1, 0);
    p.inizializzato = 0;
    p.editorimpostato = 0;
    p.ambfte().hide();
    ambfte::Ambftea& ed = p.ambftea();
    ed.show();
    ed.Text2[0].setText(f.numero);
    if (!f.registrata.empty()) {
        ed.text3[1].setText(f.registrata);
        ed.text3[2].setText(f.registrata);
    }
    ed.impon[0].setText(f.imponibile);
    if (!f.scadenza.empty()) {
        ed.dsca[0].setText(f.scadenza);
        ed.sca[0].setText(f.rata);
    }
    ed.bottone[1].click();
    if (ed.visible())
        return false;
    if (p.ambftec().visible())
        p.ambftec().bottone[0].click();
    return true;
}

} // namespace ambtest
