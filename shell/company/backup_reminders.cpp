#include "shell/company/backup_reminders.h"

#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <vector>

namespace amb::company {

namespace {

std::string path(const vb::Installation& install)
{
    return install.programFile("ambrelo.pry");
}

} // namespace

BackupReminders readBackupReminders(const vb::Installation& install)
{
    BackupReminders r;
    vb::Err err;
    const std::vector<std::string> lines =
        vb::readTextFile(err, path(install), vb::settingsFileLimit);
    if (err)
        return r;
    r.linesRead = std::min(lines.size(), BackupReminders::lineCount);
    for (size_t i = 0; i < r.linesRead; ++i)
        r.lines[i] = lines[i];
    return r;
}

bool writeBackupReminders(vb::Err& err, const vb::Installation& install,
                          const std::array<std::string, BackupReminders::lineCount>& lines)
{
    return vb::writeTextFile(err, path(install), {lines.begin(), lines.end()});
}

std::string reminderDate(const vb::Date& d)
{
    return vb::zeroPad(d.month(), 2) + "-" + vb::zeroPad(d.day(), 2) + "-" +
           std::to_string(d.year());
}

} // namespace amb::company
