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
//     amb::archives::takeInCopyOrder([&] { return listing(); },
//                                    [&](const std::string& name) { return copy(name); });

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

// Takes the files of a company folder as a copy a crash could leave: `take` of the counters
// file first, when the listing `list` gives holds it, then `list` again, after that file was
// taken, and `take` of each other name it gives, in its order. False as soon as `list` gives
// none (it failed, and said or recorded why) or `take` is false (the copy ends there).
bool takeInCopyOrder(const std::function<std::optional<std::vector<std::string>>()>& list,
                     const std::function<bool(const std::string&)>& take);

} // namespace amb::archives
