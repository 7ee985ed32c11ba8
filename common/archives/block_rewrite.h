#pragma once
// The rewrite of a stored document block (quotes, orders): under the lock of the whole block
// each record is read again and only the fields that differ between the record as the form
// read it and the same record with the form's values put in are written over it
// (vb::mergeChanges), so that what another program wrote meanwhile stays; a record the merge
// leaves as the file holds it is not written again.
//
//     auto esito = riscriviblocco(prv, first, 200, caricato.letti, fill, "il preventivo ...");
//
// `fill(r, k, edited)` puts into record k (1 .. count) the values the form loaded (edited
// false: the form's own rewriting of what it read, which yields to another program's change)
// or the values it would write now (edited true). Every record is merged before any is
// written, so that a conflict writes nothing.

#include "common/archives/write_guard.h"
#include "platform/vb/archive.h"
#include "platform/vb/lock.h"
#include "platform/vb/record_save.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace amb::archives {

struct EsitoRiscrittura
{
    vb::SaveStatus stato = vb::SaveStatus::Written;
    std::string messaggio; // Failed: the message naming the file
};

// `letti`: the `count` records as the form read them; any other size counts the records as
// read just now. `esito`: what the messages say was not done ("il preventivo non è stato
// memorizzato"). With `guard`, each record is named to it before it is written; with
// `attuali`, it receives the records as they were read under the lock.
template <class R>
EsitoRiscrittura
riscriviblocco(vb::Archive<R>& archive, long first, int count, const std::vector<R>& letti,
               const std::function<void(R& r, int k, bool edited)>& fill, const std::string& esito,
               WriteGuard* guard = nullptr, std::vector<R>* attuali = nullptr)
{
    const auto failed = [&](const char* what, long n) {
        return EsitoRiscrittura{vb::SaveStatus::Failed,
                                std::string("Impossibile ") + what + " il file " + archive.path() +
                                    " (record " + std::to_string(n) + "): " + esito};
    };
    const vb::FileLock lock(archive.file(), static_cast<long long>(first - 1) * R::length,
                            static_cast<long long>(count) * R::length);
    if (!lock.locked())
        return {vb::SaveStatus::Failed,
                "Impossibile bloccare il file " + archive.path() + ": " + esito};
    std::vector<vb::RecordSave<R>> merged;
    merged.reserve(static_cast<size_t>(count));
    // The records the merge leaves as the file holds them: not written again.
    std::vector<bool> unchanged;
    unchanged.reserve(static_cast<size_t>(count));
    if (attuali)
        attuali->clear();
    for (int k = 1; k <= count; ++k) {
        const long n = first + k - 1;
        std::string bytes;
        bool exists = false;
        if (!vb::readRecordChecked(archive.file(), n, bytes, exists))
            return failed("leggere", n);
        const std::string read = bytes;
        if (attuali)
            attuali->push_back(exists ? vb::decodeRecord<R>(bytes) : R{});
        const R loaded = letti.size() == static_cast<size_t>(count)
                             ? letti[static_cast<size_t>(k - 1)]
                             : (exists ? vb::decodeRecord<R>(bytes) : R{});
        R shown = loaded;
        fill(shown, k, false);
        R edited = loaded;
        fill(edited, k, true);
        // Merged on the bytes just read under the block's lock, not read once more.
        merged.push_back(vb::mergeRead(std::move(bytes), exists, loaded, edited, &shown));
        unchanged.push_back(exists && merged.back().bytes == read);
        if (merged.back().status == vb::SaveStatus::Conflict)
            return {vb::SaveStatus::Conflict, {}};
        if (merged.back().status == vb::SaveStatus::Failed)
            return failed("leggere", n);
    }
    for (int k = 1; k <= count; ++k) {
        const long n = first + k - 1;
        if (unchanged[static_cast<size_t>(k - 1)])
            continue;
        if (guard && !guard->keep(archive, n))
            return {vb::SaveStatus::Failed, "Impossibile leggere il file " + guard->failed() +
                                                " (record " + std::to_string(n) + "): " + esito};
        if (!vb::writeMerged(archive, n, merged[static_cast<size_t>(k - 1)]))
            return failed("scrivere", n);
    }
    return {};
}

} // namespace amb::archives
