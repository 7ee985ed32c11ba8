#pragma once
// Storing an invoice of the run: its two header records at the next record of the issued
// invoices (number taken for good under the counters lock, stamp, rows-file link, protocol =
// record number) with its rows file `\f<link>` and the invoiced marks of its DDT, checked under
// their locks and naming the invoice, all written before its count; and its journal entry.
// Values and files only: the window shows the messages given back.
//
//     TabelleEmx t = TabelleEmx::load(...);
//     WriteGuard guard;
//     auto saved = salvafatturaemx(files, folder, t, settings, fattura, cliente, today, now,
//                                  guard, [&](double stamp) {
//                                      return segnaddtfattura(files, elenco, fattura, guard,
//                                                             settings, pathOf, stamp);
//                                  });
//     if (!saved.marcatura) ...left out, guard.rollback()...
//     else if (!saved) ...guard.undo(saved.messaggio); stop...
//     guard.commit(); registramovemx(...);

#include "common/archives/code_tables.h"
#include "common/archives/record_marks.h"
#include "common/docedit/row_totals.h"
#include "common/invoices/due_dates.h"
#include "common/invoices/ledger_proposal.h"
#include "common/printing/settings.h"
#include "common/records/invoice.h"
#include "platform/vb/date.h"
#include "platform/vb/installation.h"
#include "sales/ambemx/emx_files.h"
#include "sales/ambemx/invoice_build.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ambemx {

// What the saving and posting read of the code tables and settings, loaded once.
struct TabelleEmx
{
    amb::archives::CodeTables* tabelle = nullptr;
    amb::invoices::Spostamenti spostamenti;
    amb::invoices::InvoicePostingTables posting;
    amb::docedit::AliquoteRighe aliquote;
    bool ivaDifferita = false; // the company's "Iva ad esigibilità differita"
    bool agenti = false;       // the agents program is installed
    std::string cartellaPdf; // PDF folder of issued invoices ("C:" when none)
    // The installation and company: their FatturaPA settings and per-invoice data files.
    const vb::Installation* install = nullptr;
    int azienda = 0;
    // Whether the company numbers its FatturaPA invoices apart, read at the start of each run
    // (leggiNumerazionePA); none when its settings could not be read.
    std::optional<bool> numerazionePA = false;
    void leggiNumerazionePA();
};

struct EsitoRegistrazione
{
    bool ok = false;
    std::string messaggio;                  // a failed posting, naming the file
    std::vector<std::string> contiMancanti; // codes the chart lacks: nothing was posted
    long numero = 0;                        // the entry posted
    // The entry could not be written, or the chart it needs could not be read (`file` named):
    // an invoice whose posting is part of its save is not stored then.
    bool scritturaFallita = false;
    bool letturaFallita = false; // the chart's: `messaggio` says so

    std::string file;
};

struct FatturaSalvata
{
    bool ok = false;
    std::string messaggio; // names the file when not ok
    // The marking of its DDT when it refused them or failed (the invoice is not stored then).
    amb::archives::Marcatura marcatura;
    long numreg = 0;
    amb::records::RecFattura testata;
    amb::records::RecFattura2 testata2;
    // Its journal entry, posted within the save (with the ledger).
    EsitoRegistrazione registrazione;
    // The path of its PDF, stored with it only once the PDF is made (registraPercorsoPdf).
    std::string percorsopdf{};
    explicit operator bool() const { return ok; }
};

// Due date strings "dd/mm/yyyy" turned to the stored "ddmmyyyy"; blank for none.
std::string scadenzaArchivio(const std::string& shown);

// Builds both records from the invoice and its customer (`f.cliente()`) and stores them
// (salvaNuova) with their rows file `\f<link>` (5,015 lines), written through `guard`, then the
// marks `segna` sets with the invoice's stamp (segnaddtfattura through the same guard), all
// before the count is raised: an invoice that could not have them is not stored, and what was
// written for it is the caller's to put back through `guard` (the marks first). A number
// another invoice of the year already has is skipped for the next free one. With `movimento`
// (the ledger installed), its journal entry (registramovemx) is posted after the marks and
// before the count too, so that a crash never leaves the invoice counted without it (a save
// lost after the posting has it annulled by the next save, invoice_store.h); an entry that
// could not be written keeps the invoice from being stored, an entry the chart lacks accounts
// for (or whose chart cannot be read) is not posted and the invoice is stored, as
// `registrazione` tells. An entry posted for an invoice whose count then failed is annulled.
FatturaSalvata salvafatturaemx(EmxFiles& files, const std::string& folder, const TabelleEmx& t,
                               const amb::printing::Settings& settings, const FatturaEmx& f,
                               const amb::records::RecCliente& cliente, const vb::Date& oggi,
                               const vb::TimeOfDay& ora, amb::archives::WriteGuard& guard,
                               const std::function<amb::archives::Marcatura(double stamp)>& segna,
                               amb::records::RecMovimento* movimento = nullptr);

// Posts the invoice to the journal: customer in debit with the total, revenue, VAT (the
// deferred-VAT account with deferred VAT) and exempt amounts in credit, the description from
// the template, the stamp as link code, under counters slot 13's lock. An account the chart
// lacks is given back and nothing is posted for that invoice. `cliente` is the invoice's
// customer (`FatturaEmx::cliente()`).
EsitoRegistrazione registramovemx(EmxFiles& files, const TabelleEmx& t,
                                  const amb::records::RecCliente& cliente,
                                  const FatturaSalvata& saved,
                                  amb::records::RecMovimento& movimento);

// Marks the DDT of the invoice of stamp `fattura` invoiced before it is counted (0: a group of
// no amount, which has no invoice), each under its lock and named to `guard` first: each is
// read again there and must be still to invoice and as the list holds it, record and rows
// (ddtNonFatturabile, righeCambiate). Stops at the first that is not: refused (Rifiutato or
// Assente, the message names it) or a file that failed (Fallito, its cause in the archive's
// Err); the caller puts back through the guard what was marked.
amb::archives::Marcatura
segnaddtfattura(EmxFiles& files, const Elenco& elenco, const FatturaEmx& f,
                amb::archives::WriteGuard& guard, const amb::printing::Settings& settings,
                const std::function<std::string(const std::string&)>& pathOf, double fattura);

// Takes the invoiced mark off each DDT record, each under its lock: the marks a run set, put
// back at the person's word. A DDT whose mark is gone already is left as it is. The message
// names the file when a record could not be written (it and the later ones stay marked).
std::string rimettiddt(vb::Archive<amb::records::RecDdt>& bol, const std::vector<long>& ddt);

} // namespace ambemx
