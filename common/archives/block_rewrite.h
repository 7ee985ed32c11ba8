#pragma once
// The rewrite of a stored document block (quotes, orders): under the lock of the whole block
// the block is read again, in one read, and of each record only the fields that differ between
// the record as the form read it and the same record with the form's values put in are written
// over it (vb::mergeChanges), so that what another program wrote meanwhile stays; a record the
// merge leaves as the file holds it is not written again, and each run of changed records is
// written in one write.
//
//     auto esito = riscriviblocco(prv, first, 200, caricato.letti, fill, "il preventivo ...");
//
// `fill(r, k, edited)` puts into record k (1 .. count) the values the form loaded (edited
// false: the form's own rewriting of what it read, which yields to another program's change)
// or the values it would write now (edited true). Every record is merged before any is
// written, so that a conflict writes nothing.

#include "common/archives/write_guard.h"
#include "platform/vb/archive.h"
#include "platform/vb/checked_runs.h"
#include "platform/vb/lock.h"
#include "platform/vb/record_save.h"

#include <functional>
#include <string>
#include <string_view>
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
    // The block read once under its lock.
    vb::CheckedRuns<R> runs(archive, first + count - 1, count);
    std::vector<vb::RecordSave<R>> merged;
    merged.reserve(static_cast<size_t>(count));
    // The records the merge leaves as the file holds them: not written again.
    std::vector<bool> unchanged;
    unchanged.reserve(static_cast<size_t>(count));
    // Each record as read, for the guard.
    std::vector<std::string> read;
    std::vector<bool> existed;
    if (attuali)
        attuali->clear();
    // The two encodings compared for each record, their memory kept from one to the next.
    std::string editedBytes, loadedBytes;
    for (int k = 1; k <= count; ++k) {
        const long n = first + k - 1;
        std::string_view view;
        if (!runs.bytes(n, view))
            return failed("leggere", n);
        const bool exists = !view.empty();
        // Bytes past the end of the file read as zero, as a record read alone gives them.
        std::string padded;
        if (view.size() < static_cast<size_t>(R::length)) {
            padded.assign(view);
            padded.resize(static_cast<size_t>(R::length), '\0');
            view = padded;
        }
        existed.push_back(exists);
        if (attuali)
            attuali->push_back(exists ? vb::decodeRecord<R>(view) : R{});
        R decoded;
        if (letti.size() != static_cast<size_t>(count) && exists)
            decoded = vb::decodeRecord<R>(view);
        const R& loaded =
            letti.size() == static_cast<size_t>(count) ? letti[static_cast<size_t>(k - 1)] : decoded;
        R edited = loaded;
        fill(edited, k, true);
        // A record the form changes nothing of stays as the file holds it: neither kept for
        // the guard nor written.
        if (exists) {
            vb::encodeRecord(edited, editedBytes);
            vb::encodeRecord(loaded, loadedBytes);
            if (editedBytes == loadedBytes) {
                vb::RecordSave<R> kept;
                kept.status = vb::SaveStatus::Written;
                merged.push_back(std::move(kept));
                unchanged.push_back(true);
                read.emplace_back();
                continue;
            }
        }
        std::string bytes(view);
        read.push_back(bytes);
        R shown = loaded;
        fill(shown, k, false);
        // Merged on the bytes just read under the block's lock, not read once more.
        merged.push_back(vb::mergeRead(std::move(bytes), exists, loaded, edited, &shown));
        unchanged.push_back(exists && merged.back().bytes == read.back());
        if (merged.back().status == vb::SaveStatus::Conflict)
            return {vb::SaveStatus::Conflict, {}};
        if (merged.back().status == vb::SaveStatus::Failed)
            return failed("leggere", n);
    }
    // Each run of changed records written in one go, each named to the guard first.
    for (int k = 1; k <= count;) {
        if (unchanged[static_cast<size_t>(k - 1)]) {
            ++k;
            continue;
        }
        const long from = first + k - 1;
        std::string run;
        for (; k <= count && !unchanged[static_cast<size_t>(k - 1)]; ++k) {
            const auto i = static_cast<size_t>(k - 1);
            if (guard)
                guard->keepRead(archive, first + k - 1, std::move(read[i]), existed[i]);
            run += merged[i].bytes;
        }
        if (!archive.file().writeRun(from, run))
            return failed("scrivere", from);
    }
    return {};
}

} // namespace amb::archives
