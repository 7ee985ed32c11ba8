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

#include "common/archives/document_numbers.h"
#include "common/archives/write_guard.h"
#include "platform/vb/archive.h"
#include "platform/vb/checked_runs.h"
#include "platform/vb/lock.h"
#include "platform/vb/record_save.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace amb::archives {

struct EsitoRiscrittura
{
    vb::SaveStatus stato = vb::SaveStatus::Written;
    std::string messaggio; // Failed: the message naming the file
    // Failed because the document's new number is another stored document's of the register and
    // year: the number refused and the first free one proposed.
    std::optional<NumberInUse> numeroUsato = {};
};

// `letti`: the `count` records as the form read them; any other size counts the records as
// read just now. `esito`: what the messages say was not done ("il preventivo non è stato
// memorizzato"). With `guard`, each record is named to it before it is written; with
// `attuali`, it receives the records as they were read under the lock, with `scritti` the
// records as the file holds them after the rewrite (what was merged where a record changed).
// `sottoLock`, when given, sees the whole block as read under the lock before any record is
// filled, so that what the rewrite puts may depend on the block as the file holds it now; when
// it returns false nothing is written and the rewrite ends as a conflict. `primaDiScrivere`,
// when given, runs once every record is merged, still under the block's lock and before any
// record is written (a larger save writes its own documents there, the block last): when it
// returns false nothing is written and the rewrite ends as a conflict too. `unaScrittura`
// writes the records from the first changed to the last in one write (those between as read),
// so that a crash leaves the block as it was or as rewritten, never in part.
template <class R>
EsitoRiscrittura
riscriviblocco(vb::Archive<R>& archive, long first, int count, const std::vector<R>& letti,
               const std::function<void(R& r, int k, bool edited)>& fill, const std::string& esito,
               WriteGuard* guard = nullptr, std::vector<R>* attuali = nullptr,
               std::vector<R>* scritti = nullptr,
               const std::function<bool(const std::vector<R>& letti)>& sottoLock = {},
               const std::function<bool()>& primaDiScrivere = {}, bool unaScrittura = false)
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
    // Of each record: whether it stays as the file holds it (the merge leaves it so: not
    // written again), whether it lay in the file, and, when it changes, its bytes as read (for
    // the guard) and as merged.
    struct Step
    {
        bool unchanged = true;
        bool existed = false;
        std::string read, merged;
    };
    std::vector<Step> steps(static_cast<size_t>(count));
    if (attuali)
        attuali->clear();
    if (scritti)
        scritti->clear();
    // The records and encodings worked on, their memory kept from one record to the next.
    R decoded, edited, shown;
    std::string editedBytes, loadedBytes, shownBytes, padded;
    std::vector<int> conflicts;
    // The block decoded first, for `sottoLock`, on the bytes the loop below takes again.
    std::vector<R> sotto;
    if (sottoLock) {
        sotto.reserve(static_cast<size_t>(count));
        for (int k = 1; k <= count; ++k) {
            std::string_view view;
            if (!runs.bytes(first + k - 1, view))
                return failed("leggere", first + k - 1);
            if (view.empty()) {
                sotto.emplace_back();
                continue;
            }
            padded.assign(view);
            padded.resize(static_cast<size_t>(R::length), '\0');
            sotto.push_back(vb::decodeRecord<R>(padded));
        }
        if (!sottoLock(sotto))
            return {vb::SaveStatus::Conflict, {}};
    }
    for (int k = 1; k <= count; ++k) {
        const long n = first + k - 1;
        Step& step = steps[static_cast<size_t>(k - 1)];
        std::string_view view;
        if (!runs.bytes(n, view))
            return failed("leggere", n);
        const bool exists = !view.empty();
        // Bytes past the end of the file read as zero, as a record read alone gives them.
        if (view.size() < static_cast<size_t>(R::length)) {
            padded.assign(view);
            padded.resize(static_cast<size_t>(R::length), '\0');
            view = padded;
        }
        step.existed = exists;
        const bool asRead = letti.size() != static_cast<size_t>(count);
        if (sottoLock)
            decoded = sotto[static_cast<size_t>(k - 1)];
        else if (asRead || attuali || scritti)
            decoded = exists ? vb::decodeRecord<R>(view) : R{};
        if (attuali)
            attuali->push_back(decoded);
        if (scritti)
            scritti->push_back(decoded);
        const R& loaded = asRead ? decoded : letti[static_cast<size_t>(k - 1)];
        edited = loaded;
        fill(edited, k, true);
        // A record the form changes nothing of stays as the file holds it: neither kept for
        // the guard nor written.
        if (exists && vb::storedAlike(edited, loaded))
            continue;
        vb::encodeRecord(edited, editedBytes);
        vb::encodeRecord(loaded, loadedBytes);
        if (exists && editedBytes == loadedBytes)
            continue;
        step.read.assign(view);
        shown = loaded;
        fill(shown, k, false);
        vb::encodeRecord(shown, shownBytes);
        // Merged on the bytes just read under the block's lock, not read once more.
        step.merged = step.read;
        const vb::SaveStatus merge = vb::mergeEncoded<R>(step.merged, exists, loadedBytes,
                                                         editedBytes, shownBytes, conflicts);
        if (merge == vb::SaveStatus::Conflict)
            return {vb::SaveStatus::Conflict, {}};
        step.unchanged = exists && step.merged == step.read;
    }
    // A record merged is as merged, every other one as read.
    if (scritti)
        for (int k = 1; k <= count; ++k)
            if (const Step& step = steps[static_cast<size_t>(k - 1)]; !step.merged.empty())
                (*scritti)[static_cast<size_t>(k - 1)] = vb::decodeRecord<R>(step.merged);
    if (primaDiScrivere && !primaDiScrivere())
        return {vb::SaveStatus::Conflict, {}};
    if (unaScrittura) {
        // The records between the first changed and the last go in the same write, as read.
        int primo = 0, ultimo = 0;
        for (int k = 1; k <= count; ++k)
            if (!steps[static_cast<size_t>(k - 1)].unchanged) {
                primo = primo == 0 ? k : primo;
                ultimo = k;
            }
        for (int k = primo; primo > 0 && k <= ultimo; ++k) {
            Step& step = steps[static_cast<size_t>(k - 1)];
            if (!step.unchanged)
                continue;
            std::string_view view;
            if (!runs.bytes(first + k - 1, view))
                return failed("leggere", first + k - 1);
            step.existed = !view.empty();
            step.read.assign(view);
            step.read.resize(static_cast<size_t>(R::length), '\0');
            step.merged = step.read;
            step.unchanged = false;
        }
    }
    // Each run of changed records written in one go, each named to the guard first.
    std::string run;
    for (int k = 1; k <= count;) {
        if (steps[static_cast<size_t>(k - 1)].unchanged) {
            ++k;
            continue;
        }
        const long from = first + k - 1;
        run.clear();
        for (; k <= count && !steps[static_cast<size_t>(k - 1)].unchanged; ++k) {
            Step& step = steps[static_cast<size_t>(k - 1)];
            if (guard)
                guard->keepRead(archive, first + k - 1, std::move(step.read), step.existed);
            run += step.merged;
        }
        if (!archive.file().writeRun(from, run))
            return failed("scrivere", from);
    }
    return {};
}

} // namespace amb::archives
