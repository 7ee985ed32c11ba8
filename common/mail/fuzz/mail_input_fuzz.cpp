// The mail library's readers of outside input, from arbitrary bytes: the mail-sender command
// line (split, then written as a message), the mail settings file and a protected password.
// None may crash, and a command line that splits must build a message.
#include "common/mail/comandoposta.h"
#include "common/mail/mime.h"
#include "common/mail/password.h"
#include "common/mail/settings.h"

#include "platform/testing/fixture.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ambtest::TestInstallation installation;
    static const bool configured = [] {
        ::setenv("XDG_CONFIG_HOME", (installation.root() + "/config").c_str(), 1);
        return true;
    }();
    (void)configured;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = vb::fromCp1252(bytes);

    const amb::launch::Tokens tokens = amb::launch::defaultTokens();
    if (const auto c = amb::mail::leggicomando(tokens, tokens.mail + "|" + text)) {
        amb::mail::MimeParts p;
        p.displayName = c->displayName;
        p.sender = c->sender;
        p.recipient = c->recipient;
        p.subject = c->subject;
        p.html = c->body;
        p.highPriority = amb::mail::switchOn(c->priority);
        p.readReceipt = amb::mail::switchOn(c->readReceipt);
        vb::Err err;
        if (amb::mail::mimeMessage(err, p, "Sat, 19 Dec 2026 08:00:00 +0100", "<x@y>").empty())
            std::abort(); // a message without attachment always has its headers
    }

    vb::Err err;
    if (!vb::writeFile(err, amb::mail::settingsPath(installation.install()), bytes))
        std::abort(); // the harness cannot run without its settings file
    amb::mail::MailSettings s;
    vb::Err readErr;
    amb::mail::leggiposta(installation.install(), s, readErr);
    readErr.dismiss("the harness only feeds the reader");
    amb::mail::unprotectPassword(std::string(amb::mail::protectedMarker) + text,
                                 amb::mail::passwordUse(s));
    return 0;
}
