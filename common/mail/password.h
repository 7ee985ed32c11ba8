#pragma once
// Protection of the mail password, as line 8 of the mail settings and field 5 of the
// mail-sender command line carry it. The protected form is a marker followed by base64 of a
// random nonce and the password sealed (XChaCha20-Poly1305) under a key of the user, kept in
// the user's configuration folder (`$XDG_CONFIG_HOME/ambrelo/posta.key`, else `~/.config/...`,
// mode 0600, made on first use). Only the programs of the suite run by the same user on the same
// computer can turn it back.
//
// The seal covers the server, port and user the password is for (PasswordUse): it opens for
// those only. The settings lie in the shared folder, and whoever may write there could name a
// server of their own beside the person's protected password; such a password does not open
// for that server, so it is never given to it.
//
//     const amb::mail::PasswordUse use{server, port, user};
//     auto line = amb::mail::protectPassword(err, clear, use); // nullopt: key unusable
//     std::optional<std::string> clear = amb::mail::unprotectPassword(line, use);
//
// An empty password stays empty. A text without a marker is a password stored in clear by an
// older version and is answered as it is. The form earlier versions sealed for no server
// (unboundMarker) never opens: its password is asked for again.

#include "platform/vb/error.h"

#include <optional>
#include <string>
#include <string_view>

namespace amb::mail {

inline constexpr std::string_view protectedMarker = "{AMBSB2}";
inline constexpr std::string_view unboundMarker = "{AMBSB1}";

// What a password is given to. The server is compared without regard to case and blanks around
// it, the port as the number the sender connects to, the user name without the blanks around
// it.
struct PasswordUse
{
    std::string server;
    std::string port;
    std::string userName;
};

// Whether a password protected for `a` opens for `b`.
bool samePasswordUse(const PasswordUse& a, const PasswordUse& b);

// The path of the user's key file.
std::string passwordKeyPath();

// True when the text is in a protected form (this one or the earlier unbound one).
bool isProtected(std::string_view text);

// The protected form of `clear` for `use`; nullopt, with the key file in `err`, when the key
// cannot be read or made.
std::optional<std::string> protectPassword(vb::Err& err, std::string_view clear,
                                           const PasswordUse& use);

// The password of a protected text; the text itself when it is not protected; nullopt when it
// is protected but does not open for `use` under this user's key (another server, port or
// user, another user's key, a changed key, damage, the earlier unbound form).
std::optional<std::string> unprotectPassword(std::string_view text, const PasswordUse& use);

} // namespace amb::mail
