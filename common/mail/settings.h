#pragma once
// The mail settings of the installation: the text file `\ambwin\ambrelo.eml` that the
// assistance client keeps and every program that sends mail reads.
//
//     amb::mail::MailSettings s;
//     vb::Err err;
//     if (amb::mail::leggiposta(install, s, err) != 0) ... // missing or short file: -1
//     if (err) ...there and unreadable (-1 too): say it, and never write the defaults over it...
//     s.sendMode = "2";
//     vb::Err err;
//     if (!amb::mail::scriviposta(err, install, s)) show(err);   // names the failing file
//
// The file has one value a line, Windows-1252, CR LF: 1 account key, 2 display name, 3 sender
// address, 4 SMTP server, 5 port, 6 send mode, 7 user name, 8 password (protected for the
// server, port and user of lines 4, 5 and 7, see password.h), 9 high priority, 10 read receipt.
// Older clients wrote lines 1 to 4 only; every reader takes such a file, with port "25" and send
// mode "0". The file lies in the shared folder: a password line opens only for the server, port
// and user it was saved for, and one that does not open here is written back as it was.

#include "common/mail/password.h"

#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <string>
#include <string_view>
#include <vector>

namespace amb::mail {

// The mail record: thirteen texts, in the order the programs keep them. Ten are lines of the
// file; recipient, subject and body belong to the message being sent and are never stored.
struct MailSettings
{
    std::string senderAddress; // line 3
    std::string accountKey;    // line 1, written back unchanged
    std::string server;        // line 4
    std::string displayName;   // line 2
    std::string port = "25";   // line 5
    std::string sendMode = "0"; // line 6
    std::string recipient;
    std::string subject;
    std::string body;
    std::string userName;        // line 7
    std::string password;        // line 8, in clear in memory only
    // Line 8 as the file holds it: what a program that cannot open it writes back (scriviposta),
    // and what the mail-sender program opens for the server it is told to send through.
    std::string storedPassword;
    std::string highPriority = "0"; // line 9
    std::string readReceipt = "0";  // line 10
};

// "\ambwin\ambrelo.eml" of the installation.
std::string settingsPath(const vb::Installation& install);

// Reads the settings file into `s`. Answers 0 when lines 1 to 4 were read, -1 otherwise (the
// fields read so far keep what was read, the others what they held). When line 5 or 6 is
// missing, port "25" and send mode "0" replace whatever line 5 gave and nothing more is read;
// otherwise lines 7 to 10 are read as far as the file goes. Line 8 is kept as it is in
// `storedPassword` and turned back into the password when it opens for the server, port and
// user lines 4, 5 and 7 name (a line in clear, from an older version, is taken as it is);
// otherwise the password is empty. Each line is taken
// whole, blanks included. A file that is there and cannot be read answers -1 and leaves its
// failure in `err`: what it holds is not known, so nothing may be written over it.
int leggiposta(const vb::Installation& install, MailSettings& s, vb::Err& err);

// The mailing kit's reading: the same rule for lines 1 to 6 only; lines 7 to 10 and the
// fields they fill are left alone.
int leggeconfig(const vb::Installation& install, MailSettings& s, vb::Err& err);

// One account of the computer's default mail client.
struct MailAccount
{
    std::string accountKey; // the name of the account's key
    std::string senderAddress;
    std::string server;
    std::string displayName;
};

// The accounts of the computer's default mail client, the fallback of a missing settings file,
// read from the registry (platform/registry; this system has none, so unless keys are put there
// the answer is -1). The client is named by the unnamed value of "software\clients\mail" of
// the machine, and only the one desktop client whose accounts are known is read: -1 for any
// other. Its accounts lie under the current user's
// "software\microsoft\internet account manager\Accounts" when the first identity listed
// under "identities" has that client's key and no account manager of its own; each account with
// a sender address is appended to `accounts` in the order listed. 0 when one was found at
// least, -2 when none.
int leggiaccountposta(std::vector<MailAccount>& accounts);

// Whether the ten values scriviposta writes are the same in both (the password in clear).
bool sameValues(const MailSettings& a, const MailSettings& b);

// Writes the ten lines of the file, replacing it whole, line 8 in protected form for the server,
// port and user of `s`. Without a password, a stored line that does not open for them (another
// user's, another server's) is written back as it was. False, with the failing file in `err`,
// when the file cannot be written or the password cannot be protected (then the old file stays
// as it was: the password is never written in clear).
[[nodiscard]] bool scriviposta(vb::Err& err, const vb::Installation& install,
                               const MailSettings& s);

// The older clients' writing: lines 1 to 4 from `s`, and lines 5 to 10 of a file the newer
// client wrote kept as they are (a file of four lines, or none, stays of four lines). False,
// with the failing file in `err`, when the old file is there and cannot be read (it is then
// left as it was) or the file cannot be written.
[[nodiscard]] bool writeFirstFour(vb::Err& err, const vb::Installation& install,
                                  const MailSettings& s);

// What the password of `s` is for: its server, port and user.
PasswordUse passwordUse(const MailSettings& s);

// The numeric value of the send mode and whether a flag is on, as the programs read them.
double sendModeNumber(std::string_view sendMode);
bool flagOn(std::string_view flag);

} // namespace amb::mail
