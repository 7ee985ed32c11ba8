#include "platform/net/authority.h"

#include "platform/vb/files.h"

namespace net {

bool trustAuthority(const CurlLibrary& api, CURL* curl, const std::string& path, std::string& cause)
{
    vb::Err err;
    std::string bytes = vb::readFile(err, path, authorityFileLimit);
    if (err) {
        cause = "il file delle autorità di certificazione " + path +
                " non è stato letto: " + err.description();
        return false;
    }
    // The library copies the bytes: they need not outlive the call.
    curl_blob blob{bytes.data(), bytes.size(), CURL_BLOB_COPY};
    if (api.easySetopt(curl, CURLOPT_CAINFO_BLOB, &blob) != CURLE_OK) {
        cause = "la libreria di rete non accetta le autorità di certificazione del file " + path;
        return false;
    }
    return true;
}

} // namespace net
