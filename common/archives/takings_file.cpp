/*
 * Names, creates, reads and saves the yearly takings files, where a day's place follows from its
 * month and day alone. Single reads, month runs and writes all use the same record number. Saving
 * a form's day compares three versions of it, as loaded, as edited and as the file holds it now,
 * inside one record update.
 */
#include "common/archives/takings_file.h"

#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cctype>

namespace amb::archives {

std::optional<std::string> takingsFileName(std::string_view year, TakingsKind kind)
{
    const std::string y = vb::trim(year);
    if (y.size() != 4 ||
        !std::all_of(y.begin(), y.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
    return "amb" + y + (kind == TakingsKind::ConIva ? ".cor" : ".crr");
}

std::optional<int> takingsDayRecord(int year, int month, int day)
{
    // The month is checked before daysInMonth is asked about it. 15 May passes and gives record 4
    // x 31 + 15 = 139.
    if (year < 1000 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > vb::daysInMonth(year, month))
        return std::nullopt;
    return records::takingsRecord(month, day);
}

bool ensureTakingsYear(vb::Err& err, const std::string& folder, int year)
{
    const std::string y = vb::zeroPad(year, 4);
    std::string content;
    for (const TakingsKind kind : {TakingsKind::ConIva, TakingsKind::SenzaIva}) {
        const std::optional<std::string> name = takingsFileName(y, kind);
        if (!name)
            return false;
        const std::string path = folder + "/" + *name;
        if (vb::fileExists(path))
            continue;
        // Built at most once, and only when a file is missing; both kinds share the same content.
        if (content.empty())
            content = records::emptyTakingsYear();
        // A fresh Err, so the code tested below belongs to this creation and not to an earlier
        // failure.
        vb::Err made;
        if (vb::createFile(made, path, content))
            continue;
        // Another program made it meanwhile: its file stands.
        if (made.code() == vb::ErrorCode::FileExists && vb::fileExists(path))
            continue;
        // Raised afresh, so that an earlier failure the caller still holds is replaced as any
        // later file operation replaces it.
        err.raise(made.code(), path, 0, made.description());
        return false;
    }
    return true;
}

bool ensureTakingsYear(vb::Err& err, const vb::Installation& install, int company, int year)
{
    return ensureTakingsYear(err, install.companyFolder(company), year);
}

records::RecCorrispettivo TakingsFile::day(int month, int day)
{
    return file_.get(records::takingsRecord(month, day));
}

vb::ReadStatus TakingsFile::day(int month, int day, records::RecCorrispettivo& record)
{
    return file_.read(records::takingsRecord(month, day), record);
}

bool TakingsFile::tryReadMonths(int first, int last, std::string& run)
{
    // Each month takes 31 records whatever its length: February to March runs from record 32 to
    // 93, 62 records, and 1 March is always day 31 of that run for dayIn().
    const long from = records::takingsRecord(first, 1);
    return file_.file().tryReadRun(from, records::takingsRecord(last, 31) - from + 1, run);
}

records::RecCorrispettivo TakingsFile::dayIn(std::string_view run, long k)
{
    constexpr int length = records::RecCorrispettivo::length;
    const std::size_t at = static_cast<std::size_t>(k) * length;
    // substr stops at the end of the run, so a last record cut short reaches the decoder with the
    // bytes there are.
    return at < run.size() ? vb::decodeRecord<records::RecCorrispettivo>(run.substr(at, length))
                           : records::RecCorrispettivo{};
}

bool TakingsFile::putDay(int month, int day, const records::RecCorrispettivo& record)
{
    return file_.put(records::takingsRecord(month, day), record);
}

vb::SaveStatus TakingsFile::saveDay(int month, int day, records::RecCorrispettivo& loaded,
                                    records::RecCorrispettivo& edited)
{
    bool conflict = false;
    records::RecCorrispettivo written;
    // With 100 loaded and 120 wanted, a file value of 100 becomes 120, 120 is left alone, and 130
    // is a conflict. A value the form did not change keeps what the file holds.
    auto put = [&conflict](auto& now, const auto& was, const auto& wanted) {
        if (wanted == was || now == wanted)
            return;
        if (now != was)
            conflict = true;
        now = wanted;
    };
    const bool ok = vb::updateRecord(
        file_, records::takingsRecord(month, day), [&](records::RecCorrispettivo& now) {
            for (size_t k = 0; k < now.importo.size(); ++k)
                put(now.importo[k], loaded.importo[k], edited.importo[k]);
            put(now.annotazioni, loaded.annotazioni, edited.annotazioni);
            written = now;
            return !conflict;
        });
    // Tested before `ok`, so that a refused update is told as a conflict and not as a failure.
    if (conflict)
        return vb::SaveStatus::Conflict;
    if (!ok)
        return vb::SaveStatus::Failed;
    // Both take the stored record, other programs' lines included, so the next save compares with
    // it. On the two returns above they stay as they were, edits included.
    loaded = written;
    edited = written;
    return vb::SaveStatus::Written;
}

} // namespace amb::archives
