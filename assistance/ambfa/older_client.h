#pragma once
// The routines of the older assistance client that hold no window: its four mail settings,
// the default mail account, the titles of the update list, and the backup volumes mailed to
// the service.
//
//     ambfa::Recposta r;
//     if (ambfa::leggiparametri(install, r) != 0) ...          // fewer than four lines: -1
//     std::vector<std::string> lines = ambfa::elencaaggbase(list, false);   // the newer ones
//     ambfa::Volumes v = ambfa::creabackup(install, "007", [] {});         // amb1.bak, amb2.bak...

#include "common/service/updates.h"

#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <functional>
#include <string>
#include <vector>

namespace ambfa {

// The four mail settings: account name, display name, sender address, SMTP server.
struct Recposta
{
    std::string account;
    std::string displayName;
    std::string sender;
    std::string server;
};

// Lines 1 to 4 of `\ambwin\ambrelo.eml`: 0 when the four were read, -1 otherwise (the fields
// read keep what was read, the others what they held).
int leggiparametri(const vb::Installation& install, Recposta& r);
// Writes lines 1 to 4, keeping lines 5 to 10 of the newer client's file as they are; false
// with the failing file in `err`.
[[nodiscard]] bool scriviparametri(vb::Err& err, const vb::Installation& install,
                                   const Recposta& r);

// The accounts of the computer's default mail client, in the order found: 0 one at least,
// -1 the default client is not the one whose accounts are read, -2 none with a sender
// address.
int cercaaccount(std::vector<Recposta>& found);

// The title of an update entry: `lead` ("Programma " in the list, "programma " in the
// download) and the product, ": libreria aggiuntiva" for a whole product's library, or
// ": modulo " and the module; "Programma non riconosciuto" for an unknown code.
std::string titoloaggiornamento(const amb::service::UpdateEntry& e, const std::string& lead);
// The lines of the list window: every entry (`all`) or the newer ones, each its date and
// title, its description when not blank, an empty line; one line saying none was found.
std::vector<std::string> elencaaggbase(const amb::service::UpdateList& list, bool all);

inline constexpr const char* msgNoNewUpdate = "Non è stato trovato alcun nuovo aggiornamento";

// The backup volumes of a company folder, "\ambwin\amb<k>.bak", in the block format of the
// backup image.
struct Volumes
{
    int count = 0;                    // volumes written
    std::vector<std::string> omitted; // files left out: name and cause
    std::string failure;              // a volume that could not be written, with its cause
    bool refused = false; // the company could not be held: nothing written, `failure` says why
};
// The volume's path in the programs' form.
std::string volumePath(int k);
// The cause given for an entry left out of the volumes because it is a symbolic link, or any
// other entry that is no ordinary file: what it points at is never sent.
inline constexpr const char* msgNotOrdinary = "non è un file ordinario (collegamento o altro)";
// The names of `folder` that go into the volumes: "ambrelo.*" entries but folders, not
// AMBRELO.BAK.
std::vector<std::string> filedainviare(vb::Err& err, const std::string& folder);
// Writes the volumes of the company folder `code` (three digits; "" gives a folder with no
// files), the counters file first, holding the company shared from before the folder is listed
// to the last file (refused, nothing written, when work that rewrites the company has it alone
// or its lock file cannot be had); `perFile` runs after each file is taken, while the company's
// gate is held (the windows drawn: nothing that takes the person's input).
Volumes creabackup(const vb::Installation& install, const std::string& code,
                   const std::function<void()>& perFile);

} // namespace ambfa
