/*
 * Builds the whole message as one string, headers first and body after. The attachment is read
 * before anything is composed, so a failed read yields an empty string and no partial message.
 * Without an attachment the HTML part's own headers complete the header block; with one, the same
 * part moves into a multipart/mixed body, followed by the file in base64.
 */
#include "common/mail/mime.h"

#include "platform/net/mime_encoding.h"
#include "platform/net/uuencode.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

#include <random>

namespace amb::mail {

namespace {

std::string boundary()
{
    // In quoted-printable "=" is followed by hex digits or a line end, and base64 has no "_", so
    // text starting with "=_" cannot turn up inside either part and end it early.
    std::random_device device;
    return "=_ambrelo_" + std::to_string(device()) + "_" + std::to_string(device());
}

std::string contentTypeOf(const std::string& name)
{
    return vb::lcase(vb::right(name, 4)) == ".pdf" ? "application/pdf" : "application/octet-stream";
}

// A file name parameter: a quoted string when plain ASCII, else RFC 2047 words in quotes, which
// the common mail readers take.
std::string nameParameter(const std::string& name)
{
    const std::string value = net::headerText(name);
    std::string quoted = "\"";
    for (const char c : value) {
        // Inside a quoted string these two characters need a backslash: a"b becomes "a\"b".
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

std::string mimeMessage(vb::Err& err, const MimeParts& p, const std::string& date,
                        const std::string& messageIdText)
{
    std::string attachmentBytes;
    if (!p.attachment.empty()) {
        // An attachment is an ordinary file: what a link in its place points at is not sent.
        bool notOrdinary = false;
        if (!vb::readOrdinaryFile(err, p.attachment, attachmentBytes, notOrdinary)) {
            // This case is told by the flag, so the error that names the path is raised here.
            if (notOrdinary)
                err.raise(vb::ErrorCode::PathFileAccess, p.attachment);
            return {};
        }
    }
    std::string m;
    m += "From: " + net::mailbox(p.displayName, p.sender) + "\r\n";
    m += "Reply-To: " + net::mailbox({}, p.sender) + "\r\n";
    m += "To: " + net::mailbox({}, p.recipient) + "\r\n";
    m += "Subject: " + net::headerText(p.subject) + "\r\n";
    m += "Date: " + date + "\r\n";
    m += "Message-ID: " + messageIdText + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    if (p.highPriority)
        m += "X-Priority: 1\r\n";
    if (p.readReceipt)
        m += "Disposition-Notification-To: " + net::mailbox({}, p.sender) + "\r\n";
    // The part brings its own headers and the blank line after them, so it fits both behind the
    // message headers and behind a delimiter line. The page is converted first, to match the
    // charset it declares.
    const std::string htmlPart = "Content-Type: text/html; charset=windows-1252\r\n"
                                 "Content-Transfer-Encoding: quoted-printable\r\n\r\n" +
                                 net::quotedPrintable(vb::toCp1252(p.html));
    if (p.attachment.empty())
        return m + htmlPart + "\r\n";
    const std::string b = boundary();
    const std::string name = net::attachmentName(p.attachment);
    m += "Content-Type: multipart/mixed; boundary=\"" + b + "\"\r\n\r\n";
    m += "--" + b + "\r\n" + htmlPart + "\r\n";
    m += "--" + b + "\r\n";
    m += "Content-Type: " + contentTypeOf(name) + "; name=" + nameParameter(name) + "\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "Content-Disposition: attachment; filename=" + nameParameter(name) + "\r\n\r\n";
    m += net::base64Lines(attachmentBytes);
    // Nothing adds a line end before the closing delimiter, so base64Lines has to end its own last
    // line.
    m += "--" + b + "--\r\n";
    return m;
}

} // namespace amb::mail
