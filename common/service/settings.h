#pragma once
// The assistance service as this installation knows it: the site's base address (and the
// older client's alternative one), the paths of the update lists and of the bulletin, the
// four mailboxes, the support mailbox (the older client's only one), and the product code
// that names the installation to the service. Kept in `ambserv.cfg` of the
// program folder as "key=value" lines (the file readable by its owner only); a missing file
// or key takes the default.
//
//     amb::service::ServiceSettings s = amb::service::ServiceSettings::read(install);
//     std::string list = s.address(s.listPath);     // https://www.zulmark.it/agg33/ambrelo.txt

#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <string>

namespace amb::service {

struct ServiceSettings
{
    std::string site = "https://www.zulmark.it";
    // The older client offers a second site beside the main one, and fetches its own list.
    std::string alternativeSite = "https://www2.zulmark.it";
    std::string listPath = "/agg33/ambrelo.txt";
    std::string olderListPath = "/agg/ambrelo.lst";
    std::string bulletinPath = "/zip/ambbnn.x";
    std::string sitePage = "/";                           // the page the download hint names
    std::string automaticMailbox = "aggiornamenti@zulmark.it"; // tagged messages
    std::string callbackMailbox = "richiamami@zulmark.it";     // requests, SMTP and sender routes
    std::string remoteMailbox = "teleassistenza@zulmark.it";   // requests, desktop mail route
    std::string dataMailbox = "archivi@zulmark.it";            // free messages and archives
    std::string supportMailbox = "assistenza@zulmark.it";
    std::string productCode;
    // Only for a test site: the authority file its certificate is checked against.
    std::string authorityFile;

    static constexpr const char* fileName = "ambserv.cfg";
    // The settings; the defaults for a missing file (no error), and `err` set with the
    // defaults for a file that cannot be read.
    static ServiceSettings read(vb::Err& err, const vb::Installation& install);
    [[nodiscard]] bool write(vb::Err& err, const vb::Installation& install) const;

    // The site's base address followed by `path`.
    std::string address(const std::string& path) const { return site + path; }
};

} // namespace amb::service
