#pragma once
// Protection of the mail password, as line 8 of the mail settings and field 5 of the
// mail-sender command line carry it. The protected form is a marker followed by base64 of a
// random nonce and the secret box of the password under a key of the user, kept in the user's
// configuration folder (`$XDG_CONFIG_HOME/ambrelo/posta.key`, else `~/.config/...`, mode 0600,
// made on first use). Only the programs of the suite run by the same user on the same computer
// can turn it back.
//
//     auto line = amb::mail::protectPassword(err, clear);   // nullopt: key unusable (err says)
//     std::string clear = amb::mail::unprotectPassword(line);
//
// An empty password stays empty. A text without the marker is a password stored in clear by
// an older version and is answered as it is.

#include "platform/vb/error.h"

#include <optional>
#include <string>
#include <string_view>

namespace amb::mail {

inline constexpr std::string_view protectedMarker = "{AMBSB1}";

// The path of the user's key file.
std::string passwordKeyPath();

// True when the text is in the protected form.
bool isProtected(std::string_view text);

// The protected form of `clear`; nullopt, with the key file in `err`, when the key cannot be
// read or made.
std::optional<std::string> protectPassword(vb::Err& err, std::string_view clear);

// The password of a protected text; the text itself when it is not protected; nullopt when it
// is protected but does not open under this user's key (another user, a changed key, damage).
std::optional<std::string> unprotectPassword(std::string_view text);

} // namespace amb::mail
