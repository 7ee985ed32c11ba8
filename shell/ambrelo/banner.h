#pragma once
// The news banner `\ambwin\ambrelo.bnn`: its issue date, the entries due on a working day,
// and its download from the maker's site.

#include <string>
#include <vector>

#include "common/service/updates.h"

#include "platform/vb/date.h"
#include "platform/vb/installation.h"

namespace ambrelo {

// What the main window shows: the first due text entry and the last due link entry before
// it. `link` may be set while `text` is empty (a link that no due text follows).
struct BannerView
{
    std::string text;
    std::string link;
    bool hasText = false;
};

// Whether a line is an entry of `kind` due on `day` for every audience ("TT").
bool bannerEntryDue(const std::string& line, char kind, const vb::Date& day);
// The main window's view of the banner lines (the first line is the issue date).
BannerView bannerView(const std::vector<std::string>& lines, const vb::Date& day);
// The login form's line: the text of the first due kind-2 entry; empty when none.
std::string bannerLoginLine(const std::vector<std::string>& lines, const vb::Date& day);
// Whether the banner needs fetching: its first line's number is below today's yyyymmdd, or
// the file could not be read.
bool bannerOutOfDate(const std::vector<std::string>& lines, bool readFailed, const vb::Date& today);

// An address that may be opened with the browser: http:// or https:// only.
bool isWebAddress(const std::string& address);

// Downloads the banner at `address` into `path` within `seconds` as every file of the maker's
// site: over HTTPS only, the server's certificate checked (against `authorityFile` in place of
// the system's authorities when one is given, for a test site), and put in place only when its
// signature (`address` + ".sig") verifies against the maker's key beside the executables in
// `executables` (signature.h). It is written beside and renamed in, so a refused or failed
// download leaves the old banner as it was.
amb::service::Placed downloadFile(const std::string& executables, const std::string& authorityFile,
                                  const std::string& address, const std::string& path, int seconds);

} // namespace ambrelo
