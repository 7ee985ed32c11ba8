#pragma once
// Storing an invoice of the run: the invoiced mark of its DDT, checked under their locks, its
// two header records at the next record of the issued invoices (number taken for good under
// the counters lock, stamp, rows-file link, protocol = record number) with its rows file
// `\f<link>`, written before its count, and its journal entry. Values and files only: the
// window shows the messages given back.
//
//     TabelleEmx t = TabelleEmx::load(...);
//     WriteGuard marks;
//     if (!segnaddtfattura(files, elenco, fattura, marks, settings, pathOf)) ...left out...
//     auto saved = salvafatturaemx(files, folder, t, settings, fattura, cliente, today, now);
//     if (!saved) ...marks.undo(saved.messaggio); stop...
//     marks.commit(); registramovemx(...);

#include "common/archives/code_tables.h"
#include "common/archives/record_marks.h"
#include "common/docedit/row_totals.h"
#include "common/invoices/due_dates.h"
#include "common/invoices/ledger_proposal.h"
#include "common/printing/settings.h"
#include "common/records/invoice.h"
#include "platform/vb/date.h"
#include "sales/ambemx/emx_files.h"
#include "sales/ambemx/invoice_build.h"

#include <functional>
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
    bool salvaPercorsoPdf = false;
    std::string cartellaPdf; // PDF folder of issued invoices ("C:" when none)
};

struct FatturaSalvata
{
    bool ok = false;
    std::string messaggio; // names the file when not ok
    long numreg = 0;
    amb::records::RecFattura testata;
    amb::records::RecFattura2 testata2;
    explicit operator bool() const { return ok; }
};

// Due date strings "dd/mm/yyyy" turned to the stored "ddmmyyyy"; blank for none.
std::string scadenzaArchivio(const std::string& shown);

// Builds both records from the invoice and its customer (`f.cliente()`) and stores them
// (salvaNuova) with their rows file `\f<link>` (5,015 lines), written before the count is
// raised: an invoice that could not have it is not stored. A number another invoice of the
// year already has is skipped for the next free one.
FatturaSalvata salvafatturaemx(EmxFiles& files, const std::string& folder, const TabelleEmx& t,
                               const amb::printing::Settings& settings, const FatturaEmx& f,
                               const amb::records::RecCliente& cliente, const vb::Date& oggi,
                               const vb::TimeOfDay& ora);

struct EsitoRegistrazione
{
    bool ok = false;
    std::string messaggio;                  // a failed posting, naming the file
    std::vector<std::string> contiMancanti; // codes the chart lacks: nothing was posted
};

// Posts the invoice to the journal: customer in debit with the total, revenue, VAT (the
// deferred-VAT account with deferred VAT) and exempt amounts in credit, the description from
// the template, the stamp as link code, under counters slot 13's lock. An account the chart
// lacks is given back and nothing is posted for that invoice. `cliente` is the invoice's
// customer (`FatturaEmx::cliente()`).
EsitoRegistrazione registramovemx(EmxFiles& files, const TabelleEmx& t,
                                  const amb::records::RecCliente& cliente,
                                  const FatturaSalvata& saved,
                                  amb::records::RecMovimento& movimento);

// Marks the DDT of the invoice invoiced before it is stored, each under its lock and named to
// `guard` first: each is read again there and must be still to invoice and as the list holds
// it, record and rows (ddtNonFatturabile, righeCambiate). Stops at the first that is not:
// refused (Rifiutato or Assente, the message names it) or a file that failed (Fallito, its
// cause in the archive's Err); the caller puts back through the guard what was marked.
amb::archives::Marcatura
segnaddtfattura(EmxFiles& files, const Elenco& elenco, const FatturaEmx& f,
                amb::archives::WriteGuard& guard, const amb::printing::Settings& settings,
                const std::function<std::string(const std::string&)>& pathOf);

// Takes the invoiced mark off each DDT record, each under its lock: the marks a run set, put
// back at the person's word. A DDT whose mark is gone already is left as it is. The message
// names the file when a record could not be written (it and the later ones stay marked).
std::string rimettiddt(vb::Archive<amb::records::RecDdt>& bol, const std::vector<long>& ddt);

} // namespace ambemx
