#pragma once
// Uuencoding of an attachment, in memory: the text that the suite's SMTP sender puts after the
// body of a message. Each line ends with CR LF:
//
//     (empty line)
//     begin 666 <name>         (its control characters, line breaks included, as "_")
//     one line per 45 bytes: the length character, then four characters per three bytes
//     `
//     end
//     (empty line)
//
// Values 1 to 63 are the characters 33 to 95; the value 0 is "`". "abc" gives "#86)C".

#include <string>
#include <string_view>

namespace net {

// The name part of a path: what follows the last "\" (or "/"), the whole path without one.
std::string attachmentName(std::string_view path);

// The encoded block of `bytes` under `name`.
std::string codificauue(std::string_view name, std::string_view bytes);

} // namespace net
