#pragma once
// The suite's own SMTP sender: one plain-text message, with attachments uuencoded after the
// body, to a server that asks for no authentication, on the system's sockets.
//
//     net::SmtpMail mail{"smtp.example.it", 25, "Rossi Srl", "info@rossi.it",
//                        "cliente@example.it", "Fattura", "Gentile cliente,\r\n...", {pdf}};
//     net::SmtpHooks hooks;
//     hooks.poll = [&] { app.doEvents(); };          // window events between polls
//     net::SmtpResult r = net::inviasmtp(mail, hooks);
//     if (r.result != 0) ... r.cause ...             // r.connectTimedOut: no connection in time
//
// The dialogue: connect (8 seconds), the greeting (220), HELO with the computer's name (250),
// MAIL FROM (250), RCPT TO (250 or 251), DATA (354), the headers From, To, Subject, Date,
// Message-ID, MIME-Version and a Windows-1252 text/plain Content-Type, an empty line, the body,
// the attachments, "." (250), QUIT. A reply may span several lines and is read whole; each
// wait for a reply lasts at most 5 seconds (10 for the greeting), and so does each wait for
// data to leave. A line of the message data that begins with "." gets one more in front.
// Texts come in as UTF-8 and go out in Windows-1252. An address holding CR or LF is refused
// before the server is spoken to.

#include <functional>
#include <string>
#include <vector>

namespace net {

struct SmtpMail
{
    std::string server;
    int port = 25;
    std::string displayName;
    std::string sender;
    std::string recipient;
    std::string subject;
    std::string body; // lines separated by CR LF (LF, CR or LF CR are taken as line ends too)
    std::vector<std::string> attachments; // paths of files to attach, each uuencoded
    std::string localName; // the name sent with HELO; empty for the computer's host name
    // The older programs' header set: "From: name <sender>", "To: <recipient> " (a blank
    // before the line end) and "Subject: subject" only, written as they are, so a display
    // name or subject holding CR or LF is refused before the server is spoken to.
    bool plainHeaders = false;
};

struct SmtpHooks
{
    // Runs between two polls of the socket (a window's events); may be empty.
    std::function<void()> poll;
    // Receives each reply of the server as it has arrived, line ends included.
    std::function<void(const std::string&)> reply;
    double connectSeconds = 8;
    double replySeconds = 5;
};

struct SmtpResult
{
    int result = -1;              // 0 the server took the message, -1 it did not
    bool connectTimedOut = false; // no connection within the connect time limit
    int replyCode = 0;            // the code of the last reply read (0 when none)
    std::string cause;            // in Italian, when the result is -1
};

SmtpResult inviasmtp(const SmtpMail& mail, const SmtpHooks& hooks);

// The message data as it goes after DATA (before dot-stuffing and the closing "."), for the
// given date and identifier texts. Exposed so that the headers can be checked without a server.
std::string smtpMessageData(const SmtpMail& mail, const std::string& date,
                            const std::string& messageIdText, std::string* fileError = nullptr);

} // namespace net
