/*
 * Sends one message described by the argument text, with the work done in the form's Load handler
 * rather than in run(). formLoad has leggicomando parse the arguments into the form's fields, then
 * inviamessaggio reads those fields back, builds the page and the MIME message and hands it to the
 * SMTP client. The status caption carries the outcome: formLoad compares it with msgSent, sets
 * sent_, and the exit code follows from sent_. A refused password or unreadable settings are noted
 * while parsing and reported only when sending starts, once a window is there to show them.
 */
#include "kits/ambmail/program.h"

#include "common/launch/held_folders.h"
#include "common/mail/mime.h"
#include "common/mail/password.h"
#include "common/mail/send.h"
#include "common/mail/settings.h"

#include "platform/forms/file_error.h"
#include "platform/net/authenticated_smtp.h"
#include "platform/net/mime_encoding.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <ctime>

namespace ambmail {

std::string textWithBreaks(const std::string& body)
{
    return vb::replace(body, "\r", "<br>");
}

std::string htmlPage(const std::string& text, const std::string& footer)
{
    const std::string q = "\"";
    // Both strings are joined in as HTML, so any markup they hold takes effect in the page.
    return "<!DOCTYPE HTML PUBLIC " + q + "-//W3C//DTD HTML 4.01 Transitional//EN" + q + " " + q +
           "http://www.w3.org/TR/1999/REC-html401-19991224/loose.dtd" + q + ">" +
           "<HTML lang=en xml:lang=" + q + "en" + q + " xmlns=" + q +
           "http://www.w3.org/1999/xhtml" + q + ">" + "<HEAD>" +
           "<META http-equiv=Content-Type content=text/html;charset=iso-8859-1>" +
           "<META content=" + q + "MSHTML 6.00.2900.3492" + q + " name=GENERATOR>" + "</HEAD>" +
           "<BODY>" + "<font face=" + q + "Arial" + q + " size=" + q + "2" + q + ">" +
           "<font size=" + q + "3" + q + ">" + text + "</font>" + "<br><br><br><HR/>" +
           "<font face=" + q + "Arial" + q + " size=" + q + "1" + q + ">" + "<font size=" + q +
           "1" + q + ">" + footer + "</font>" + "</BODY></HTML>";
}

// Members are built in the order the class declares them: install_ must come before folders_,
// which is made from it, and app_ before form_.
Program::Program(forms::Host& host, vb::Installation install, std::string argumentText)
    : app_(host, "Ambrelo Mail"), install_(std::move(install)),
      folders_(amb::archives::holdProgramFolder(install_)), argumentText_(std::move(argumentText)),
      form_(app_.make<FrmMain>(app_))
{
    form_->Load = [this] { formLoad(); };
    form_->Command1.Click = [this] { chiuditutto(); };
    form_->Command2.Click = [this] { chiuditutto(); };
    form_->Unload = [this](bool&) { app_.quit(sent_ ? 0 : 1); };
}

Program::~Program() = default;

int Program::run()
{
    // Not sent: exit code 1.
    if (amb::launch::foldersRefused(app_, folders_, 1))
        return app_.exitCode();
    return app_.run(*form_);
}

void Program::formLoad()
{
    if (!leggicomando()) {
        // A refused command line: no window, nothing sent.
        app_.quit(1);
        return;
    }
    FrmMain& f = *form_;
    f.show();
    f.msg.setCaption(msgSending);
    app_.setMousePointer(forms::MousePointer::Hourglass);
    // Lets the window draw the waiting caption before the send takes over the thread.
    app_.doEvents();
    inviamessaggio();
    app_.setMousePointer(forms::MousePointer::Default);
    // inviamessaggio returns nothing, so its caption is the result. A failure caption starts with
    // "Errore: " and cannot equal msgSent.
    if (vb::ucase(f.msg.caption()) == vb::ucase(msgSent)) {
        // Must be set before chiuditutto, which takes the exit code from it.
        sent_ = true;
        chiuditutto();
        return;
    }
    f.Command2.setVisible(true);
}

// Returns false only for a refused command line. A password that does not open still returns true,
// so that the window appears and inviamessaggio can give the reason.
bool Program::leggicomando()
{
    const std::optional<amb::mail::MailCommand> c =
        amb::mail::leggicomando(amb::launch::readTokens(install_), argumentText_);
    if (!c)
        return false;
    settings_ = readSenderSettings(install_);
    FrmMain& f = *form_;
    f.txtFromName.setText(c->displayName);
    f.txtFrom.setText(c->sender);
    f.txtServer.setText(c->server);
    f.txtUserName.setText(c->userName);
    // The password comes protected, or not at all: then it is line 8 of the mail settings. It
    // opens only for the server, port and user it was saved for, and the server named here
    // must be that one: the settings lie in the shared folder, where anyone who may write could
    // name a server of their own.
    std::string sealed = vb::trim(c->password);
    if (sealed.empty() && c->displayName != "***") {
        amb::mail::MailSettings mail;
        vb::Err err;
        amb::mail::leggiposta(install_, mail, err);
        // A password not read would only be refused by the server: the file is named here.
        if (err)
            forms::showFileError(app_, err, amb::mail::settingsPath(install_));
        sealed = mail.storedPassword;
    }
    // The key is made of the command line's values even when the password came from the mail
    // settings: one saved for localhost does not open when the command names 127.0.0.1.
    const std::optional<std::string> password =
        amb::mail::unprotectPassword(sealed, {c->server, c->port, c->userName});
    if (!password)
        passwordRefused_ = "la password di posta elettronica non è stata salvata per il server " +
                           vb::trim(c->server) + ", porta " + vb::trim(c->port) + ", utente " +
                           vb::trim(c->userName) +
                           ": indicarla di nuovo nei parametri di posta elettronica";
    f.txtPassword.setText(password.value_or(std::string()));
    f.txtTo.setText(c->recipient);
    f.txtporta.setText(c->port);
    f.ricevuta.setValue(amb::mail::switchOn(c->readReceipt) ? forms::CheckBox::Checked
                                                            : forms::CheckBox::Unchecked);
    f.priorita.setValue(amb::mail::switchOn(c->priority) ? forms::CheckBox::Checked
                                                         : forms::CheckBox::Unchecked);
    f.txtAttach.setText(c->attachment);
    f.txtSubject.setText(c->subject);
    f.txtMsg.setText(textWithBreaks(c->body));
    // "***" asks for the built-in relay: server, account, password and port are replaced, while
    // sender, recipient and text stay those of the command line. The refusal is cleared because it
    // concerned a server no longer used.
    if (c->displayName == "***") {
        f.txtFromName.setText(relayDisplayName);
        f.txtServer.setText(settings_.relayHost);
        f.txtUserName.setText(settings_.relayAccount);
        f.txtPassword.setText(settings_.relayPassword);
        f.txtporta.setText(relayPort);
        passwordRefused_.clear();
    }
    return true;
}

void Program::inviamessaggio()
{
    FrmMain& f = *form_;
    auto fail = [&](const std::string& cause) { f.msg.setCaption("Errore: " + cause); };
    if (!settings_.unreadable.empty())
        return fail(settings_.unreadable);
    if (!passwordRefused_.empty())
        return fail(passwordRefused_);
    // The finished page replaces the text in the field it was read from, so a second call would
    // wrap the page in another page.
    f.txtMsg.setText(htmlPage(f.txtMsg.text(), settings_.footer));

    const std::string sender = vb::trim(f.txtFrom.text());
    const std::string recipient = vb::trim(f.txtTo.text());
    // Checked before either address reaches a header or the SMTP dialogue; the domain taken below
    // also counts on the "@".
    for (const std::string& address : {sender, recipient}) {
        if (!amb::mail::validAddress(address))
            return fail(amb::mail::msgBadAddress + address);
    }
    // The relay is known by the display name leggicomando set. An exposed file stops only relay
    // mail here; other mail goes on without the file's authorities.
    if (f.txtFromName.text() == relayDisplayName && settings_.exposed)
        return fail("il file " + senderSettingsPath(install_) +
                    " deve essere leggibile solo dal suo proprietario");

    amb::mail::MimeParts parts;
    parts.displayName = f.txtFromName.text();
    parts.sender = sender;
    parts.recipient = recipient;
    parts.subject = f.txtSubject.text();
    parts.html = f.txtMsg.text();
    const std::string attachment = vb::trim(f.txtAttach.text());
    if (!attachment.empty())
        parts.attachment = install_.resolve(attachment);
    parts.highPriority = f.priorita.value() == forms::CheckBox::Checked;
    parts.readReceipt = f.ricevuta.value() == forms::CheckBox::Checked;
    vb::Err err;
    const std::string domain = sender.substr(sender.find('@') + 1);
    net::AuthenticatedMail mail;
    mail.message =
        amb::mail::mimeMessage(err, parts, net::mailDate(std::time(nullptr)), net::messageId(domain));
    // The message is complete before any connection is made, so an attachment that cannot be read
    // sends nothing at all.
    if (err)
        return fail("impossibile leggere l'allegato " + attachment);
    mail.server = vb::trim(f.txtServer.text());
    const std::optional<std::int32_t> port = vb::clng(vb::val(f.txtporta.text()));
    mail.port = port ? *port : 0;
    mail.userName = f.txtUserName.text();
    mail.password = f.txtPassword.text();
    mail.sender = sender;
    mail.recipient = recipient;
    mail.caFile = settings_.caFile;
    // On port 465 TLS starts with the first byte; on other ports, the relay's 25 among them, this
    // stays false.
    mail.implicitTls = mail.port == 465;
    mail.replySeconds = settings_.replySeconds;
    const net::AuthenticatedResult r = net::sendAuthenticated(mail, [this] { app_.doEvents(); });
    if (r.sent)
        f.msg.setCaption(msgSent);
    else
        fail(r.cause);
}

void Program::chiuditutto()
{
    app_.quit(sent_ ? 0 : 1);
}

} // namespace ambmail
