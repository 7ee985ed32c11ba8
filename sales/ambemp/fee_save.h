#pragma once
// The save of a confirmed fee note or credit note: the customer's service sheet read again under
// its lock, its two records appended to the issued invoices under the counters' lock (number,
// stamp and link taken there) with its rows file, written before the count, the sheet emptied
// when asked; and the journal entry proposed for it.

#include "common/archives/rows_file.h"
#include "common/invoices/header_boxes.h"
#include "common/records/service_sheet.h"
#include "platform/vb/lock.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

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
// The customer's service sheet at the save: its 200 records read again under the lock of the
// whole sheet, held until the sheet is emptied, so that no other desk bills or changes it
// between the check and the emptying.
struct SchedaAllaSalvata
{
    std::optional<vb::FileLock> lock; // none when the save neither took nor empties the sheet
    std::array<amb::records::RecScheda, amb::records::RecScheda::vociPerCliente> ora{};
    // The entries the document took (1 .. 200) that the file now holds otherwise: billed and
    // emptied by another desk, or changed by the service-sheet program.
    std::vector<int> cambiate;
    std::string messaggio; // the sheet could not be locked or read, naming the file
    bool ok = true;
};

// Locks and reads the customer's sheet when the document took it or `svuota` asks to empty it;
// a failure leaves it unlocked and says why (nothing must be stored then).
SchedaAllaSalvata riprendischeda(Program& program, bool svuota);
// Empties the customer's service sheet under the lock `scheda` holds: each record blank, with
// the sheet's mark, where the file holds what the document took or no entry it did not take;
// a sheet the document did not take is emptied whole.
EsitoSalvataggio azzerascheda(Program& program, const SchedaAllaSalvata& scheda);
// Fills the movement window with the journal entry proposed for the stored document.
void generamovparcella(Program& program);

} // namespace ambemp
