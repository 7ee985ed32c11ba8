/*
 * Takes the files of a company folder in a set order while a gate is held, and keeps file bytes in
 * a work store to be written elsewhere later. takeInCopyOrder drives the caller's list and take
 * callbacks; TakenCopy sorts entries into kept, failed, left out or passed over, and appends the
 * kept bytes to one store. writeInto then replays the recorded files by offset and length, without
 * going back to the source folder. A file that fails is counted and the rest go on; a store that
 * cannot be appended to stops the taking.
 */
#include "common/archives/company_copy.h"

#include "common/archives/company_use.h"

#include <algorithm>
#include <cctype>

namespace amb::archives {

namespace {

// Whether `name` is `lower` (in lower case), case ignored.
bool namedIgnoringCase(std::string_view name, std::string_view lower)
{
    // Lengths are compared first because std::equal here is given no end for the second range; the
    // cast is needed because tolower on a negative char is undefined.
    return name.size() == lower.size() &&
           std::equal(name.begin(), name.end(), lower.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

} // namespace

bool isCountersFile(std::string_view name)
{
    return namedIgnoringCase(name, countersFileName);
}

std::vector<std::string> copyOrder(std::vector<std::string> names)
{
    // Only the part after the last slash is compared, so a counters file in a subfolder moves to
    // the front too; the other names keep their order.
    std::stable_partition(names.begin(), names.end(), [](const std::string& name) {
        const std::string::size_type slash = name.find_last_of('/');
        return isCountersFile(slash == std::string::npos
                                  ? std::string_view(name)
                                  : std::string_view(name).substr(slash + 1));
    });
    return names;
}

namespace {

// The company's code of its folder "ambaz0.NNN": what follows the folder name's last dot.
std::string codeOfFolder(const std::string& folder)
{
    std::string name = folder;
    // Trailing slashes go first: ambaz0.007/ would otherwise leave an empty name after the last
    // slash.
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    const std::string::size_type slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    const std::string::size_type dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

} // namespace

std::string copyUnderWayText(const std::string& folder)
{
    return "Attendere: è in corso una copia degli archivi della ditta " + codeOfFolder(folder);
}

std::string savesUnderWayText(const std::string& folder)
{
    return "Attendere: è in corso un salvataggio sugli archivi della ditta " +
           codeOfFolder(folder);
}

CopyHold::CopyHold(vb::Err& err, const std::string& folder, const std::string& name)
    : vb::CopyGate(err, folder, companyHoldPath(folder + "/" + countersFileName), name,
                   copyUnderWayText(folder), savesUnderWayText(folder))
{
}

bool takeInCopyOrder(vb::Err& err, const std::string& folder, const std::string& name,
                     const std::function<std::optional<std::vector<std::string>>()>& list,
                     const std::function<bool(const std::string&)>& take)
{
    // Lives until the function returns, so the listings and every take happen under the one hold.
    const CopyHold gate(err, folder, name);
    if (!gate.held())
        return false;
    const std::optional<std::vector<std::string>> first = list();
    if (!first)
        return false;
    bool counters = false;
    for (const std::string& name : *first) {
        if (isCountersFile(name)) {
            if (!take(name))
                return false;
            counters = true;
            break;
        }
    }
    // The folder is listed again once the counters are taken, so a file that appeared in between
    // is still picked up. Without a counters file the first listing serves.
    const std::optional<std::vector<std::string>> names = counters ? list() : first;
    if (!names)
        return false;
    for (const std::string& name : *names)
        if (!(counters && isCountersFile(name)) && !take(name))
            return false;
    return true;
}

bool isF24Folder(std::string_view name)
{
    return namedIgnoringCase(name, f24FolderName);
}

void TakenCopy::failedOn(vb::Err& err, const std::string& path)
{
    // Kept for a caller that names them; one that counts them only has looked at them.
    failures_.push_back({err, path});
    (void)failures_.back().err.code();
    // Comes after the copy above, which must hold the error before it is dismissed.
    err.dismiss("counted; the first failure goes to the copy's end");
}

// A file that cannot be read still returns true so that the taking goes on; only a failed append
// to the store, recorded in workErr_, returns false.
bool TakenCopy::keep(const vb::OpenFolder& folder, const std::string& name, const std::string& as)
{
    vb::Err err;
    std::string bytes;
    bool notOrdinary = false;
    if (!vb::readOrdinaryFile(err, folder, name, bytes, notOrdinary)) {
        if (notOrdinary) {
            err.dismiss("no ordinary file since it was looked at: left out, and named");
            leftOut_.push_back(as);
        } else {
            failedOn(err, folder.pathOf(name));
        }
        return true;
    }
    const long long at = work_.append(workErr_, bytes);
    if (at < 0)
        return false;
    files_.push_back({as, at, static_cast<long long>(bytes.size())});
    return true;
}

bool TakenCopy::take(const vb::OpenFolder& folder, const std::string& name, bool f24)
{
    switch (vb::entryKind(folder, name)) {
    case vb::EntryKind::File:
    case vb::EntryKind::Missing: // gone since the listing: its read says it failed
        return keep(folder, name, name);
    case vb::EntryKind::Folder:
        break;
    case vb::EntryKind::Link:
    case vb::EntryKind::Other:
        leftOut_.push_back(name);
        return true;
    }
    // With f24 false even the F24 folder is passed over. Its subfolders are never entered, so the
    // copy goes one level deep at most.
    if (!f24 || !isF24Folder(name)) {
        passedOver_.push_back(name);
        return true;
    }
    // Opened by name through the folder held open, a link in its place refused.
    vb::Err err;
    const vb::OpenFolder inside(err, folder, name);
    if (!inside.isOpen()) {
        failedOn(err, folder.pathOf(name));
        return true;
    }
    const std::vector<std::string> names = vb::listFolder(err, inside, "*", vb::ListKind::All);
    if (err) {
        // A folder that cannot be listed counts as one failure, however many files it holds.
        failedOn(err, inside.path());
        return true;
    }
    for (const std::string& entry : names) {
        // The slash in this name is what writeInto later splits on to find the folder.
        const std::string as = name + "/" + entry;
        switch (vb::entryKind(inside, entry)) {
        case vb::EntryKind::File:
        case vb::EntryKind::Missing:
            if (!keep(inside, entry, as))
                return false;
            break;
        case vb::EntryKind::Folder:
            passedOver_.push_back(as);
            break;
        case vb::EntryKind::Link:
        case vb::EntryKind::Other:
            leftOut_.push_back(as);
            break;
        }
    }
    return true;
}

std::string TakenCopy::bytes(vb::Err& err, const File& file) const
{
    return work_.read(err, file.offset, file.length);
}

// Goes through the files in the order taken and does not stop at a failure; the result holds the
// count and only the first error.
TakenCopy::Written TakenCopy::writeInto(const vb::OpenFolder& to, vb::Flush flush,
                                        const std::function<void(const std::string&)>& before) const
{
    Written out;
    const auto failed = [&out](vb::Err& err, const std::string& path) {
        if (out.failed == 0) {
            out.first = {err, path};
            (void)out.first.err.code();
        }
        ++out.failed;
        err.dismiss("counted; the first failure goes to the copy's end");
    };
    // The F24 folder of `to`, opened (made when missing) at its first file, a link in its place
    // refused; one that does not open fails each of its files.
    std::string subName;
    vb::OpenFolder sub;
    vb::Err subErr;
    for (const File& file : files_) {
        if (before)
            before(file.name);
        // The copy's own files: no save, and no copy takes them.
        const vb::CopyWrites own;
        vb::Err err;
        const std::string bytes = work_.read(err, file.offset, file.length);
        if (err) {
            failed(err, to.pathOf(file.name));
            continue;
        }
        const std::string::size_type slash = file.name.find('/');
        if (slash == std::string::npos) {
            if (!vb::writeFile(err, to, file.name, bytes, flush))
                failed(err, to.pathOf(file.name));
            continue;
        }
        const std::string folder = file.name.substr(0, slash);
        // take records a folder's files one after another, so one handle serves them all. subName
        // is set even when opening fails, so ten files of such a folder give ten failures but one
        // attempt.
        if (folder != subName) {
            subName = folder;
            subErr.clear();
            sub = vb::OpenFolder(subErr, to, folder, vb::FolderMissing::Made);
        }
        if (!sub.isOpen()) {
            // A copy, since failed dismisses the error it is given and subErr must last for the
            // next file.
            vb::Err again = subErr;
            failed(again, to.pathOf(file.name));
            continue;
        }
        if (!vb::writeFile(err, sub, file.name.substr(slash + 1), bytes, flush))
            failed(err, to.pathOf(file.name));
    }
    if (subErr)
        subErr.dismiss("each file of the folder that did not open is counted");
    vb::Err err;
    const vb::CopyWrites own;
    // With Later, one flush at the end stands for all the files; its failure adds one more to the
    // count, under the folder's own path.
    if (flush == vb::Flush::Later && !vb::flushFileSystem(err, to))
        failed(err, to.path());
    return out;
}

} // namespace amb::archives
