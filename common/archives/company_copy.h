#pragma once
// The order in which every copy of a company's files takes them (the backup window's copies and
// diskette image, the automatic copy at the end of work, the duplicates, the restores, the
// assistance clients' volumes and archives).
//
// A save writes what a counted record needs before it raises the count in `ambrelo.tot`, and
// another desk may save while a copy runs, for a copy holds the company shared
// (archives::useCompany, kept from before the folder is listed until its last file is taken),
// which keeps out every work that rewrites the company but not a save. A copy that takes the
// counters file first and the archives it counts after it holds a count no higher than what
// the archives hold: the state a save killed before its count leaves, which the next save and
// the accounting check recognise. Taken after the archives, the counters file could count a
// document whose parts the copy took before they were written; and the folder is listed after
// the counters file was taken, for a save makes its files (the rows file of a document) before
// it raises the count: listed before, a file of a save counted meanwhile would be left out.
//
//     amb::archives::takeInCopyOrder(err, folder, "copia di backup", [&] { return listing(); },
//                                    [&](const std::string& name) { return copy(name); });
//
// And a save may be under way at another desk, rewriting counted records in place (a change,
// a deletion) or writing one file and then another: a copy holds the company's gate alone
// (CopyHold) from before its first file to its last, which every save holds shared for its
// whole length (vb::SaveSpan), so that the copy holds each save whole or not at all.
//
// The gate keeps every desk's saves waiting, so a copy holds it only while it takes the
// company's files into a work file of its own (TakenCopy), as fast as the disk's cache takes
// them, with no flush and nothing shown that waits for a person: what the copy is made into (a
// folder, flushed once; a diskette image, asking for each diskette; an archive; mail) it makes
// from there once the gate went, before it says it is done.
//
//     amb::archives::TakenCopy taken;
//     amb::archives::takeInCopyOrder(err, folder.path(), "copia di backup", list,
//                                    [&](const std::string& n) { return taken.take(folder, n); });
//     ...the gate gone...
//     const amb::archives::TakenCopy::Written w = taken.writeInto(to, vb::Flush::Later);

#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/open_folder.h"
#include "platform/vb/save_gate.h"
#include "platform/vb/scratch_file.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace amb::archives {

inline constexpr const char* countersFileName = "ambrelo.tot";

// Whether `name` is the counters file of a company folder (case ignored).
bool isCountersFile(std::string_view name);

// `names` (names or paths of files of a company folder) in the order a copy takes them: the
// counters file first, the others as given. For a copy that cannot list the folder again
// after the counters file (takeInCopyOrder does).
std::vector<std::string> copyOrder(std::vector<std::string> names);

// What a save waiting for a copy of the company folder `folder` says, the copy's name then
// added in brackets: "Attendere: è in corso una copia degli archivi della ditta NNN".
std::string copyUnderWayText(const std::string& folder);
// What a copy of `folder` waiting for the saves under way says.
std::string savesUnderWayText(const std::string& folder);

// The copies' gate of the company folder `folder` (vb::CopyGate, on the company's lock file)
// held alone by the copy `name` ("copia di backup", "duplicazione"...): from before the copy
// takes its first file to after its last no save of any desk is under way in the folder.
// Not held, with the error in `err` naming the lock file, when that file cannot be had; naming
// `folder` when a copy of this program holds the gate already, or the person gave up the wait
// for the saves (vb::CopyGate::refusal()).
class CopyHold : public vb::CopyGate
{
public:
    CopyHold(vb::Err& err, const std::string& folder, const std::string& name);
};

// Takes the files of the company folder `folder` as a copy a crash could leave, under its
// gate held for the copy `name` (CopyHold): `take` of the counters file first, when the
// listing `list` gives holds it, then `list` again, after that file was taken, and `take` of
// each other name it gives, in its order. False as soon as `list` gives none (it failed, and
// said or recorded why) or `take` is false (the copy ends there), or, with `err` set, when the
// gate cannot be had (nothing taken). `take` shows nothing that waits for a person: the gate
// keeps every desk's saves out while it runs.
bool takeInCopyOrder(vb::Err& err, const std::string& folder, const std::string& name,
                     const std::function<std::optional<std::vector<std::string>>()>& list,
                     const std::function<bool(const std::string&)>& take);

// The name of the company's F24 folder, which a copy into a folder takes with the files
// (case ignored).
inline constexpr const char* f24FolderName = "ff24";
bool isF24Folder(std::string_view name);

// A file a copy could not take or write: its error and its path.
struct CopyFailure
{
    vb::Err err;
    std::string file;
};

// The files of a company a copy took (take(), under its gate), each file's bytes in a work file
// of the copy's own (vb::ScratchFile), in the order taken; and what the copy left out (a link, a
// device...), passed over (a sub-folder) or could not read.
class TakenCopy
{
public:
    struct File
    {
        std::string name; // "ff24/<name>" for a file of the F24 folder
        long long offset = 0;
        long long length = 0;
    };

    // Takes the entry `name` of the open `folder` by what the entry itself is: an ordinary file
    // is read and kept (never what a link points at); a folder is passed over, but for the F24
    // folder when `f24`, whose ordinary files are kept as "<folder>/<name>" (its own entries
    // passed over or left out as "<folder>/<name>"); anything else is left out. A file or folder
    // that cannot be read counts as failed, its failure kept. False only when the work
    // file cannot be written (workError() says it): the copy ends there.
    bool take(const vb::OpenFolder& folder, const std::string& name, bool f24 = false);

    const std::vector<File>& files() const { return files_; }
    // The bytes of `file`, as taken; a work file that cannot be read back is recorded in `err`.
    std::string bytes(vb::Err& err, const File& file) const;
    const std::vector<std::string>& leftOut() const { return leftOut_; }
    const std::vector<std::string>& passedOver() const { return passedOver_; }
    int failed() const { return static_cast<int>(failures_.size()); }
    // The files and folders that could not be read, each with its error, in the order met.
    const std::vector<CopyFailure>& failures() const { return failures_; }
    const CopyFailure& firstFailure() const { return failures_.front(); }
    const vb::Err& workError() const { return workErr_; }

    // Writes the files taken into the open folder `to`, each under its name through a work copy
    // that replaces a file of that name (never writing through a link there), the F24 files into
    // its folder there, made when missing; `before` runs before each. With Flush::Later the files
    // are left to the system and, after the last, their file system is flushed once. What could
    // not be written (a folder that does not open, a file, the flush) counts as failed, the
    // first failure kept.
    struct Written
    {
        int failed = 0;
        CopyFailure first;
    };
    Written writeInto(const vb::OpenFolder& to, vb::Flush flush,
                      const std::function<void(const std::string&)>& before = {}) const;

private:
    void failedOn(vb::Err& err, const std::string& path);
    bool keep(const vb::OpenFolder& folder, const std::string& name, const std::string& as);

    vb::ScratchFile work_;
    std::vector<File> files_;
    std::vector<std::string> leftOut_;
    std::vector<std::string> passedOver_;
    std::vector<CopyFailure> failures_;
    vb::Err workErr_;
};

} // namespace amb::archives
