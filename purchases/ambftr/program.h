#pragma once
// The received-invoice program `ambftr`: it keeps the archive of invoices and credit notes
// received from suppliers browsable and sortable, rewrites it in date or protocol order, and
// leads the entry of a received invoice up to its record editor. Tests make one over the
// headless host; main.cpp over the Qt host.
//
// Windows:
//   ambftr   "Gestione fatture ricevute": the register; a row opens the editor, the PDF cell
//            the stored PDF; new invoice or credit note; reorder; sort by a column
//   ambftem  "Selezione fornitore" / "Modifica fornitore": the supplier of a document, shown
//            only, found by scrolling, by name or from the list
//   ambsel   "Selezione fornitore": the supplier pick list (caller 7)
//   ambftea  "Memorizzazione fattura ricevuta": the record editor of one invoice or credit
//            note (dates, VAT lines, due dates, withholding, deferred VAT, flags, PDF); its
//            save stores it with its stock movements
//   ambftex  "Fattura ricevuta": the rows, by article code, barcode or list, or from an order
//   ambftro  "Seleziona ordine da importare": the supplier's orders
//   ambftec  "Estremi movimento contabile": the journal entry of the invoice just stored
//   ambftecc the integrated entry of a reverse-charge or intra-EU purchase
// Archives: ambrelo.tot, for, srf, art, sra, srb, con, ftr, f2r, fte, f2e, gio, mag, orf (read
// only); cli and src opened for a supplier's copy.
//
//     ambtest::HeadlessHost host;
//     ambftr::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();

#include "common/program/skeleton.h"
#include "purchases/ambftr/received_files.h"
#include "purchases/ambftr/received_invoice.h"

#include <cstdint>
#include <string>

namespace amb::ambsel {
class Ambsel;
}

namespace ambftr {

class Ambftr;
class Ambftem;
class Ambftea;
class Ambftex;
class Ambftro;
class Ambftec;
class Ambftecc;
using amb::ambsel::Ambsel;

// The caller code of the supplier header in the pick list.
inline constexpr int16_t codiceTestata = 7;

class Program : public amb::program::Skeleton<ReceivedFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // --- Program-wide values ---
    int& codazienda = company;
    // Record number in `ambrelo.ftr` of the document the editor shows; 0 a new one.
    int numregistrazione = 0;
    // Record number in `ambrelo.for` of the document's supplier.
    int numfornitore = 0;
    // 1 for a new credit note.
    int notacredito = 0;
    // 1 while the supplier of the open document is being changed (or the rows were loaded).
    int modifica = 0;
    // 0 makes the editor set itself up at its next activation.
    int fatturacaricata = 0;
    // The supplier order to import into the rows: 0 none (start on the invoice's rows), above
    // 0 its position in `ambrelo.orf`, -1 the order list was left without a choice.
    double ordinescelto = 0;
    // Caller of the pick list; 99 after a pick.
    int16_t codicesel = 0;
    // 1 after a save or a deletion: the register lists again at its next activation.
    int aggiornaelenco = 0;
    // The working date "dd/mm/yyyy", proposed as registration date of a new document.
    std::string datalavoro;
    // The VAT line (1 .. 12) of the saved document that calls for an integrated self-invoice,
    // and its kind (1 reverse charge, above 1 intra-EU); 0 when none or declined.
    int rigarc = 0;
    int tiporc = 0;
    // The stamp of the integrated self-invoice just written: the key of its journal entry.
    double datainsaf = 0;
    // What the ledger movement window does after a save: 0 build a new movement, 1 update the
    // one already posted.
    int modomovimento = 0;

    // The document open in the editor.
    FatturaAperta& fatturaAperta() { return fatturaAperta_; }

    // What follows a stored document once the work after its stock movements is done.
    enum class AfterSave {
        ShowRegister, // the editor closes and the register shows
        HandedOver,   // another window took over (the editor is hidden, ready to set up again)
        Stop,         // a write failed and was told: the editor stays open as it is
    };
    // Run by the editor's save after the document's records and its stock movements were
    // written (`numregistrazione` then names the stored document, `rigarc` and `tiporc` hold
    // what the checks settled): the place of the work that follows a stored document (the
    // supplier copied into the customers, the integrated self-invoice, the ledger movement).
    // `nuova`: the document was new.
    AfterSave afterStockUpdate(bool nuova);

    // --- Windows ---
    Ambftr& ambftr() { return *ambftr_; }
    Ambftem& ambftem() { return *ambftem_; }
    Ambftea& ambftea() { return *ambftea_; }
    Ambftex& ambftex() { return *ambftex_; }
    Ambftro& ambftro() { return *ambftro_; }
    Ambftec& ambftec() { return *ambftec_; }
    Ambftecc& ambftecc() { return *ambftecc_; }

private:
    FatturaAperta fatturaAperta_;
    Ambftr* ambftr_ = nullptr;
    Ambftem* ambftem_ = nullptr;
    Ambftea* ambftea_ = nullptr;
    Ambftex* ambftex_ = nullptr;
    Ambftro* ambftro_ = nullptr;
    Ambftec* ambftec_ = nullptr;
    Ambftecc* ambftecc_ = nullptr;
};

} // namespace ambftr
