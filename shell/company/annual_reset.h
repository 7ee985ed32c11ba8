#pragma once
// The annual reset of a company's archives, `azzeraarchivi`: the documents dated before the
// chosen cut-off dates leave their archives (issued invoices, receipts, received invoices,
// warehouse movements, DDT, journal entries), the fulfilled or deleted order-like documents
// leave theirs, and the files that belonged to them go.
//
//     ResetRequest request;                    // what the window's boxes say
//     request.azz[0] = true;
//     request.cutoff[0] = "20250101";
//     ResetOutcome done = azzeraarchivi(install, company, request, showProgress);
//
// Nothing is rewritten in place. Each archive a step changes is first copied to a work file
// beside it ("ambrelo.fte.azz") and the step runs there, so that the work file ends up byte
// for byte as the archive would after the in-place compaction (records moved down, the file
// not shortened, the records past the new count left as they were). Only when every work
// file is ready are they renamed over the archives (each archive kept as "<name>.pre" until
// the end), then the counters slots are updated under their locks, and only then are the
// companion files deleted (rows and body files of removed documents, reprint and PDF files,
// old proforma fee notes, a takings year). A failure before the deletions puts every archive
// and slot back as it was and names its step; what could not be put back is named too.
//
// A reset cut short (a crash, a kill, a power cut) is finished or undone by the next one. Before
// its first rename the reset writes its journal (archives::resetJournalName): what it was asked,
// its work files, each slot it changes as it was and as it becomes, the companion files to
// delete; the journal goes last, after the companion files. The next reset, before it reads
// anything, finishes from the journal the reset it finds there (each rename, count and deletion
// done again, or passed over where done), or undoes it when the journal says a failure was
// putting things back; then runs as asked. A journal whose slots hold neither what the reset
// found nor what it wrote (the company restored since) is named and nothing is done. A kept copy
// whose archive is missing is the only copy of it: never removed, it fails the reset, named.
// Until the journal is gone every program refuses to open the company, naming the reset.
//
// The reset leaves nothing the checks of a lost save name: a DDT or receipt kept, marked
// invoiced by an invoice removed, stays invoiced with its mark's stamp taken off
// (archives::senzaMarca), and a reset of the movements records its cut-off in counters slot 11
// (movement_cutoff.h), before which an invoice is not asked for its movements.
//
// Other programs: the reset runs only with the company alone (archives::companyAlone), so that
// no program, here or on another desk, holds an archive open across its renaming or knows a
// record at a place the compaction moved; and before it reads anything it takes the locks
// every writer of the archives it changes takes (their counters slots, the whole archives), in
// the order those writers take them, keeping them to its end: a program that writes meanwhile waits
// and then finds the archives and counts as the reset left them. Each old proforma fee note is read
// and deleted under its customer's lock.

#include "platform/vb/installation.h"
#include "platform/vb/lock.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace amb::company {

struct ResetRequest
{
    // The ticked steps, by the index of their box in the window (0 to 23).
    std::array<bool, 24> azz{};
    // The cut-off keys "yyyymmdd", by the index of their date box (0, 2, 6, 7, 8, 10, 11).
    std::array<std::string, 12> cutoff;
    // The four-digit years, by the index of their year box (1, 3, 4, 5, 9).
    std::array<std::string, 10> year;
};

struct ResetOutcome
{
    // Every changed archive and counters slot is in place.
    bool done = false;
    // A reset interrupted earlier (by a crash, a kill, a power cut) and finished or undone before
    // this one: the sentence that says which; empty when there was none.
    std::string earlier;
    // When not done: another program, on this computer or another, has the company's archives
    // open; nothing was read or changed.
    bool companyInUse = false;
    // When not done: the progress text of the step that failed and what failed, naming the
    // file; the archives and slots are as they were.
    std::string step;
    std::string detail;
    // Files that should have gone and could not be deleted (the archives are reset all the
    // same), or folders that could not be listed to find them: each "<path>: <reason>".
    std::vector<std::string> notDeleted;
    // When not done: what could not be put back as it was, "<path>: <reason>" (an archive's
    // kept copy "<name>.pre", or the counters file), so that the archives are not all as they
    // were before the reset.
    std::vector<std::string> notRestored;
};

// The most records a 16-bit count can number.
inline constexpr long maxArchiveRecords = 32767;

// Runs the steps ticked in `request` on the company's archives; `progress` receives the text
// of each step as it starts. `alone`, when given and held, is the caller's hold of the company
// alone (archives::companyAlone), which the reset keeps for its run instead of taking its own:
// the caller's work before the reset (its safety copy) and the reset stand under one hold.
ResetOutcome azzeraarchivi(const vb::Installation& install, int company,
                           const ResetRequest& request,
                           const std::function<void(const std::string&)>& progress,
                           const vb::FileLock* alone = nullptr);

// The cut-off key "yyyymmdd" of a date written dd/mm/yyyy.
std::string cutoffKey(const std::string& ddmmyyyy);

} // namespace amb::company
