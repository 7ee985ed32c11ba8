#pragma once
// The save of a document's record that a window loaded and changed, together with the file that
// goes with it (a DDT's body, a receipt's rows): under the record's lock the record is read
// again, checked on those bytes, named to the save's guard, the fields the window changed are
// put over it, and the file is written just before the record, all before the lock is let go.
// A program that reads that file under the record's lock and marks the record there (an
// invoice marking the document invoiced) so finds the file as the record it reads goes with,
// and a save that finds the record marked meanwhile refuses before it writes anything.
//
//     std::string motivo;
//     const vb::SaveStatus s = amb::archives::salvasottolock(
//         ric, n, guard, caricata, nuova, [&](const RecFattura& ora) { return rifiuto(ora); },
//         "La ricevuta è stata modificata da un altro programma", motivo, [&] { return righe(); });

#include "common/archives/write_guard.h"
#include "platform/vb/archive.h"
#include "platform/vb/lock.h"
#include "platform/vb/record_save.h"

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace amb::archives {

// Writes over record `n` of `archive`, under the record's lock, the fields the window changed
// from `caricato` to `nuovo`, the record kept by `guard` first, unless `rifiuto` finds a reason
// in the record as the file holds it then; a field the window changed that another program
// changed too is refused with `cambiato`. `prima`, when given, writes what goes with the record
// under the same lock just before it. Refused: Conflict with the reason in `motivo`, nothing
// written. Written: `nuovo` holds what was written. Failed: the error is in the archive's Err,
// or `prima` failed.
template <class R>
vb::SaveStatus salvasottolock(
    vb::Archive<R>& archive, WriteGuard& guard, long n, const R& caricato, R& nuovo,
    const std::function<std::optional<std::string>(const std::type_identity_t<R>&)>& rifiuto,
    const std::string& cambiato, std::string& motivo, const std::function<bool()>& prima = {})
{
    const vb::FileLock lock = vb::lockRecord(archive, n);
    if (!lock.locked())
        return vb::SaveStatus::Failed;
    std::string bytes;
    bool exists = false;
    if (!vb::readRecordChecked(archive.file(), n, bytes, exists))
        return vb::SaveStatus::Failed;
    const R attuale = exists ? vb::decodeRecord<R>(bytes) : R{};
    if (std::optional<std::string> r = rifiuto(attuale)) {
        motivo = std::move(*r);
        return vb::SaveStatus::Conflict;
    }
    guard.keepRead(archive, n, bytes, exists);
    vb::RecordSave<R> s = vb::mergeRead<R>(std::move(bytes), exists, caricato, nuovo);
    if (s.status == vb::SaveStatus::Conflict) {
        motivo = cambiato;
        return s.status;
    }
    if (prima && !prima())
        return vb::SaveStatus::Failed;
    if (!vb::writeMerged(archive, n, s))
        return vb::SaveStatus::Failed;
    nuovo = std::move(s.written);
    return vb::SaveStatus::Written;
}

} // namespace amb::archives
