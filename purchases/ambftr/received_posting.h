#pragma once
// What follows the storing of a received invoice and what its deletion does, for the record
// editor to call: the supplier's customer and the integrated self-invoice of a new
// reverse-charge or intra-EU purchase, the hand-over to the ledger-movement window, and the
// deletion with, on request, its journal entry and its stock movements.

#include "common/records/invoice.h"
#include "common/records/supplier.h"

namespace ambftr {

class Program;

// Whether the general ledger module is installed ("=PIA" in `ambrelo.prg`, as the editor read
// it).
bool contabilitaAttiva(Program& program);

// Copies the supplier at `numfor` into the customers and writes its link back (`clientecopia`)
// into `loaded` / `supplier` as the editor read them; true when copied. A deleted supplier is
// refused and a failed write is told naming the file: false, and no link is written.
bool fortocli(Program& program, long numfor, amb::records::RecFornitore& loaded,
              amb::records::RecFornitore& supplier);

// Stores the integrated self-invoice of the received invoice just stored (`ricevuta`,
// `ricevuta2`, its stamp given) for the VAT lines of kind `tiporc`, made out to the supplier's
// customer `cliente`; its stamp goes into `datainsaf`. A full archive or a failed write is told
// (the file named): false.
bool creaautofattura(Program& program, const amb::records::RecFattura& ricevuta,
                     const amb::records::RecFattura2& ricevuta2, int16_t cliente);

// The steps after a new invoice was stored: when `rigarc` asks for it, the supplier's
// customer (when it has none) and the self-invoice. false when one failed (already told).
bool dopoMemorizzazione(Program& program, bool nuova);

// The hand-over after a save: with the ledger module the movement window in mode
// `modomovimento` (0 new entry, 1 update the one posted), else the register.
void mostraMovimento(Program& program, int modomovimento);

// Deletes the stored invoice `numrec`, read as `loaded` and shown as `header`: after "Sei
// proprio sicuro?" it is marked deleted (slot 10's flags set); with the ledger module and a
// stamp, on request its journal entry is annulled (off the accounts' progressives), and on
// request its stock movements are undone, each once. false when the person said No or the
// mark could not be written (told): the editor stays open.
bool eliminafatftr(Program& program, long numrec, amb::records::RecFattura& loaded,
                   amb::records::RecFattura& header);

} // namespace ambftr
