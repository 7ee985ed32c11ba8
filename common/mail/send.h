#pragma once
// Sending one message by the route the mail settings choose. Every program that mails (the
// PDF program, the assistance client, the mailing kit) composes the message and hands it here.
//
//     amb::mail::MailSettings settings;
//     amb::mail::leggiposta(install, settings, err);   // err: a file there and unreadable
//     amb::mail::Sender sender(app, install, launcher);
//     amb::mail::Message m{recipient, subject, body, pdfPath};
//     amb::mail::Outcome o = sender.send(amb::mail::routeFor(settings.sendMode), settings, m);
//     if (!o.sent) app.msgBox("Invio e-mail non riuscito: " + o.cause ...);
//
// The routes:
// - Smtp: the suite's own SMTP dialogue (platform/net) to the server and port of the
//   settings, no authentication; a plain-text message with the attachment uuencoded after the
//   body. While it waits for the server the program's window events run.
// - MailSender: the mail-sender program `\ambwin\ambmail`, started with the command line of
//   comandoposta.h and waited for; it authenticates and sends by itself and shows its outcome.
// - Messaging: the desktop's mail program, through `xdg-email`, which opens a compose window
//   filled with recipient, subject, body and attachment (an empty subject or body left out, as
//   the program refuses an empty value); the person sends it from there.
//
// Addresses are checked before anything leaves: one that is not one mailbox (address.h) is
// refused with "Indirizzo e-mail non valido: " and the address. The two routes of the
// settings refuse first, with msgSettingsMissing, settings with no sender address or no server:
// they were never filled in.

#include "common/mail/address.h"
#include "common/mail/settings.h"

#include <functional>
#include <string>
#include <string_view>

namespace forms {
class Application;
}
namespace vb {
class Launcher;
}

namespace amb::mail {

enum class Route {
    Smtp,       // send mode 0
    MailSender, // send mode 2
    Messaging,  // any other send mode
};

// The route of a send mode for the PDF program and the assistance client: 0 (also an empty or
// wordy mode) Smtp, 2 MailSender, any other value Messaging.
Route routeFor(std::string_view sendMode);
// The mailing kit knows no mail-sender route: 0 Smtp, any other value Messaging.
Route kitRouteFor(std::string_view sendMode);

// Why nothing can be sent through `route` with `settings`, whatever the message: the settings
// never filled in (sender address or server empty), or a sender address that is not one; the
// cause fit to follow "Invio e-mail non riuscito: ", empty when the settings may serve.
std::string settingsCause(Route route, const MailSettings& settings);

struct Message
{
    std::string recipient;
    std::string subject;
    std::string body;       // lines separated by CR LF
    // The path of the file to attach, or several paths joined by ";" (the mail-sender program
    // takes one only); empty for none.
    std::string attachment;
};

struct Outcome
{
    bool sent = false;
    // When not sent: the cause in Italian, fit to follow "Invio e-mail non riuscito: ".
    std::string cause;
};

// The texts of the causes that the callers and the tests compare.
inline constexpr const char* msgSettingsMissing =
    "Compilare prima i parametri di posta elettronica (indirizzo del mittente e server di posta)";
inline constexpr const char* msgServerTimeout =
    "Impossibile inviare il messaggio: timeout del server.";

class Sender
{
public:
    // `app` runs the window events while the SMTP route waits and shows its timeout box;
    // `launcher` starts the mail-sender program and the desktop's mail program.
    Sender(forms::Application& app, const vb::Installation& install, vb::Launcher& launcher);

    // Sends `message` by `route` with the sender, server and account of `settings` (its
    // recipient, subject and body fields are not used). Never throws for a failed send.
    Outcome send(Route route, const MailSettings& settings, const Message& message);

    // Each reply of the SMTP server as it arrives (the hidden reply list of a window).
    void setReplyLog(std::function<void(const std::string&)> log) { replyLog_ = std::move(log); }
    // The program that opens the compose window ("xdg-email" unless changed).
    void setMessagingProgram(std::string program) { messagingProgram_ = std::move(program); }
    // The mail-sender route carries the password, protected, on its command line (the
    // assistance client does so); otherwise the field is empty and the program reads line 8 of
    // the settings file itself (the PDF program, the default).
    void setPasswordOnCommandLine(bool on) { passwordOnCommandLine_ = on; }
    // The SMTP route writes the older programs' header set: From, To and Subject only (see
    // platform/net/smtp.h).
    void setPlainHeaders(bool on) { plainHeaders_ = on; }
    // Time limits of the SMTP route, in seconds (8 to connect, 5 for each reply).
    void setSmtpTimeouts(double connectSeconds, double replySeconds);

private:
    Outcome sendSmtp(const MailSettings& settings, const Message& message);
    Outcome sendByMailSender(const MailSettings& settings, const Message& message);
    Outcome sendByMessaging(const Message& message);

    forms::Application& app_;
    const vb::Installation& install_;
    vb::Launcher& launcher_;
    std::function<void(const std::string&)> replyLog_;
    std::string messagingProgram_ = "xdg-email";
    double connectSeconds_ = 8;
    double replySeconds_ = 5;
    bool passwordOnCommandLine_ = false;
    bool plainHeaders_ = false;
};

} // namespace amb::mail
