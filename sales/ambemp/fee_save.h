#pragma once
// The save of a confirmed fee note or credit note: its two records appended to the issued
// invoices under the counters' lock (number, stamp and link taken there) with its rows file, the
// customer's service sheet emptied when asked; and the journal entry proposed for it.

#include "common/archives/rows_file.h"
#include "common/invoices/header_boxes.h"

#include <string>

namespace ambemp {

class Program;
class Ambempt;

// The header boxes of the header window, as the save reads them.
amb::invoices::HeaderBoxes caselleTestata(const Ambempt& t);

struct EsitoSalvataggio
{
    bool ok = false;
    std::string messaggio; // why the flow stops, naming the file that failed
};

// Stores the document (salvaparcella) with its rows file `\p<link>`, written before its count
// is raised; refused or failed, nothing of it is stored and no number is used up.
EsitoSalvataggio salvaparcella(Program& program);
// The rows file of the document, from its windows.
amb::archives::FeeRows righeparcella(Program& program);
// Empties the customer's service sheet: its 200 records blank, each with the sheet's mark.
EsitoSalvataggio azzerascheda(Program& program);
// Fills the movement window with the journal entry proposed for the stored document.
void generamovparcella(Program& program);

} // namespace ambemp
