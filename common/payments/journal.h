#pragma once
// Appending an entry to a company's journal: the entry goes at count + 1 of counters slot 13,
// under the slot's lock, so an existing entry is never overwritten.

#include "common/archives/counters_file.h"
#include "common/records/journal.h"
#include "platform/vb/archive.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace amb::payments {

// The journal holds at most this many entries: the count of counters slot 13 is 16-bit.
inline constexpr long maxJournalEntries = 32767;

// The refusal shown when the journal is full.
inline constexpr const char* journalFullMessage =
    "L'archivio dei movimenti contabili è pieno (32.767 movimenti): il movimento non può "
    "essere registrato";

enum class AppendStatus {
    Appended,
    JournalFull, // the journal holds 32,767 entries: nothing written
    Failed,      // a lock could not be taken or a file could not be written: nothing posted
    ReadFailed,  // `file` could not be read: nothing posted
    Refused,     // the rows cannot be posted as they are (`refusal` says why): nothing written
    NotInForce,  // entry `numero` is annulled (or no longer the one meant): nothing written
};

struct AppendResult
{
    AppendResult() = default;
    AppendResult(AppendStatus s, long n = 0, std::string f = {}, std::string why = {})
        : status(s), numero(n), file(std::move(f)), refusal(std::move(why))
    {
    }

    AppendStatus status = AppendStatus::Failed;
    long numero = 0;     // the entry's number when appended or rewritten, or the one not in force
    std::string file;    // the file that could not be locked, read or written, when known
    std::string refusal; // Refused: the whole message
    std::string notRestored; // Failed: a file that could not be put back as it was
    explicit operator bool() const { return status == AppendStatus::Appended; }
    // The message for a refusal, empty when appended; `notDone` ends the messages that name a
    // file or an entry.
    std::string message(const std::string& notDone = "il movimento non è stato registrato") const;
};

// Appends `entry` at count + 1 of counters slot 13, raising the count and setting the changed
// flag. `alongside` (when given) writes what the entry changes elsewhere once the entry is
// written and before the count is raised, under the slot's lock; when it returns false (naming
// in `failedFile` the file it could not write) the count stays, so the entry is not in the
// journal, and the result is Failed.
using AlongsideWrites = std::function<bool(long numero, std::string& failedFile)>;
// What findInvoiceEntry found.
struct FoundEntry
{
    long numero = 0; // the entry, 0 when none matches
    // The journal, when an entry of 1 .. count could not be read, or the counters file, when the
    // count could not: whether an entry is the invoice's cannot be told, so `numero` is 0 and
    // nothing may be posted or annulled for the invoice.
    std::string unreadable;
    bool readFailed() const { return !unreadable.empty(); }
};

// The journal entry that records an invoice of register `origine` ("1" issued, "2" received,
// RecMovimento::tipofattura): the first of entries 1 .. count of counters slot 13 that carries
// `marcatempo` as its link code, is not of the other register, is not a collection or payment
// entry (kind 99) and is not annulled. None when the stamp is 0 or no entry matches; an entry
// that cannot be read (or lies past the end of the file) stops the search, told in `unreadable`.
FoundEntry findInvoiceEntry(archives::CountersFile& counters,
                              vb::Archive<records::RecMovimento>& journal, double marcatempo,
                              const std::string& origine);

AppendResult appendJournalEntry(archives::CountersFile& counters,
                                vb::Archive<records::RecMovimento>& journal,
                                const records::RecMovimento& entry,
                                const AlongsideWrites& alongside = {});

} // namespace amb::payments
