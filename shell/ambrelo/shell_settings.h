#pragma once
// The main program's own settings of the installation: the maker's web site (news banner and
// web links), the assistance mailboxes, the reader download page, the desktop programs that
// stand for the word processor and the calculator (bare names, looked for on the desk's own
// search path: the launcher refuses any other value), and the time limit of a download. They
// are kept in `ambshell.cfg` in the program folder as "key=value" lines; a missing file or
// key takes the default, an unreadable file too, told at the start.

#include <string>

#include "platform/vb/installation.h"

namespace ambrelo {

struct ShellSettings
{
    std::string site = "https://www.zulmark.it";
    std::string readerDownload = "https://get.adobe.com/it/reader/";
    std::string callbackMailbox = "richiamami@zulmark.it";
    std::string remoteMailbox = "teleassistenza@zulmark.it";
    std::string writeProgram = "lowriter";
    std::string calcProgram = "gnome-calculator";
    int downloadSeconds = 10;
    // Only for a test site: the authority file its certificate is checked against.
    std::string authorityFile;
    // When the settings file is there and could not be read (a link, a pipe, a file too large
    // for one: the defaults are taken), what the program's start says, naming it and why.
    // Empty otherwise.
    std::string illeggibile;

    static constexpr const char* fileName = "ambshell.cfg";
    static ShellSettings read(const vb::Installation& install);
    [[nodiscard]] bool write(const vb::Installation& install) const;

    // The address of the news banner file on the maker's site.
    std::string bannerAddress() const { return site + "/zip/ambbnn.x"; }
};

} // namespace ambrelo
