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
// document whose parts the copy took before they were written.
//
//     for (const std::string& name : amb::archives::copyOrder(names)) ...copy name...

#include <string>
#include <string_view>
#include <vector>

namespace amb::archives {

// Whether `name` is the counters file of a company folder (case ignored).
bool isCountersFile(std::string_view name);

// `names` (names or paths of files of a company folder) in the order a copy takes them: the
// counters file first, the others as given.
std::vector<std::string> copyOrder(std::vector<std::string> names);

} // namespace amb::archives
