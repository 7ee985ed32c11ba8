#include "common/mail/settings.h"

#include "platform/registry/registry.h"
#include "platform/vb/strings.h"

#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/textfile.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

namespace amb::mail {

namespace {

// One reader for both rules: `lastLine` is 6 for the mailing kit, 10 for the other programs.
int readSettings(const vb::Installation& install, MailSettings& s, int lastLine, vb::Err& err)
{
    // Missing, or cut short: -1 or 0 with the lines read so far, the rest at their defaults.
    // A file that is there and cannot be read: -1 and its failure left in `err`.
    const auto done = [&err](int result) {
        vb::clearIfPastEnd(err);
        return err ? -1 : result;
    };
    vb::TextReader in(err);
    if (!in.open(settingsPath(install), vb::settingsFileLimit))
        return done(-1);
    const std::array<std::string*, 4> head = {&s.accountKey, &s.displayName, &s.senderAddress,
                                              &s.server};
    for (std::string* field : head) {
        if (!in.readLine(*field))
            return done(-1);
    }
    std::string port = s.port;
    std::string mode = s.sendMode;
    const bool portRead = in.readLine(port);
    const bool modeRead = portRead && in.readLine(mode);
    if (!modeRead) {
        // A file of the older client: lines 5 and 6 take their defaults together.
        s.port = "25";
        s.sendMode = "0";
        return done(0);
    }
    s.port = port;
    s.sendMode = mode;
    if (lastLine <= 6)
        return done(0);
    if (!in.readLine(s.userName))
        return done(0);
    std::string line8;
    if (!in.readLine(line8))
        return done(0);
    s.storedPassword = line8;
    // A line that does not open for this server, port and user under this user's key gives no
    // password rather than its protected text, which no server would take.
    s.password = unprotectPassword(s.storedPassword, passwordUse(s)).value_or(std::string());
    if (in.readLine(s.highPriority))
        in.readLine(s.readReceipt);
    return done(0);
}

} // namespace

std::string settingsPath(const vb::Installation& install)
{
    return install.resolve("\\ambwin\\ambrelo.eml");
}

int leggiposta(const vb::Installation& install, MailSettings& s, vb::Err& err)
{
    return readSettings(install, s, 10, err);
}

int leggeconfig(const vb::Installation& install, MailSettings& s, vb::Err& err)
{
    return readSettings(install, s, 6, err);
}

int leggiaccountposta(std::vector<MailAccount>& accounts)
{
    using reg::Root;
    const std::string client =
        reg::leggivalore(Root::LocalMachine, "software\\clients\\mail", "", reg::Kind::Text, {})
            .text;
    if (vb::lcase(client) != "outlook express")
        return -1;
    const std::vector<std::string> identities = reg::elencachiavi(Root::CurrentUser, "identities");
    if (identities.empty())
        return -2;
    const std::string identity = "identities\\" + identities.front() + "\\software\\microsoft\\";
    const std::string manager = "software\\microsoft\\internet account manager";
    if (reg::esistechiave(Root::CurrentUser, identity + "internet account manager") ||
        !reg::esistechiave(Root::CurrentUser, identity + "outlook express") ||
        !reg::esistechiave(Root::CurrentUser, manager))
        return -2;
    const std::string list = manager + "\\Accounts";
    const std::size_t before = accounts.size();
    for (const std::string& key : reg::elencachiavi(Root::CurrentUser, list)) {
        const auto text = [&](const char* name) {
            return reg::leggivalore(Root::CurrentUser, list + "\\" + key, name, reg::Kind::Text, {})
                .text;
        };
        const std::string address = text("SMTP Email address");
        if (address.empty())
            continue;
        accounts.push_back({key, address, text("SMTP Server"), text("SMTP Display Name")});
    }
    return accounts.size() > before ? 0 : -2;
}

PasswordUse passwordUse(const MailSettings& s)
{
    return {s.server, s.port, s.userName};
}

bool sameValues(const MailSettings& a, const MailSettings& b)
{
    const auto values = [](const MailSettings& s) {
        return std::tie(s.accountKey, s.displayName, s.senderAddress, s.server, s.port,
                        s.sendMode, s.userName, s.password, s.highPriority, s.readReceipt);
    };
    return values(a) == values(b);
}

bool scriviposta(vb::Err& err, const vb::Installation& install, const MailSettings& s)
{
    // A password line this program cannot open for these values is another user's or another
    // server's: it stays as it was (where it opens, no password means none).
    const bool keepStored =
        s.password.empty() && !unprotectPassword(s.storedPassword, passwordUse(s));
    const std::optional<std::string> line8 =
        keepStored ? s.storedPassword : protectPassword(err, s.password, passwordUse(s));
    if (!line8)
        return false;
    return vb::writeTextFile(err, settingsPath(install),
                             {s.accountKey, s.displayName, s.senderAddress, s.server, s.port,
                              s.sendMode, s.userName, *line8, s.highPriority, s.readReceipt});
}

bool writeFirstFour(vb::Err& err, const vb::Installation& install, const MailSettings& s)
{
    std::vector<std::string> lines = vb::readTextFile(err, settingsPath(install));
    vb::clearIfMissing(err);
    if (err)
        return false;
    lines.resize(std::max<std::size_t>(lines.size(), 4));
    if (lines.size() > 10)
        lines.resize(10);
    lines[0] = s.accountKey;
    lines[1] = s.displayName;
    lines[2] = s.senderAddress;
    lines[3] = s.server;
    return vb::writeTextFile(err, settingsPath(install), lines);
}

double sendModeNumber(std::string_view sendMode)
{
    return vb::val(sendMode);
}

bool flagOn(std::string_view flag)
{
    return vb::val(flag) != 0;
}

} // namespace amb::mail
