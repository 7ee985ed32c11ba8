/*
 * Turns the site's update list into entries, decides where each may be written, places files whose
 * signature verifies and keeps the record of what was fetched. A run parses the list, marks it
 * from the record, fetches chosen entries through DownloadRun, then merges those with fetchedNow
 * set into the record. Local paths tie list and record together, compared without case or outer
 * blanks. The record and each placed pair are changed under locks of their own, because two
 * clients may work at once.
 */
#include "common/service/updates.h"

#include "common/archives/write_guard.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <filesystem>

namespace amb::service {

namespace {

// The key for matching a list entry with a record line: "\AMBWIN\f3" padded to 40 columns equals
// "\ambwin\f3".
std::string sameFile(const std::string& localPath)
{
    return vb::lcase(vb::trim(localPath));
}

// `text` laid at `column` (from 1) of `line`, as far as it is long and the line allows.
void put(std::string& line, std::size_t column, const std::string& text, std::size_t width)
{
    // As many characters are replaced as are inserted, so the line keeps its length; text longer
    // than the width is cut. The column must lie within the line, or replace throws.
    line.replace(column - 1, std::min(text.size(), width), text.substr(0, width));
}

// The columns the list and the record share: code 1-3, kind 4, date 5-12, site 14-33,
// local 34-73.
template <class T> void readColumns(const std::string& text, T& into)
{
    // The code is taken from three columns whatever width the caller tested, because column 4 is
    // the kind.
    into.code = static_cast<int>(vb::val(vb::left(text, 3)));
    into.kind = vb::mid(text, 4, 1);
    into.date = vb::mid(text, 5, 8);
    into.sitePath = vb::mid(text, 14, 20);
    into.localPath = vb::mid(text, 34, 40);
}

} // namespace

std::string vociOltreIlLimite(const UpdateList& list)
{
    // Doesn't test beyond itself: with 0 it would still produce a sentence, so callers ask for it
    // when entries were left out.
    return "La lista degli aggiornamenti contiene altre " + std::to_string(list.beyond) +
           " voci oltre le " + std::to_string(maxUpdates) +
           " che il programma gestisce: non sono state considerate.";
}

UpdateList parseUpdateList(const std::vector<std::string>& lines, int codeWidth)
{
    UpdateList list;
    for (const std::string& line : lines) {
        // Comes before the limit check, so titles and blank lines past the 200th entry don't count
        // as beyond.
        if (vb::val(vb::left(line, codeWidth)) <= 0)
            continue;
        if (static_cast<int>(list.entries.size()) >= maxUpdates) {
            ++list.beyond;
            continue;
        }
        UpdateEntry e;
        readColumns(line, e);
        e.unused = vb::mid(line, 74, 40);
        e.description = vb::mid(line, 114);
        list.entries.push_back(e);
    }
    return list;
}

std::string fetchedLineText(const FetchedLine& l)
{
    // Starting from blanks leaves column 13 and columns 74-80 blank without further work. Code 7
    // becomes "7" and two blanks.
    std::string line(80, ' ');
    put(line, 1, std::to_string(l.code), 3);
    put(line, 4, l.kind, 1);
    put(line, 5, l.date, 8);
    put(line, 14, l.sitePath, 20);
    put(line, 34, l.localPath, 40);
    return line;
}

FetchedRecord readFetched(vb::Err& err, const std::string& path)
{
    // No limit applies here: a record with more than maxUpdates lines is read, and later
    // rewritten, in full.
    FetchedRecord r;
    const std::vector<std::string> lines = vb::readTextFile(err, path);
    vb::clearIfMissing(err); // nothing fetched yet
    for (const std::string& text : lines) {
        FetchedLine l;
        readColumns(text, l);
        r.lines.push_back(l);
    }
    return r;
}

bool writeFetched(vb::Err& err, const std::string& path, const FetchedRecord& r)
{
    // Lines are rebuilt from their fields, so whatever a line held past column 73 is replaced by
    // blanks.
    std::vector<std::string> lines;
    for (const FetchedLine& l : r.lines)
        lines.push_back(fetchedLineText(l));
    return vb::writeTextFile(err, path, lines);
}

void markFetched(UpdateList& list, const FetchedRecord& record)
{
    for (UpdateEntry& e : list.entries) {
        // Cleared first, so marking again with another record leaves no date from the previous
        // one.
        e.fetchedDate.clear();
        for (const FetchedLine& l : record.lines)
            if (sameFile(l.localPath) == sameFile(e.localPath)) {
                e.fetchedDate = l.date;
                // The first matching line decides, as in mergeFetched, so both use the same line
                // if a path occurs twice.
                break;
            }
    }
}

int mergeFetched(FetchedRecord& record, const UpdateList& list)
{
    int noRoom = 0;
    for (const UpdateEntry& e : list.entries) {
        if (!e.fetchedNow)
            continue;
        bool found = false;
        for (FetchedLine& l : record.lines)
            if (sameFile(l.localPath) == sameFile(e.localPath)) {
                // Only the date changes; code, kind and site path stay as first recorded. The date
                // is taken even if it is earlier than the one there.
                l.date = e.date;
                found = true;
                break;
            }
        if (found)
            continue;
        if (static_cast<int>(record.lines.size()) >= maxUpdates) {
            ++noRoom;
            // Goes on rather than stopping, since a later entry may still match a line already in
            // the full record.
            continue;
        }
        record.lines.push_back({e.code, e.kind, e.date, e.sitePath, e.localPath});
    }
    return noRoom;
}

bool salvaagg(vb::Err& err, const std::string& path, const UpdateList& list, int& notRecorded)
{
    notRecorded = 0;
    // The lock is a separate file because the record itself is replaced by renaming. It is held
    // until return and so covers reading, merging and writing; otherwise a client could overwrite
    // lines another had just added.
    const vb::FileLock lock(err, path + ".lck");
    if (!lock.locked())
        return false;
    FetchedRecord record = readFetched(err, path);
    // A record that exists but can't be read stops here. Going on would replace it with just the
    // entries of this run.
    if (err)
        return false;
    notRecorded = mergeFetched(record, list);
    return writeFetched(err, path, record);
}

std::optional<std::string> confinedTarget(const vb::Installation& install,
                                          const std::string& localPath)
{
    std::string p = vb::trim(localPath);
    // The drive is dropped before the checks, so both spellings follow one path; a colon still
    // present afterwards is refused.
    if (vb::lcase(vb::left(p, 2)) == "c:")
        p = vb::mid(p, 3);
    if (vb::lcase(vb::left(p, 8)) != "\\ambwin\\" || p.find('/') != std::string::npos ||
        p.find(':') != std::string::npos)
        return std::nullopt;
    // Starts after the leading backslash. For "\ambwin\x" the names are "ambwin" and "x". The loop
    // runs while start equals the size too, so "\ambwin\" yields an empty last name and is
    // refused.
    std::size_t start = 1;
    while (start <= p.size()) {
        const std::size_t end = std::min(p.find('\\', start), p.size());
        const std::string name = p.substr(start, end - start);
        if (name.empty() || name == "." || name == "..")
            return std::nullopt;
        start = end + 1;
    }
    return install.resolve(p);
}

Placed placeVerified(const Verifier& verifier, const std::string& content,
                     const std::string& signature, const std::string& target, bool keepSignature)
{
    // Both checks precede the first change on disk, the making of folders included. A missing key
    // gets its own cause, so it isn't mistaken for a bad signature.
    if (!verifier.hasKey())
        return {false, "manca la chiave pubblica " + verifier.keyFile()};
    // A package's signature may sign its manifest with its bytes (signature.h): the software
    // update then checks what the manifest names before it installs the package.
    if (!verifier.verifyBytes(content, signature) &&
        !(keepSignature && verifier.verifyPackage(content, signature)))
        return {false, "la firma del file non è valida"};
    vb::Err err;
    if (!vb::makeFolders(err, std::filesystem::path(target).parent_path().string()))
        return {false, "impossibile scrivere il file " + err.file() + ": " + err.description()};
    // The package goes first and its signature last, both under the pair's lock; a signature
    // that cannot be written puts the old package back: the installer must never find a
    // package beside a signature of another. Each write replaces its file whole or leaves it
    // as it was.
    const vb::FileLock pair = Verifier::lockPair(err, target);
    if (!pair.locked())
        return {false, "impossibile bloccare il file " + err.file() + ": " + err.description()};
    // Remembered apart from the content, because an empty old file must be written back while an
    // absent one must be deleted again.
    const bool existed = vb::fileExists(target);
    const std::string old = existed ? vb::readFile(err, target) : std::string();
    // Without the old bytes in hand a failed signature could not be undone, so nothing is
    // overwritten.
    if (err)
        return {false, "impossibile leggere il file " + err.file() + ": " + err.description()};
    if (!vb::writeFile(err, target, content))
        return {false, "impossibile scrivere il file " + err.file() + ": " + err.description()};
    // Without keepSignature nothing beside the target is written or removed.
    if (keepSignature && !vb::writeFile(err, Verifier::signaturePath(target), signature)) {
        std::string cause = "impossibile scrivere il file " + err.file() + ": " + err.description();
        // A second error object keeps the outcome of the restoring apart from the write failure
        // already put in cause. The old signature needs no restoring, since its failed replacement
        // left it as it was.
        vb::Err back;
        if (!(existed ? vb::writeFile(back, target, old) : vb::deleteFile(back, target)))
            cause += amb::archives::restoreFailedNote(target);
        back.dismiss("told in the cause returned");
        return {false, cause};
    }
    return {true, {}};
}

Placed fetchVerified(const Verifier& verifier, const std::string& address,
                     const std::string& target, const net::FetchOptions& options,
                     bool keepSignature)
{
    // Both downloads are complete in memory before placeVerified touches the disk, so a broken
    // connection changes no file.
    const net::Fetched file = net::fetch(address, options);
    if (!file.ok)
        return {false, file.cause};
    const net::Fetched signature = net::fetch(address + ".sig", options);
    if (!signature.ok)
        return {false, "firma non scaricata: " + signature.cause};
    return placeVerified(verifier, file.body, signature.body, target, keepSignature);
}

std::string DownloadRun::fetch(const Verifier& verifier, const vb::Installation& install,
                               const std::string& base, UpdateEntry& e, const std::string& title,
                               const net::FetchOptions& options)
{
    // Reset first, so an entry fetched earlier and failing now isn't recorded as fetched.
    e.fetchedNow = false;
    const std::optional<std::string> target = confinedTarget(install, e.localPath);
    // A refused local path makes no request at all. The site path is trimmed because its column
    // padding would otherwise end up in the address, before ".sig" too. Only packages keep their
    // signature.
    const Placed got =
        target ? fetchVerified(verifier, base + vb::trim(e.sitePath), *target, options,
                               e.isPackage())
               : Placed{false, "percorso locale non ammesso: " + vb::trim(e.localPath)};
    if (!got.ok) {
        notFetched.push_back(title + " (" + vb::trim(e.localPath) + "): " + got.cause);
        return got.cause;
    }
    e.fetchedNow = true;
    // The conditional selects the counter itself, so exactly one of the two is incremented.
    ++(e.isPackage() ? packages : files);
    return {};
}

std::string DownloadRun::record(const std::string& path, const UpdateList& list,
                                bool& critical) const
{
    critical = false;
    // With nothing fetched the record is neither locked nor rewritten. The list passed must be the
    // one whose entries went through fetch, because salvaagg picks them by fetchedNow.
    if (!any())
        return {};
    vb::Err err;
    int notRecorded = 0;
    if (!salvaagg(err, path, list, notRecorded)) {
        critical = true;
        return "Impossibile registrare gli aggiornamenti scaricati nel file " + err.file() + ": " +
               err.description();
    }
    // Not critical: the record was written, but some files found no room in it and will be offered
    // as new again.
    if (notRecorded > 0)
        return "Il file " + path + " contiene già " + std::to_string(maxUpdates) +
               " aggiornamenti: " + std::to_string(notRecorded) +
               " files scaricati non sono registrati.";
    return {};
}

std::string DownloadRun::closing(const std::string& noticeFailure) const
{
    // One package is enough for the text that sends the user to the software update, even if plain
    // files came too. Failures are listed below it, also when nothing was fetched.
    std::string text = !any()        ? msgNothingFetched
                       : packages > 0 ? msgFetchedPackages
                                      : msgFetchedFiles;
    if (!notFetched.empty()) {
        text += "\r\n\r\nNon scaricati:";
        for (const std::string& line : notFetched)
            text += "\r\n" + line;
    }
    if (!noticeFailure.empty())
        text += "\r\n\r\nAvviso al centro di assistenza non inviato: " + noticeFailure;
    return text;
}

} // namespace amb::service
