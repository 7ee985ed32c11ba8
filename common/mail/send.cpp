/*
 * Sends one message by the route that the send mode selects. Sender::send checks settings and
 * addresses, then passes the message to one of three private methods. The SMTP route talks to the
 * server within this process while window events run; the other two start a program and judge it
 * by its exit code. Failures come back as an Outcome with a cause for the user.
 */
#include "common/mail/send.h"

#include "common/mail/comandoposta.h"
#include "common/mail/password.h"

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/net/smtp.h"
#include "platform/vb/numbers.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace amb::mail {

namespace {

// CR LF, CR or LF as LF: the line ends a desktop program expects of its arguments.
std::string unixLines(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // Skips the LF of a CR LF pair, so that it gives one line end: "a\r\nb\rc" becomes
            // "a\nb\nc".
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The paths of an attachment field: one path, or several joined by ";".
std::vector<std::string> attachmentPaths(std::string_view field)
{
    std::vector<std::string> paths;
    std::size_t start = 0;
    // The last piece has no ";" after it, so its end is capped at the field's size and the next
    // start lies beyond it, which ends the loop. "a.pdf; b.pdf;" gives a.pdf and b.pdf; the empty
    // piece after the last ";" is dropped.
    while (start <= field.size()) {
        const std::size_t end = std::min(field.find(';', start), field.size());
        const std::string path = vb::trim(std::string(field.substr(start, end - start)));
        if (!path.empty())
            paths.push_back(path);
        start = end + 1;
    }
    return paths;
}

} // namespace

Route routeFor(std::string_view sendMode)
{
    // The mode is compared as a number: "2" gives MailSender and "1" gives Messaging.
    const double mode = sendModeNumber(sendMode);
    if (mode == 0)
        return Route::Smtp;
    return mode == 2 ? Route::MailSender : Route::Messaging;
}

Route kitRouteFor(std::string_view sendMode)
{
    // Unlike in routeFor, mode 2 ends up at Messaging here.
    return sendModeNumber(sendMode) == 0 ? Route::Smtp : Route::Messaging;
}

// The three objects are held by reference and must outlive the Sender.
Sender::Sender(forms::Application& app, const vb::Installation& install, vb::Launcher& launcher)
    : app_(app), install_(install), launcher_(launcher)
{
}

void Sender::setSmtpTimeouts(double connectSeconds, double replySeconds)
{
    // Read at the start of each SMTP send, so a change applies from the next one on.
    connectSeconds_ = connectSeconds;
    replySeconds_ = replySeconds;
}

std::string settingsCause(Route route, const MailSettings& settings)
{
    // The messaging route takes nothing from the settings, so they cannot stand in its way.
    if (route == Route::Messaging)
        return {};
    const std::string sender = vb::trim(settings.senderAddress);
    if (sender.empty() || vb::trim(settings.server).empty())
        return msgSettingsMissing;
    if (!validAddress(sender))
        return msgBadAddress + sender;
    return {};
}

Outcome Sender::send(Route route, const MailSettings& settings, const Message& message)
{
    // Settings never filled in are said as such, before the recipient: a copy to oneself has
    // the empty sender address as its recipient.
    const std::string sender = vb::trim(settings.senderAddress);
    if (route != Route::Messaging && (sender.empty() || vb::trim(settings.server).empty()))
        return {false, msgSettingsMissing};
    const std::string recipient = vb::trim(message.recipient);
    if (!validAddress(recipient))
        return {false, msgBadAddress + recipient};
    // Missing settings were dealt with above, so what this adds is the check of the sender
    // address. A bad recipient is therefore reported before a bad sender.
    if (const std::string cause = settingsCause(route, settings); !cause.empty())
        return {false, cause};
    switch (route) {
    case Route::Smtp:
        return sendSmtp(settings, message);
    case Route::MailSender:
        return sendByMailSender(settings, message);
    // Leaves the switch for the return below it, so every path of the function returns an outcome.
    case Route::Messaging:
        break;
    }
    return sendByMessaging(message);
}

Outcome Sender::sendSmtp(const MailSettings& settings, const Message& message)
{
    net::SmtpMail mail;
    mail.server = vb::trim(settings.server);
    mail.port = static_cast<int>(std::lround(vb::val(settings.port)));
    mail.displayName = vb::trim(settings.displayName);
    mail.sender = vb::trim(settings.senderAddress);
    mail.recipient = vb::trim(message.recipient);
    mail.subject = message.subject;
    mail.body = message.body;
    mail.plainHeaders = plainHeaders_;
    for (const std::string& path : attachmentPaths(message.attachment))
        mail.attachments.push_back(install_.resolve(path));
    net::SmtpHooks hooks;
    // Window handlers can run inside this call, before send returns, so callers must not count on
    // their window's state staying the same across it.
    hooks.poll = [this] { app_.doEvents(); };
    hooks.reply = replyLog_;
    hooks.connectSeconds = connectSeconds_;
    hooks.replySeconds = replySeconds_;
    const net::SmtpResult r = net::inviasmtp(mail, hooks);
    // The box comes in addition to the outcome: the caller still gets the result and its cause.
    if (r.connectTimedOut)
        app_.msgBox(msgServerTimeout, forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation);
    if (r.result == 0)
        return {true, {}};
    return {false, r.cause};
}

Outcome Sender::sendByMailSender(const MailSettings& settings, const Message& message)
{
    MailCommand c;
    c.displayName = settings.displayName;
    c.sender = settings.senderAddress;
    c.server = settings.server;
    c.userName = settings.userName;
    if (passwordOnCommandLine_) {
        vb::Err err;
        // An empty password gives an empty string, not nullopt, and the send goes on. Only a key
        // that cannot be used stops it, and the cause then names the key file.
        const std::optional<std::string> protectedForm =
            protectPassword(err, settings.password, passwordUse(settings));
        if (!protectedForm)
            return {false, "impossibile proteggere la password (" + err.file() + ")"};
        c.password = *protectedForm;
    }
    c.recipient = message.recipient;
    c.port = settings.port;
    c.readReceipt = settings.readReceipt;
    c.priority = settings.highPriority;
    // Counted with empty pieces left out, and refused before the program is started.
    if (attachmentPaths(message.attachment).size() > 1)
        return {false, "il programma di invio della posta allega un solo file"};
    c.attachment = message.attachment;
    c.subject = message.subject;
    c.body = message.body;
    const vb::ProcessStatus s = launcher_.run(comandoposta(launch::readTokens(install_), c));
    // A program that could not be started has no exit code to judge, so this is tested first and
    // gets a cause of its own.
    if (!s.started())
        return {false, "il programma di invio della posta non è installato (errore " +
                           std::to_string(s.number()) + ")"};
    if (s.exitCode != 0)
        return {false, "il programma di invio della posta non ha inviato il messaggio"};
    return {true, {}};
}

Outcome Sender::sendByMessaging(const Message& message)
{
    // The desktop's mail program refuses an option with an empty value: an empty subject or
    // body is left out.
    std::vector<std::string> args = {"--utf8"};
    // Option and value are separate arguments, so spaces and quotes in the text need no escaping
    // here.
    if (!message.subject.empty()) {
        args.emplace_back("--subject");
        args.push_back(message.subject);
    }
    if (!message.body.empty()) {
        args.emplace_back("--body");
        args.push_back(unixLines(message.body));
    }
    // The option is repeated for each file, so this route, like SMTP, takes several.
    for (const std::string& path : attachmentPaths(message.attachment)) {
        args.emplace_back("--attach");
        args.push_back(install_.resolve(path));
    }
    // The recipient is the one argument without an option and goes last. send() has already
    // checked it as an address.
    args.push_back(vb::trim(message.recipient));
    const vb::ProcessStatus s = launcher_.runOutside(messagingProgram_, args);
    if (!s.started())
        return {false, "nessun programma di posta elettronica disponibile (" + messagingProgram_ +
                           " non è installato)"};
    // Exit code 0 means that the message was handed to the mail program. The outcome then says
    // sent, although the person has yet to send it from the compose window.
    if (s.exitCode != 0)
        return {false, "il programma di posta elettronica non ha aperto il messaggio (codice " +
                           std::to_string(s.exitCode) + ")"};
    return {true, {}};
}

} // namespace amb::mail
