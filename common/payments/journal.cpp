#include "common/payments/journal.h"

namespace amb::payments {

using records::CounterSlot;

std::string AppendResult::message() const
{
    switch (status) {
    case AppendStatus::Appended:
        return {};
    case AppendStatus::JournalFull:
        return journalFullMessage;
    case AppendStatus::Failed:
        break;
    }
    if (file.empty())
        return postingFailedMessage;
    return "Impossibile scrivere il file " + file + ": il movimento non è stato registrato";
}

AppendResult appendJournalEntry(archives::CountersFile& counters,
                                vb::Archive<records::RecMovimento>& journal,
                                const records::RecMovimento& entry,
                                const AlongsideWrites& alongside)
{
    if (counters.read(CounterSlot::MovimentiContabili).count >= maxJournalEntries)
        return {AppendStatus::JournalFull, 0, {}};
    archives::InsertRules rules;
    rules.setChanged = true;
    std::string failedFile;
    auto added = archives::insertRecord(counters, CounterSlot::MovimentiContabili, rules,
                                        [&](long n, float) {
                                            if (!journal.put(n, entry)) {
                                                failedFile = journal.path();
                                                return false;
                                            }
                                            return !alongside || alongside(n, failedFile);
                                        });
    if (!added) {
        const bool full =
            counters.read(CounterSlot::MovimentiContabili).count >= maxJournalEntries;
        if (full)
            return {AppendStatus::JournalFull, 0, {}};
        // Nothing of ours failed: the counters slot could not be locked or written.
        return {AppendStatus::Failed, 0, failedFile.empty() ? counters.path() : failedFile};
    }
    return {AppendStatus::Appended, added->recordNumber, {}};
}

} // namespace amb::payments
