#pragma once
// The mail-sender program's own settings: the file `\ambwin\ambmail.cfg` beside the program,
// readable by its owner alone (mode 0600), of "name=value" lines:
//
//     relayhost=smtp.example.it       the built-in relay's server (field 1 "***")
//     relayaccount=automail@example.it
//     relaypassword={AMBSB2}...       the relay's password, protected for the relay's server,
//                                     port 25 and account (password.h)
//     footer=E.mail inviata con ...   the line under the rule at the end of every message
//     cafile=/path/ca.pem             certificate authorities in place of the system's (optional)
//     timeout=30                      seconds to wait for each reply of the server (optional)
//
// Missing names keep their defaults: no relay, the standard footer, the system's authorities.
// A file that others may read or write, or that another account owns, gives neither the relay's
// password nor the authorities: either would let another account choose who receives a
// password. A link or anything but an ordinary file in its place is not read (nothing is sent).

#include "platform/vb/installation.h"

#include <string>

namespace ambmail {

inline constexpr const char* defaultFooter = "E.mail inviata con Ambrelo per Windows - Zulmark";
// The port the built-in relay is reached on.
inline constexpr const char* relayPort = "25";

struct SenderSettings
{
    std::string relayHost;
    std::string relayAccount;
    std::string relayPassword; // in clear, once read
    std::string footer = defaultFooter;
    std::string caFile;
    long replySeconds = 30;
    // The file could be read by other users: its relay password is not taken.
    bool exposed = false;
    // The file is there but could not be read: what to say (the defaults above are not the
    // settings then, and nothing is sent with them).
    std::string unreadable;
};

// The refusal of a link, a pipe or a folder in the settings file's place.
inline constexpr const char* msgNotOrdinarySettings =
    "Non è un file ordinario (collegamento o altro): le impostazioni non vengono lette";

std::string senderSettingsPath(const vb::Installation& install);
SenderSettings readSenderSettings(const vb::Installation& install);

} // namespace ambmail
