#pragma once
// What an e-mail address of the suite is: one mailbox, a local part, "@" and a domain, and
// nothing more. Wherever an address is read (a customer's, a supplier's, the settings'),
// typed or imported it is checked here, because it is handed on whole: as the recipient of
// the suite's SMTP dialogue, in a header, and as the last argument of the desktop's mail
// program, which takes a text such as "mailto:c@x.it?bcc=spia@evil.it" or
// "mailto:c@x.it?attach=/etc/passwd" for a whole message (a hidden recipient, a local file
// attached). Header-only, so that the programs that only check an address (the masters and
// their imports) need not carry the mail routes.
//
//     if (!amb::mail::validAddress(address))
//         say(amb::mail::msgBadAddress + address);

#include <cstddef>
#include <string_view>

namespace amb::mail {

// The refusal of an address, followed by the address.
inline constexpr const char* msgBadAddress = "Indirizzo e-mail non valido: ";

// True when `address` is one mailbox, as is:
// - a local part of at most 64 characters: letters, digits and ! # $ ' * + - / = ^ _ ` { | } ~,
//   in dot-separated runs (no dot first, last or twice);
// - one "@";
// - a domain of dot-separated labels of letters, digits and "-" (not first or last);
// - characters beyond ASCII are taken as letters (an address of another alphabet).
// So no blank, no control character, no "<" or ">", no scheme ("mailto:"), no "?", "&" or
// "%" (which would begin or encode the fields of a message), no second "@".
inline bool validAddress(std::string_view address)
{
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos || address.size() > 254)
        return false;
    const std::string_view local = address.substr(0, at);
    const std::string_view domain = address.substr(at + 1);
    if (local.empty() || local.size() > 64 || domain.empty())
        return false;
    const auto letterOrDigit = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c >= 0x80;
    };
    constexpr std::string_view localSigns = "!#$'*+-/=^_`{|}~";
    char before = '.';
    for (const char ch : local) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '.') {
            if (before == '.')
                return false;
        } else if (!letterOrDigit(c) && localSigns.find(ch) == std::string_view::npos) {
            return false;
        }
        before = ch;
    }
    if (before == '.')
        return false;
    before = '.';
    for (const char ch : domain) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '.') {
            if (before == '.' || before == '-')
                return false;
        } else if (ch == '-') {
            if (before == '.')
                return false;
        } else if (!letterOrDigit(c)) {
            return false;
        }
        before = ch;
    }
    return before != '.' && before != '-';
}

} // namespace amb::mail
