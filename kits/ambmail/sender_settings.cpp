#include "kits/ambmail/sender_settings.h"

#include "common/mail/password.h"
#include "platform/forms/file_error.h"

#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/textfile.h"

#include <unistd.h>

namespace ambmail {

std::string senderSettingsPath(const vb::Installation& install)
{
    return install.resolve("\\ambwin\\ambmail.cfg");
}

SenderSettings readSenderSettings(const vb::Installation& install)
{
    SenderSettings s;
    const std::string path = senderSettingsPath(install);
    // Opened once, never through a link: the mode and the owner looked at are those of the
    // bytes read, whatever another account renames over the name meanwhile.
    vb::Err err;
    std::string bytes;
    bool notOrdinary = false;
    vb::FileOwner owner;
    if (!vb::readOrdinaryFile(err, path, bytes, notOrdinary, owner)) {
        if (vb::isMissing(err)) {
            err.dismiss("no settings file: the defaults");
            return s;
        }
        if (notOrdinary)
            err.raise(vb::ErrorCode::PathFileAccess, path, 0, msgNotOrdinarySettings);
        s.unreadable = forms::fileErrorText(err, path);
        return s;
    }
    s.exposed = (owner.mode & 077) != 0 || owner.user != ::geteuid();
    std::vector<std::string> lines;
    vb::LineCursor cursor(bytes);
    for (std::string_view line; cursor.next(line);)
        lines.push_back(vb::fromCp1252(line));
    std::string relayPassword;
    for (const std::string& line : lines) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string name = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        if (name == "relayhost")
            s.relayHost = value;
        else if (name == "relayaccount")
            s.relayAccount = value;
        else if (name == "relaypassword" && !s.exposed)
            relayPassword = value;
        else if (name == "footer")
            s.footer = value;
        else if (name == "cafile" && !s.exposed)
            // The authorities that vouch for the mail server, and so decide who receives the
            // password: taken only from a file no other account can change.
            s.caFile = value;
        else if (name == "timeout" && vb::val(value) >= 1)
            s.replySeconds = static_cast<long>(vb::val(value));
    }
    // The relay's password opens only for the relay's server, port and account.
    s.relayPassword =
        amb::mail::unprotectPassword(relayPassword, {s.relayHost, relayPort, s.relayAccount})
            .value_or(std::string());
    return s;
}

} // namespace ambmail
