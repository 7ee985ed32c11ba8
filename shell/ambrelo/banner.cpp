#include "shell/ambrelo/banner.h"

#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include "platform/net/curl_library.h"

namespace ambrelo {

bool bannerEntryDue(const std::string& line, char kind, const vb::Date& day)
{
    if (vb::left(line, 1) != std::string(1, kind))
        return false;
    if (vb::mid(line, 14, 2) != "TT")
        return false;
    const std::string when = vb::mid(line, 3, 10);
    return when == "**/**/****" || when == day.format();
}

BannerView bannerView(const std::vector<std::string>& lines, const vb::Date& day)
{
    BannerView v;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (bannerEntryDue(line, '1', day) && vb::mid(line, 17, 1) == "@")
            v.link = vb::mid(line, 18);
        if (bannerEntryDue(line, '3', day)) {
            v.text = vb::mid(line, 17);
            v.hasText = true;
            break;
        }
    }
    return v;
}

std::string bannerLoginLine(const std::vector<std::string>& lines, const vb::Date& day)
{
    for (size_t i = 1; i < lines.size(); ++i)
        if (bannerEntryDue(lines[i], '2', day))
            return vb::mid(lines[i], 17);
    return {};
}

bool bannerOutOfDate(const std::vector<std::string>& lines, bool readFailed, const vb::Date& today)
{
    if (readFailed || lines.empty())
        return true;
    return vb::val(lines[0]) < vb::val(today.ymd());
}

bool isWebAddress(const std::string& address)
{
    const std::string a = vb::lcase(vb::trim(address));
    return (a.rfind("http://", 0) == 0 && a.size() > 7) ||
           (a.rfind("https://", 0) == 0 && a.size() > 8);
}

namespace {

size_t collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

} // namespace

bool downloadFile(const std::string& address, const std::string& path, int seconds)
{
    if (!isWebAddress(address))
        return false;
    const net::CurlLibrary* api = net::curlLibrary();
    if (!api)
        return false;
    CURL* curl = api->easyInit();
    if (!curl)
        return false;
    std::string body;
    api->easySetopt(curl, CURLOPT_URL, address.c_str());
    api->easySetopt(curl, CURLOPT_WRITEFUNCTION, collect);
    api->easySetopt(curl, CURLOPT_WRITEDATA, &body);
    api->easySetopt(curl, CURLOPT_TIMEOUT, static_cast<long>(seconds));
    api->easySetopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(seconds));
    api->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api->easySetopt(curl, CURLOPT_MAXREDIRS, 3L);
    api->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    const CURLcode rc = api->easyPerform(curl);
    long status = 0;
    api->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    api->easyCleanup(curl);
    if (rc != CURLE_OK || status != 200)
        return false;
    vb::Err err;
    return vb::toldByCaller(err, vb::writeFile(err, path, body));
}

} // namespace ambrelo
