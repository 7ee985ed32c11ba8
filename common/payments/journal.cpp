#include "common/payments/journal.h"

#include "common/archives/write_guard.h"
#include "platform/vb/scan.h"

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

FoundEntry findInvoiceEntry(archives::CountersFile& counters,
                            vb::Archive<records::RecMovimento>& journal, double marcatempo,
                            const std::string& origine)
{
    if (marcatempo == 0)
        return {};
    // An entry linked to an invoice of the other register is not this invoice's, whatever its
    // stamp; an entry that names no register may be.
    const std::string altro = origine == "1" ? "2" : "1";
    // A count that cannot be read is no empty journal: whether an entry is the invoice's
    // cannot be told.
    const std::optional<long> counted =
        archives::slotCount(counters, CounterSlot::MovimentiContabili);
    if (!counted)
        return {0, counters.path()};
    const long count = *counted;
    // One pass in runs; of each entry the link code, and the rest only of those that carry the
    // stamp. The runs go into memory the thread keeps from one search to the next (a search
    // made at every save of an invoice then fills no fresh memory); only the memory is kept,
    // every search reads the journal again.
    using records::RecMovimento;
    static thread_local std::string runs;
    FoundEntry found;
    const bool read =
        vb::scan(journal, 1, count, runs, [&](long n, vb::RecordBytes<RecMovimento> entry) {
            if (entry.empty()) { // past the end of the file
                found = {0, journal.path()};
                return false;
            }
            if (entry.get<&RecMovimento::collegamento>() != marcatempo ||
                entry.get<&RecMovimento::tipofattura>() == altro ||
                entry.get<&RecMovimento::tipo>() ==
                    static_cast<int16_t>(records::TipoMovimentoContabile::IncassoPagamento) ||
                !records::movimentoInVigore(entry.get<&RecMovimento::annullato>()))
                return true;
            found = {n, {}};
            return false;
        });
    if (!read)
        return {0, journal.path()};
    return found;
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
        const bool full = counters.read(CounterSlot::MovimentiContabili).count >= maxJournalEntries;
        if (full)
            return {AppendStatus::JournalFull, 0, {}};
        // Nothing of ours failed: the counters slot could not be locked or written.
        return {AppendStatus::Failed, 0, failedFile.empty() ? counters.path() : failedFile};
    }
    return {AppendStatus::Appended, added->recordNumber, {}};
}

} // namespace amb::payments
