#include "platform/net/fetch.h"

#include "platform/net/authority.h"
#include "platform/net/curl_library.h"

#include <algorithm>
#include <cctype>

namespace net {

namespace {

struct Collector
{
    std::string* body;
    std::size_t maxBytes;
    bool tooLarge = false;
};

size_t collect(char* data, size_t size, size_t count, void* target)
{
    auto* c = static_cast<Collector*>(target);
    const size_t n = size * count;
    if (c->body->size() + n > c->maxBytes) {
        c->tooLarge = true;
        return 0; // ends the transfer
    }
    c->body->append(data, n);
    return n;
}

} // namespace

bool isHttpsAddress(const std::string& address)
{
    std::string lower = address;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    constexpr std::string_view scheme = "https://";
    if (lower.rfind(scheme, 0) != 0 || lower.size() <= scheme.size())
        return false;
    const char first = lower[scheme.size()];
    return first != '/' && first != ':' && lower.find_first_of(" \t\r\n") == std::string::npos;
}

Fetched fetch(const std::string& address, const FetchOptions& options)
{
    Fetched f;
    if (!isHttpsAddress(address)) {
        f.cause = "indirizzo non sicuro rifiutato (è ammesso solo https): " + address;
        return f;
    }
    const CurlLibrary* api = curlLibrary();
    if (!api) {
        f.cause = "la libreria di rete (libcurl) non è disponibile";
        return f;
    }
    CURL* curl = api->easyInit();
    if (!curl) {
        f.cause = "la libreria di rete (libcurl) non si avvia";
        return f;
    }
    if (!options.authorityFile.empty() &&
        !trustAuthority(*api, curl, options.authorityFile, f.cause)) {
        api->easyCleanup(curl);
        return f;
    }
    Collector collector{&f.body, options.maxBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    api->easySetopt(curl, CURLOPT_URL, address.c_str());
    api->easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
    api->easySetopt(curl, CURLOPT_WRITEFUNCTION, collect);
    api->easySetopt(curl, CURLOPT_WRITEDATA, &collector);
    api->easySetopt(curl, CURLOPT_TIMEOUT, static_cast<long>(options.seconds));
    api->easySetopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(options.seconds));
    api->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api->easySetopt(curl, CURLOPT_MAXREDIRS, 3L);
    api->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    api->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    api->easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    api->easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // A fresh copy every time: no cache in between.
    curl_slist* headers = api->slistAppend(nullptr, "Cache-Control: no-cache");
    api->easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    const CURLcode rc = api->easyPerform(curl);
    long status = 0;
    api->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    api->easyCleanup(curl);
    api->slistFreeAll(headers);
    if (collector.tooLarge) {
        f.body.clear();
        f.cause = "file troppo grande";
        return f;
    }
    if (rc != CURLE_OK) {
        f.body.clear();
        f.cause = errorText[0] != '\0' ? errorText : api->easyStrerror(rc);
        return f;
    }
    if (status != 200) {
        f.body.clear();
        f.cause = "il sito ha risposto " + std::to_string(status);
        return f;
    }
    f.ok = true;
    return f;
}

} // namespace net
