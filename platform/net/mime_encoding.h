#pragma once
// The encodings of Internet mail that the suite's senders write: base64 in lines, quoted-
// printable, encoded words for headers, the date and the message identifier. Texts come in as
// UTF-8 and leave in Windows-1252, the code page of every text of the suite; the results are
// plain ASCII.

#include <ctime>
#include <string>
#include <string_view>

namespace net {

// Base64 (RFC 2045) of `bytes`, in lines of 76 characters each ended by CR LF.
std::string base64Lines(std::string_view bytes);

// Quoted-printable (RFC 2045) of `bytes`, which are taken as they are: CR LF pairs stay line
// ends, every other CR or LF, "=", and bytes outside printable ASCII are coded; lines are
// broken with soft line breaks before 76 characters; a blank or tab before a line end is coded.
// A last line without a line end gets none.
std::string quotedPrintable(std::string_view bytes);

// A header value: `utf8` as it is when it is printable ASCII, else as encoded words
// "=?windows-1252?Q?...?=" (RFC 2047) of at most 75 characters, joined by CR LF and a blank.
// CR and LF never pass into the result: they become blanks first.
std::string headerText(std::string_view utf8);

// A display name followed by the address in angle brackets, the name as a quoted string or
// encoded words when it needs them; the address alone in brackets when the name is empty.
std::string mailbox(std::string_view displayName, std::string_view address);

// The Date header's value for `when` in the computer's time zone (RFC 5322):
// "Sat, 19 Dec 2026 08:15:00 +0100".
std::string mailDate(std::time_t when);

// A new message identifier "<random.hex@domain>" (RFC 5322), brackets included.
std::string messageId(std::string_view domain);

} // namespace net
