#include "platform/vb/working_date.h"

#include "platform/vb/files.h"
#include "platform/vb/textfile.h"

namespace vb {

std::string workingDateFile(const Installation& install)
{
    return install.programFile("ambrelo.dtw");
}

Date today(const Installation& install)
{
    Err err;
    TextReader in(err);
    if (in.open(workingDateFile(install), settingsFileLimit)) {
        const Date date = Date::parse(in.readLine());
        if (date.isValid())
            return date;
    }
    // A file missing or unreadable sets no working date: the system date holds.
    err.dismiss("no working date that can be read: the system date holds");
    return Date::systemToday();
}

bool setWorkingDate(Err& err, const Installation& install, const Date& date)
{
    if (date.isEmpty())
        return clearWorkingDate(err, install);
    // Only the main program's date box writes it, through its own work copy: one a killed
    // write left goes with the next.
    return writeTextFile(err, workingDateFile(install), {date.format()}, WorkName::Own);
}

bool clearWorkingDate(Err& err, const Installation& install)
{
    const std::string file = workingDateFile(install);
    if (!fileExists(file))
        return true;
    return deleteFile(err, file);
}

} // namespace vb
