#pragma once
// AmbMail, the mail-sender program: sends one message, described whole by its command line
// (common/mail/comandoposta.h), through an SMTP server that asks for a user name and a password,
// and ends. Started by the PDF program and the assistance client, which wait for its end.
//
//     ambmail::Program program(host, install, argumentText);
//     int code = program.run();     // 0 sent, 1 not sent (or a refused command line)
//
// Forms: frmMain, the message's fields and the status line while it is sent; after a failure
// it shows "Errore: " and the cause and waits for "Ok" or "Chiudi".
// Files: reads `\ambwin\ambmail.cfg` (relay, footer; sender_settings.h) and, when the command
// line carries no password, line 8 of `\ambwin\ambrelo.eml`; writes nothing. Either password
// opens only for the server, port and user it was saved for (common/mail/password.h): one that
// does not open for those the command line names is said, and nothing is sent.

#include "kits/ambmail/frmmain.h"
#include "kits/ambmail/sender_settings.h"

#include "common/archives/own_folders.h"
#include "common/mail/comandoposta.h"

#include "platform/forms/application.h"
#include "platform/vb/installation.h"

#include <memory>
#include <string>
#include <vector>

namespace forms {
class Host;
}

namespace ambmail {

inline constexpr const char* msgSending = "Attendere - invio mail";
inline constexpr const char* msgSent = "Invio eseguito correttamente";
inline constexpr const char* relayDisplayName = "Automail ZUL";

// The HTML page of a message: the fixed page around `text` (already with its "<br>") and the
// footer line under a rule.
std::string htmlPage(const std::string& text, const std::string& footer);
// The message text as the page carries it: each CR becomes "<br>"; a LF after it stays.
std::string textWithBreaks(const std::string& body);

class Program
{
public:
    Program(forms::Host& host, vb::Installation install, std::string argumentText);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs the program to its end: the exit code, 0 when the message was sent.
    int run();

    FrmMain& main() { return *form_; }
    forms::Application& app() { return app_; }

private:
    void formLoad();
    bool leggicomando();
    void inviamessaggio();
    void chiuditutto();

    forms::Application app_;
    vb::Installation install_;
    // The installation's root, \ambwin and the program folder, held from the start to the end:
    // an attachment below them is read through them, never through a link; the program sends
    // nothing when one is refused.
    amb::archives::ProgramFolders folders_;
    std::string argumentText_;
    std::unique_ptr<FrmMain> form_;
    SenderSettings settings_;
    // Why no password is given to the server the command line names (empty when one is).
    std::string passwordRefused_;
    bool sent_ = false;
};

} // namespace ambmail
