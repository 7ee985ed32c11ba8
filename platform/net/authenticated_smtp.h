#pragma once
// The authenticated SMTP client of the mail-sender program, over libcurl: one message, already
// written whole (headers and body), to one recipient.
//
//     net::AuthenticatedMail m{server, port, user, password, from, to, messageBytes};
//     net::AuthenticatedResult r = net::sendAuthenticated(m);
//     if (!r.sent) show("Errore: " + r.cause);
//
// With `implicitTls` (the callers set it for port 465) the connection is TLS from the first
// byte; otherwise it must switch to TLS with STARTTLS, and a server that does not offer it is
// refused: the user name and the password never travel in clear. The server's certificate is
// verified against the system's authorities (or those of `caFile` when given, read as authority.h
// says) and its name. The password goes to the server alone: nothing is logged.

#include <functional>
#include <string>

namespace net {

struct AuthenticatedMail
{
    std::string server;
    int port = 25;
    std::string userName;
    std::string password;
    std::string sender;    // the address for MAIL FROM
    std::string recipient; // the address for RCPT TO
    std::string message;   // the message data, lines ended by CR LF
    std::string caFile;    // a file of certificate authorities; empty for the system's
    bool implicitTls = false;
    long connectSeconds = 15; // to make the connection
    long replySeconds = 30;   // for each reply of the server
    long totalSeconds = 600;  // for the whole send
};

struct AuthenticatedResult
{
    bool sent = false;
    std::string cause; // in Italian, when not sent
};

// `progress`, when given, runs while the transfer goes on (a window's events).
AuthenticatedResult sendAuthenticated(const AuthenticatedMail& mail,
                                      const std::function<void()>& progress = {});

} // namespace net
