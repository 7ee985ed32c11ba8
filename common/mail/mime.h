#pragma once
// The MIME message of the mail-sender program: an HTML page in Windows-1252 quoted-printable
// and, when there is one, an attachment in base64, with the headers From, Reply-To, To,
// Subject (encoded words when needed), Date, Message-ID, MIME-Version and, when asked,
// X-Priority and Disposition-Notification-To.
//
//     amb::mail::MimeParts p{...};
//     vb::Err err;
//     std::string data = amb::mail::mimeMessage(err, p, net::mailDate(now), net::messageId(dom));
//     if (err) ... the attachment could not be read (err names it) ...

#include "platform/vb/error.h"

#include <string>

namespace amb::mail {

struct MimeParts
{
    std::string displayName;
    std::string sender;
    std::string recipient;
    std::string subject;
    std::string html;       // the page, UTF-8
    std::string attachment; // a Linux path; empty for none
    bool highPriority = false;
    bool readReceipt = false;
};

// The message data, lines ended by CR LF; empty with `err` set when the attachment cannot be
// read.
std::string mimeMessage(vb::Err& err, const MimeParts& p, const std::string& date,
                        const std::string& messageIdText);

} // namespace amb::mail
