#pragma once
// The save of the record editor (`salvafatftr`): the checks of what was typed, the copy of the
// boxes into the open document's records, their storing through the shared invoice store under
// counters slot 10, the stock movements of its rows (`aggiornamagftr`) and the hand-over to the
// next window. A check that refuses, or a write that fails, keeps the editor open; a failed
// write is told naming its file, and nothing after it is done.
//
//     salvafatftr(program);   // the editor's save command

#include "common/archives/warehouse_movements.h"
#include "common/invoices/invoice_store.h"
#include "common/records/invoice.h"

#include <string>

namespace ambftr {

class Program;
struct ReceivedFiles;

// The shared store's view of the received pair (slot 10), with the issued invoices' stamps.
amb::invoices::InvoiceFiles archiviRicevute(Program& program);

// Whether a stored document 1 .. count of slot 10 (deleted ones too) of supplier `fornitore`
// has the number `numero` (both trimmed, case counts).
bool numeroArchiviato(ReceivedFiles& files, const std::string& numero, int fornitore);

// Copies the editor's boxes into `fattura`, `fattura2` (the fields the boxes set for every
// document; the VAT amounts, link, stamp and the payments stay as they are).
void compilaRecord(Program& program, amb::records::RecFattura& fattura,
                   amb::records::RecFattura2& fattura2);

// The editor's save command.
void salvafatftr(Program& program);

// The stock movements a received invoice posts for itself: loads carrying its stamp, not of
// the deposits' kind 99. Its change and deletion cancel these and no movement of another register
// that carries the same stamp.
amb::archives::MovimentiPropri movimentiRicevuta(const amb::records::RecFattura& fattura);

// Asks, then replaces the stored invoice's stock movements by a load for each row of its rows
// file with an article: the earlier ones (movimentiRicevuta) cancelled and taken off their
// articles, all or nothing. False after a failure was told.
bool aggiornamagftr(Program& program);

} // namespace ambftr
