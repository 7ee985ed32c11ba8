#pragma once
// The yearly takings files `amb<yyyy>.cor` (takings with VAT) and `amb<yyyy>.crr` (takings
// not subject to VAT) of a company folder: the one reader and writer of their days, and the
// making of a missing year.
//
//     if (auto name = amb::archives::takingsFileName(anno, TakingsKind::ConIva)) ...
//     if (!amb::archives::ensureTakingsYear(err, install, company, 2024)) ...
//     amb::archives::TakingsFile cor(err);
//     cor.open(install.companyFile(company, *name));
//     RecCorrispettivo day = cor.day(5, 15);        // 15 May; an empty record past the end
//
// Only a four-digit year names a file: any other text names none, so nothing is read from or
// made under a name such as "amb24.cor" or "amb.cor".

#include "common/records/takings.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "platform/vb/record_save.h"

#include <optional>
#include <string>
#include <string_view>

namespace amb::archives {

enum class TakingsKind {
    ConIva,   // amb<yyyy>.cor
    SenzaIva, // amb<yyyy>.crr
};

// "amb" + the year + ".cor" or ".crr" when `year` (blanks around it dropped) is four digits.
std::optional<std::string> takingsFileName(std::string_view year, TakingsKind kind);

// The record of day `day` of `month` in a year's file, (month - 1) x 31 + day; none for a day
// the month of that year does not have (30 February, 31 April) or a year not of four digits.
std::optional<int> takingsDayRecord(int year, int month, int day);

// Makes the year's two files where they are missing, each as 372 empty records made whole
// and put in place at once: of two programs making one year, one file stands, and a file that
// another program made (with the days it wrote) is never replaced. False at the first missing
// file that could not be made; the error names it.
[[nodiscard]] bool ensureTakingsYear(vb::Err& err, const vb::Installation& install, int company,
                                     int year);
// The same for a year's files in `folder` (a company folder, or the folder a reset prepares).
[[nodiscard]] bool ensureTakingsYear(vb::Err& err, const std::string& folder, int year);

class TakingsFile
{
public:
    explicit TakingsFile(vb::Err& err) : file_(err) {}
    // Opens a year's file shared; with Access::Read a missing file is not made.
    bool open(const std::string& path, vb::Access access = vb::Access::ReadWrite)
    {
        return file_.open(path, access);
    }
    void close() { file_.close(); }
    bool isOpen() const { return file_.isOpen(); }
    const std::string& path() const { return file_.path(); }
    // The archive under the file, for a write guard that keeps a day before it is saved.
    vb::Archive<records::RecCorrispettivo>& archive() { return file_; }

    // The record of a day (month 1 .. 12, day 1 .. 31); empty past the end of the file.
    records::RecCorrispettivo day(int month, int day);
    // The same into `record`, telling a day past the end of the file (an empty record) from a
    // read that failed (the error recorded).
    [[nodiscard]] vb::ReadStatus day(int month, int day, records::RecCorrispettivo& record);
    // The days of months `first` to `last` (1 .. 12) in one read into `run`, for dayIn(); false,
    // recording nothing, when that read cannot be made: the caller then reads day by day, each
    // read failing as day() fails.
    [[nodiscard]] bool tryReadMonths(int first, int last, std::string& run);
    // Day `k` (0 for the run's first) of such a run as day() gives it: an empty record past the
    // end of the file, zeros for what a record cut short by it lacks.
    static records::RecCorrispettivo dayIn(std::string_view run, long k);
    // Writes the record of a day; false with the error recorded.
    [[nodiscard]] bool putDay(int month, int day, const records::RecCorrispettivo& record);

    // Puts what the form changed of a day (`loaded` as the form read it, `edited` as it is
    // now) over the record as the file holds it, read again under the record's lock: each line
    // and the note the form changed, so that a line another program stored meanwhile stays.
    // A line both changed (the file holds neither value) is a conflict: nothing is written.
    // When written, `loaded` and `edited` become the record written.
    vb::SaveStatus saveDay(int month, int day, records::RecCorrispettivo& loaded,
                           records::RecCorrispettivo& edited);

private:
    vb::Archive<records::RecCorrispettivo> file_;
};

} // namespace amb::archives
