#include "common/payments/journal.h"

namespace amb::payments {

using records::CounterSlot;

AppendResult appendJournalEntry(archives::CountersFile& counters,
                                vb::Archive<records::RecMovimento>& journal,
                                const records::RecMovimento& entry)
{
    if (counters.read(CounterSlot::MovimentiContabili).count >= maxJournalEntries)
        return {AppendStatus::JournalFull, 0};
    archives::InsertRules rules;
    rules.setChanged = true;
    auto added = archives::insertRecord(counters, CounterSlot::MovimentiContabili, rules,
                                        [&](long n, float) { return journal.put(n, entry); });
    if (!added) {
        const bool full =
            counters.read(CounterSlot::MovimentiContabili).count >= maxJournalEntries;
        return {full ? AppendStatus::JournalFull : AppendStatus::Failed, 0};
    }
    return {AppendStatus::Appended, added->recordNumber};
}

} // namespace amb::payments
