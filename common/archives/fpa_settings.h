#pragma once
// The company's electronic-invoice settings, record 1 of `ambrelo.fpa`, changed by a window
// over what another desk may have stored since the window read them:
//
//     amb::records::RecFatturaPA ora;
//     switch (amb::archives::aggiornaimpostazioni(err, path, ora, [&](RecFatturaPA& attuale) {
//         attuale.set(RecFatturaPA::progressivoInvio, mio);   // only what the window changed
//         return true;
//     })) { ... }

#include "common/records/fatturapa.h"
#include "platform/vb/error.h"

#include <functional>
#include <string>

namespace amb::archives {

enum class EsitoImpostazioni {
    Scritte,   // written: `ora` holds what the file holds now
    Conflitto, // `cambia` refused: nothing written
    Fallite,   // the file could not be locked, read or written: the error in `err`, naming it
};

// Under the lock of the file at `path` record 1 is read again into `ora` (blank when nothing is
// there), `cambia` puts over it what the window changed, and the record is written in its
// place, whatever follows it in the file kept, before the lock goes.
EsitoImpostazioni
aggiornaimpostazioni(vb::Err& err, const std::string& path, records::RecFatturaPA& ora,
                     const std::function<bool(records::RecFatturaPA& ora)>& cambia);

} // namespace amb::archives
