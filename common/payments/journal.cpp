#include "common/payments/journal.h"

#include "common/archives/write_guard.h"

namespace amb::payments {

using records::CounterSlot;

std::string AppendResult::message(const std::string& notDone) const
{
    switch (status) {
    case AppendStatus::Appended:
        return {};
    case AppendStatus::JournalFull:
        return journalFullMessage;
    case AppendStatus::Refused:
        return refusal;
    case AppendStatus::NotInForce:
        return "Il movimento contabile " + std::to_string(numero) +
               " non è più in vigore: " + notDone;
    case AppendStatus::ReadFailed:
        return "Impossibile leggere il file " + file + ": " + notDone;
    case AppendStatus::Failed:
        break;
    }
    const std::string restore =
        notRestored.empty() ? std::string() : archives::restoreFailedNote(notRestored);
    if (file.empty())
        return "Impossibile scrivere il movimento contabile: " + notDone + restore;
    return "Impossibile scrivere il file " + file + ": " + notDone + restore;
}

long findInvoiceEntry(archives::CountersFile& counters, vb::Archive<records::RecMovimento>& journal,
                      double marcatempo)
{
    if (marcatempo == 0)
        return 0;
    const long count = counters.read(CounterSlot::MovimentiContabili).count;
    for (long n = 1; n <= count; ++n) {
        records::RecMovimento entry;
        // An entry that cannot be read does not match.
        if (!journal.get(n, entry))
            continue;
        if (entry.collegamento == marcatempo &&
            entry.tipo != static_cast<int16_t>(records::TipoMovimentoContabile::IncassoPagamento) &&
            entry.annullato == 0)
            return n;
    }
    return 0;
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
