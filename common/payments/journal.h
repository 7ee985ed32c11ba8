#pragma once
// Appending an entry to a company's journal: the entry goes at count + 1 of counters slot 13,
// under the slot's lock, so an existing entry is never overwritten.

#include "common/archives/counters_file.h"
#include "common/records/journal.h"
#include "platform/vb/archive.h"

#include <optional>

namespace amb::payments {

// The journal holds at most this many entries: the count of counters slot 13 is 16-bit.
inline constexpr long maxJournalEntries = 32767;

// The refusal shown when the journal is full.
inline constexpr const char* journalFullMessage =
    "L'archivio dei movimenti contabili è pieno (32.767 movimenti): il movimento non può "
    "essere registrato";
// The refusal shown when the journal or its counter cannot be written.
inline constexpr const char* postingFailedMessage =
    "Impossibile scrivere il movimento contabile: il movimento non è stato registrato";

enum class AppendStatus {
    Appended,
    JournalFull, // the journal holds 32,767 entries: nothing written
    Failed,      // the counters slot or the entry could not be written: nothing written
};

struct AppendResult
{
    AppendStatus status = AppendStatus::Failed;
    long numero = 0; // the entry's number when appended
    explicit operator bool() const { return status == AppendStatus::Appended; }
    // The message for a refusal, empty when appended.
    const char* message() const
    {
        return status == AppendStatus::Appended     ? ""
               : status == AppendStatus::JournalFull ? journalFullMessage
                                                     : postingFailedMessage;
    }
};

// Appends `entry` at count + 1 of counters slot 13, raising the count and setting the changed
// flag.
AppendResult appendJournalEntry(archives::CountersFile& counters,
                                vb::Archive<records::RecMovimento>& journal,
                                const records::RecMovimento& entry);

} // namespace amb::payments
