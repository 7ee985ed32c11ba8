#pragma once
// The command line of the mail-sender program, `comandoposta`:
//
//     \ambwin\ambmail TOKEN|name|sender|server|user|password|recipient|port|receipt|priority|
//     attachment|subject|body
//
// (one line; TOKEN is the 7-character mail token of `ambrelo.lnc`). The body is everything after
// the twelfth "|" and may hold "|"; the other fields cannot. The password field is empty (the
// program then takes line 8 of the mail settings) or holds the protected form of line 8
// (password.h); it never holds the password in clear. The attachment is one path, or a single
// blank for none.

#include "common/launch/launch.h"

#include <optional>
#include <string>
#include <string_view>

namespace amb::mail {

// The program path callers start; the program lies in the installation root, not in the
// program folder.
inline constexpr const char* mailSenderPath = "\\ambwin\\ambmail";

struct MailCommand
{
    std::string displayName; // "***" selects the built-in relay
    std::string sender;
    std::string server;
    std::string userName;
    std::string password; // as carried: empty or protected
    std::string recipient;
    std::string port;
    std::string readReceipt; // "1" asks for a read receipt
    std::string priority;    // "1" sends with high priority
    std::string attachment;  // a path, or empty / blanks for none
    std::string subject;
    std::string body; // with its CR LF line ends
};

// The whole command line: program path, a blank, the token, "|" and the twelve fields. Every
// field but the body loses its surrounding blanks; an empty attachment becomes one blank.
std::string comandoposta(const launch::Tokens& tokens, const MailCommand& c);

// Splits the argument text (what follows the program path and its blank). nullopt when the
// token (letters compared without regard to case) is wrong or a "|" is missing: the program
// then ends at once.
std::optional<MailCommand> leggicomando(const launch::Tokens& tokens, std::string_view arguments);

// A switch field as the mail-sender program reads it: the numeric value rounded half to even
// is 1 (a value outside 16 bits is not).
bool switchOn(std::string_view field);

} // namespace amb::mail
