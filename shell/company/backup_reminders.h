#pragma once
// The backup alerts file `ambrelo.pry` of the program folder, one for all companies: six
// lines, each written whole and ended by CR LF.
//
//     1 reminder switch ("1" on)         4 automatic-copy interval in days
//     2 automatic-copy switch ("1" on)   5 date of the last copy of the backup window
//     3 reminder interval in days        6 date of the last automatic copy
//
// Dates are mm-dd-yyyy. Readers take each line by its leading number: a switch is on when it
// is 1, a date not above 0 means no copy yet. The backup window writes lines 1 to 5 and carries
// line 6; the automatic copy at the end of work writes line 6 and carries the others.

#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <array>
#include <string>

namespace amb::company {

struct BackupReminders
{
    static constexpr size_t lineCount = 6;
    // The six lines; those the file does not have are empty.
    std::array<std::string, lineCount> lines{};
    // How many lines the file gave (0 when it is missing or cannot be read).
    size_t linesRead = 0;
};

// Reads the file of the installation's program folder.
BackupReminders readBackupReminders(const vb::Installation& install);
// Replaces the file whole (a failed write leaves the old one); false with `err` on failure.
bool writeBackupReminders(vb::Err& err, const vb::Installation& install,
                          const std::array<std::string, BackupReminders::lineCount>& lines);

// The date as the file keeps it: mm-dd-yyyy.
std::string reminderDate(const vb::Date& d);

} // namespace amb::company
