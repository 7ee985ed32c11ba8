#pragma once
// The check of what each counted issued invoice needs: its rows file, and the stock movements
// its rows make. Earlier builds counted an issued invoice before writing them, so a crash in
// between left it counted without them; the suite's checks (the accounting check, the stock
// recalculation) name every such invoice. They name too the stock movements a save killed
// between the movements' count and its own left counted: its header lies past the count of
// slot 7 and the next issue cancels them. And they name an invoice whose change in the record
// editor a crash stopped midway (its change mark left in the folder), and one in force whose
// journal entry a deletion stopped midway had annulled.
//
//     const amb::archives::InvoicePartsCheck check =
//         amb::archives::fattureSenzaParti(tot, fte, mag, companyFolder);
//     if (!check.message().empty()) app.msgBox(check.message(), ...);

#include "common/archives/counters_file.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>
#include <vector>

namespace amb::archives {

// An invoice in force of counters slot 7 (not deleted, with a rows-file link) that lacks what
// it needs.
struct InvoiceWithoutParts
{
    long record = 0;
    std::string documento; // "Fattura n. 15 del 02/03/2024", "Nota di credito n. 3 del ..."
    bool senzaRighe = false;      // its rows file is not in the company folder
    bool senzaMovimenti = false;  // no movement in force carries its stamp
    // An entry of the issued register carrying its stamp is annulled and none in force carries
    // it: a deletion that annuls the entry first was stopped before the invoice's mark.
    bool registrazioneAnnullata = false;
    // A change of it made in the record editor was stopped before its rows, records and
    // movements were all written (its change mark lies in the folder).
    bool modificaInterrotta = false;
};

// The issues in force a save of an issued invoice lost by a crash counted under its stamp.
struct LostIssueMovements
{
    std::string documento; // as the lost header names it: "Fattura n. 16 del 02/03/2024"
    long movimenti = 0;
};

struct InvoicePartsCheck
{
    std::vector<InvoiceWithoutParts> found;
    // What a lost save past the count of slot 7 left counted in slot 11; none when nothing.
    std::optional<LostIssueMovements> perso;
    // The archive or rows file that could not be read (the check stops there); empty when all
    // was read.
    std::string unreadable;
    // The Italian text that names each invoice found and what it lacks, or the file that could
    // not be read; empty when there is nothing to say.
    std::string message() const;
};

// The change mark of issued invoice `record`: a file in the company folder that a change of the
// invoice in the record editor writes before its first write of the invoice (its records, its rows
// file, its movements) and removes after its last, so that a change a crash stopped midway is named
// by the check below until a later change of the invoice ends whole. It holds the invoice's stamp
// when it has one.
std::string segnoModifica(const std::string& folder, long record);
// Writes the mark; false, the error in `err` naming the file, when it cannot be written.
bool segnaModifica(vb::Err& err, const std::string& folder, long record, double stamp);
// Removes the mark; a missing mark is no error.
bool togliSegnoModifica(vb::Err& err, const std::string& folder, long record);

// Whether `left`, read at count + 1 of an invoice slot `slot`, is the header a save lost by a
// crash left there: the one carrying the serial the slot hands out next. No counted document has
// that serial (the slot's serial passed every one given), so what carries its stamp is that
// save's own.
bool intestazionePersa(const records::RecContatore& slot, const records::RecFattura& left);

// Reads the issued invoices 1 .. count of slot 7 and the movements 1 .. count of slot 11: an
// invoice in force (not deleted) with a link above 0 whose rows file is missing from `folder`
// is named; so is one whose rows file holds a row that moves stock at issuing (its second code
// blank, its article among 1 .. the article count of slot 3, its quantity above 0) while no
// movement in force carries its stamp, unless it was registered before the day the annual reset
// dropped the movements before (movimentiAzzeratiPrima of slot 11). Fee notes move no stock.
// Only a rows file of an invoice no movement names is read. A lost save's header at count + 1 (intestazionePersa) whose issues
// (scarichiPropri of its stamp) are in force among the movements is named with how many.
// An invoice in force whose change mark (segnoModifica) lies in `folder`, carrying its stamp or
// none, is named as a change stopped midway.
// With `gio`, the journal entries 1 .. count of slot 13 are read too: an invoice in force whose
// stamp an annulled entry of the issued register carries (not a collection or payment entry)
// while no such entry in force carries it is named.
InvoicePartsCheck fattureSenzaParti(CountersFile& tot, vb::Archive<records::RecFattura>& fte,
                                    vb::Archive<records::RecMovMag>& mag,
                                    const std::string& folder,
                                    vb::Archive<records::RecMovimento>* gio = nullptr);

// The same on company `company`, its counters, issued invoices and movements opened here for
// reading and closed again: a file missing while its slot counts no record holds nothing.
InvoicePartsCheck fattureSenzaParti(const vb::Installation& install, int company);

} // namespace amb::archives
