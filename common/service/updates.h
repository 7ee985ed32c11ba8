#pragma once
// The updates the assistance site offers and the record of those this installation fetched.
//
// The update list (the site's "/agg33/ambrelo.txt", kept as `\ambwin\Ambrelo.lst`): one entry
// a line, by columns: 1-3 program code, 4 kind ("D" a program package the main program
// installs, any other letter a file ready for use), 5-12 date yyyymmdd, 14-33 site path,
// 34-73 local path, 74-113 not used, 114 on description. A line is an entry when the number
// its first four characters start with is above 0. At most 200 entries are taken; those past
// them are counted, for the caller to say.
//
// The record of fetched updates `\ambwin\Ambrelo.agg`: one line of exactly 80 characters per
// file ever fetched, in the order first fetched (code from column 1 without leading zeros,
// kind 4, date 5-12, blank, site path 14-33, local path 34-73, blanks to 80), at most 200 lines
// appended. The older assistance client reads and writes the same file.
//
//     amb::service::UpdateList list = amb::service::parseUpdateList(lines);
//     amb::service::FetchedRecord record = amb::service::readFetched(err, aggPath);
//     amb::service::markFetched(list, record);      // each entry's date, by its own file
//     ... fetch with fetchVerified, set entry.fetchedNow ...
//     amb::service::salvaagg(err, aggPath, list);   // under the record's lock

#include "common/service/signature.h"

#include "platform/net/fetch.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>
#include <vector>

namespace amb::service {

inline constexpr int maxUpdates = 200;

// The files of the install root both assistance clients share, named once so that the two
// find (and lock) the same file whichever creates it.
inline constexpr const char* listFile = "\\ambwin\\Ambrelo.lst";
inline constexpr const char* statusFile = "\\ambwin\\Ambrelo.log";
inline constexpr const char* fetchedFile = "\\ambwin\\Ambrelo.agg";

struct UpdateEntry
{
    int code = 0;
    std::string kind;
    std::string date;
    std::string sitePath;  // as read, blanks included
    std::string localPath; // as read, blanks included
    std::string unused;    // columns 74-113
    std::string description;
    std::string fetchedDate; // from the record, empty when the file was never fetched
    bool fetchedNow = false;

    // Newer than what was fetched for this file (an entry never fetched is new).
    bool isNew() const { return date > fetchedDate; }
    bool isPackage() const { return kind == "D"; }
};

struct UpdateList
{
    std::vector<UpdateEntry> entries; // at most maxUpdates
    int beyond = 0;                   // entries past the first maxUpdates, not taken
};

// A line is an entry when the number its first `codeWidth` characters start with is above 0
// (4 for the lists, 3 for the older client's download).
UpdateList parseUpdateList(const std::vector<std::string>& lines, int codeWidth = 4);

// What both clients tell of a list: one that could not be fetched, and one longer than they
// take (the text for `list.beyond` entries left out).
inline constexpr const char* msgNoList =
    "Non è stato possibile scaricare la lista degli aggiornamenti disponibili. La connessione "
    "ad Internet era stata attivata?";
std::string vociOltreIlLimite(const UpdateList& list);

struct FetchedLine
{
    int code = 0;
    std::string kind;
    std::string date;
    std::string sitePath;
    std::string localPath;
};

struct FetchedRecord
{
    std::vector<FetchedLine> lines;
};

// The 80-character line of the record.
std::string fetchedLineText(const FetchedLine& line);
// The record; empty for a missing file (no error), `err` set for one that cannot be read.
FetchedRecord readFetched(vb::Err& err, const std::string& path);
// Rewrites the record whole (written beside and renamed in place).
[[nodiscard]] bool writeFetched(vb::Err& err, const std::string& path, const FetchedRecord& r);

// Gives each entry the date of the record's line for its own local path.
void markFetched(UpdateList& list, const FetchedRecord& record);
// Puts the entries fetched now into `record`: the line of the same local path takes the
// entry's date; an entry with no line is appended while the record holds fewer than
// maxUpdates lines. The number of entries that found no room is returned.
int mergeFetched(FetchedRecord& record, const UpdateList& list);
// Reads the record again under its lock, merges the entries fetched now and rewrites it.
// `notRecorded` gets the entries that found no room.
[[nodiscard]] bool salvaagg(vb::Err& err, const std::string& path, const UpdateList& list,
                            int& notRecorded);

// Where a local path of the list lies in this installation: a path of the install root
// ("\ambwin\..." or "c:\ambwin\..."), without "..", "." or empty names and without "/".
// nullopt for any other path, which is never written.
std::optional<std::string> confinedTarget(const vb::Installation& install,
                                          const std::string& localPath);

struct Placed
{
    bool ok = false;
    std::string cause; // when not ok, Italian
};

// Fetches `address` and its signature (`address` + ".sig"), and only when the signature
// verifies writes the file at `target` (beside and renamed in place, with its signature beside
// it when `keepSignature`: the file first, its signature last, the two under
// Verifier::lockPair(), so that two clients placing at once leave one whole pair). On any
// failure the file at `target` and its signature stay as they were (put back when one of the
// two was written), so an installed package still verifies.
Placed fetchVerified(const Verifier& verifier, const std::string& address,
                     const std::string& target, const net::FetchOptions& options,
                     bool keepSignature);
// The same for content already in hand.
Placed placeVerified(const Verifier& verifier, const std::string& content,
                     const std::string& signature, const std::string& target, bool keepSignature);

// One download run of an assistance client: the entries fetched, counted by kind, and those
// not fetched with why; then the record of fetched files and the closing text.
//
//     amb::service::DownloadRun run;
//     for (UpdateEntry& e : list.entries)
//         if (chosen(e)) { cause = run.fetch(verifier, install, site, e, title(e), options); ... }
//     bool critical = false;
//     std::string problem = run.record(install.resolve(fetchedFile), list, critical);
//     show(problem); show(run.closing(noticeFailure));
inline constexpr const char* msgNothingFetched =
    "Non è stato trovato alcun programma da aggiornare";
inline constexpr const char* msgFetchedPackages =
    "I files relativi agli aggiornamenti sono stati scaricati. Eseguite la funzione "
    "'aggiornamento software' proposta dal programma Ambrelo gestione aziendale per renderli "
    "eseguibili";
inline constexpr const char* msgFetchedFiles =
    "I files relativi agli aggiornamenti sono stati scaricati ed installati";

struct DownloadRun
{
    int packages = 0;
    int files = 0;
    std::vector<std::string> notFetched; // "title (local path): cause"

    // Fetches `e` from the site at `base` into its place in the installation (a local path
    // outside it is refused) and sets its fetchedNow; counts it. The cause when it was not
    // fetched, empty when it was.
    std::string fetch(const Verifier& verifier, const vb::Installation& install,
                      const std::string& base, UpdateEntry& e, const std::string& title,
                      const net::FetchOptions& options);
    bool any() const { return packages + files > 0; }
    // Records the entries fetched now in the record at `path` (salvaagg) when any was. What to
    // say first: empty when all went well; `critical` when the record was not written.
    std::string record(const std::string& path, const UpdateList& list, bool& critical) const;
    // The closing text: what was fetched, what was not and why, and the notice to the service
    // when it was not sent (`noticeFailure` its cause, empty when sent).
    std::string closing(const std::string& noticeFailure) const;
};

} // namespace amb::service
