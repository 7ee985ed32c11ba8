/*
 * Picks the banner entries due on a day, judges whether the banner is stale and fetches a new one.
 * Entries have fixed columns: the kind in 1, a ten-character date from 3, the audience in 14 and
 * 15, the content from 17. Both scans start at index 1 because the first line holds the issue
 * date.
 */
#include "shell/ambrelo/banner.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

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
        // The "@" in column 17 marks a link, so its address starts at 18. The scan goes on, and a
        // later due link replaces this one until a text ends it.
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
    // Dates written yyyymmdd sort as numbers: 20240131 is below 20240201. A first line without a
    // leading number counts as 0 and so as out of date.
    return vb::val(lines[0]) < vb::val(today.ymd());
}

bool isWebAddress(const std::string& address)
{
    const std::string a = vb::lcase(vb::trim(address));
    return (a.rfind("http://", 0) == 0 && a.size() > 7) ||
           (a.rfind("https://", 0) == 0 && a.size() > 8);
}

amb::service::Placed downloadFile(const std::string& executables, const std::string& authorityFile,
                                  const std::string& address, const std::string& path, int seconds)
{
    net::FetchOptions options;
    options.seconds = seconds;
    options.authorityFile = authorityFile;
    return amb::service::fetchVerified(amb::service::Verifier(executables), address, path, options,
                                       false);
}

} // namespace ambrelo
