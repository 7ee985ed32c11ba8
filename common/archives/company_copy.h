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

#include "platform/vb/error.h"
#include "platform/vb/save_gate.h"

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
// Not held, with the error in `err` naming the lock file, when that file cannot be had.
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
// gate cannot be had (nothing taken).
bool takeInCopyOrder(vb::Err& err, const std::string& folder, const std::string& name,
                     const std::function<std::optional<std::vector<std::string>>()>& list,
                     const std::function<bool(const std::string&)>& take);

} // namespace amb::archives
