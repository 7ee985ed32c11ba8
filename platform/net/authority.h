#pragma once
// The certificate authorities a settings file names in place of the system's (a test site's, a
// mail server's), read by the suite and handed to the network library as bytes: the library
// never opens the file itself, so a link there is not followed, a pipe there never holds the
// transfer, and a file longer than a file of authorities is refused.
//
//     std::string cause;
//     if (!net::trustAuthority(*api, curl, options.authorityFile, cause))
//         return refuse(cause);                 // names the file and why
//
// The name is what the settings give (a path the person or the installer chose).

#include "platform/net/curl_library.h"

#include <string>

namespace net {

// The longest file of authorities read: the system's whole bundle is some hundreds of
// kilobytes.
inline constexpr long long authorityFileLimit = 4LL << 20;

// Reads the authority file at `path` (an ordinary file only: no link, no pipe, no device, opened
// without waiting and no longer than authorityFileLimit) and sets its bytes as the authorities
// of `curl` in place of the system's file. False, nothing set, with `cause` in Italian naming
// the file and saying why, when it cannot be read or the library takes no authorities as bytes.
bool trustAuthority(const CurlLibrary& api, CURL* curl, const std::string& path,
                    std::string& cause);

} // namespace net
