#pragma once
// A mark set on a record that a list or an import showed when its window was filled (a DDT
// or a receipt invoiced): the record is locked, read again under the lock, checked on those
// bytes, named to the save's guard and written, so that two desks never both mark it and a
// save that fails puts the mark back. What the save wrote before the mark reaches the disk
// first.
//
//     const amb::archives::Marcatura m = amb::archives::marcasottolock(
//         bol, n, &guard, [](const RecDdt& d) { return d.fatturato ? "...già fatturato" : ""; },
//         [](RecDdt& d) { d.fatturato = 1; });
//     if (m.esito == amb::archives::EsitoMarca::Rifiutato) ...m.messaggio says why...
//
// The check gives "" when the record may be marked, else what the person is told; nothing is
// written then. A record that cannot be locked, read or written is a failure, its cause in the
// archive's Err, for the caller to say with the message.

#include "common/archives/write_guard.h"
#include "platform/vb/archive.h"
#include "platform/vb/lock.h"

#include <string>
#include <utility>

namespace amb::archives {

enum class EsitoMarca {
    Segnato,   // checked and written under the lock
    Rifiutato, // the check refused it: nothing written
    Assente,   // it lies past the end of its file (another program shortened it): nothing written
    Fallito,   // it could not be locked, read or written
};

struct Marcatura
{
    EsitoMarca esito = EsitoMarca::Segnato;
    std::string messaggio; // the check's refusal, or the failure naming the file
    explicit operator bool() const { return esito == EsitoMarca::Segnato; }
};

// Marks record n of `archive`: under its lock, read, `check` on what the file holds then,
// `change` on it, named to `guard` (when given) before it is written.
template <class R, class Check, class Change>
Marcatura marcasottolock(vb::Archive<R>& archive, long n, WriteGuard* guard, Check&& check,
                         Change&& change)
{
    const vb::FileLock lock = vb::lockRecord(archive, n);
    if (!lock.locked())
        return {EsitoMarca::Fallito, "Impossibile scrivere il file " + archive.path()};
    R record;
    const vb::ReadStatus read = archive.read(n, record);
    if (read != vb::ReadStatus::Found)
        return {read == vb::ReadStatus::PastEnd ? EsitoMarca::Assente : EsitoMarca::Fallito,
                "Impossibile leggere il file " + archive.path() + " (record " + std::to_string(n) +
                    ")"};
    std::string refused = check(std::as_const(record));
    if (!refused.empty())
        return {EsitoMarca::Rifiutato, std::move(refused)};
    change(record);
    // What the mark names (the records of the save that sets it) is on the disk before it.
    if (!archive.file().flushOthers())
        return {EsitoMarca::Fallito, "Impossibile scrivere il file " + archive.file().err().file()};
    if (guard && !guard->keep(archive, n))
        return {EsitoMarca::Fallito, "Impossibile leggere il file " + guard->failed()};
    if (!archive.put(n, record))
        return {EsitoMarca::Fallito, "Impossibile scrivere il file " + archive.path()};
    return {};
}

} // namespace amb::archives
