#include "common/archives/company_creation.h"

#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/archives/takings_file.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace amb::archives {

namespace {

std::string twoDigits(int n)
{
    return vb::zeroPad(n, 2);
}

std::string repeatRecord(const std::string& record, int count)
{
    std::string out;
    out.reserve(record.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out += record;
    return out;
}

} // namespace

std::string setAsideName(int code, const vb::Date& day, const vb::TimeOfDay& time)
{
    return companyFolderName(code) + "-eliminata-" + std::to_string(day.year()) +
           twoDigits(day.month()) + twoDigits(day.day()) + "-" + twoDigits(time.hour) +
           twoDigits(time.minute) + twoDigits(time.second);
}

std::optional<CreatedFolder> creaarchivi(const vb::Installation& install, int code,
                                         const CompanyHeader& header, const vb::Date& today,
                                         const vb::TimeOfDay& now)
{
    vb::Err err;
    CreatedFolder result;
    const std::string folder = install.companyFolder(code);
    if (vb::folderExists(folder)) {
        const std::string base = install.programFolder() + "/" + setAsideName(code, today, now);
        std::string target = base;
        for (int n = 2; vb::folderExists(target) || vb::fileExists(target); ++n)
            target = base + "-" + std::to_string(n);
        if (!vb::renameFile(err, folder, target))
            return std::nullopt;
        result.setAside = target;
    }
    bool ok = vb::makeFolders(err, folder);

    ok = CountersFile::create(install.companyFile(code, "ambrelo.tot"), err) && ok;

    ok = ensureTakingsYear(err, install, code, today.year()) && ok;

    ok = vb::writeFile(err, install.companyFile(code, "ambrelo.mas"),
                       repeatRecord(std::string(40, ' '), 9999)) &&
         ok;

    // Entry templates: a text of 30, a text of 40, ten pairs of a text of 8 and an integer.
    const std::string pair = std::string(8, ' ') + std::string(2, '\0');
    const std::string model = std::string(30, ' ') + std::string(40, ' ') + repeatRecord(pair, 10);
    ok = vb::writeFile(err, install.companyFile(code, "ambrelo.aut"), repeatRecord(model, 999)) &&
         ok;

    ok = vb::writeTextFile(err, install.companyFile(code, "ambrelo.tab"),
                           CodeTables::firstContent()) &&
         ok;
    ok = header.write(install.companyFile(code, "ambrelo.int"), err) && ok;
    result.complete = ok;
    if (!ok)
        result.err = std::move(err);
    return result;
}

std::optional<int> createCompany(const vb::Installation& install, const CompanyHeader& header,
                                 const vb::Date& today, const vb::TimeOfDay& now)
{
    const std::string listPath = install.programFile("ambrelo.azi");
    vb::Err err;
    if (!vb::makeFolders(err, install.programFolder())) {
        err.dismiss("the program folder could not be made: the caller's refusal names it");
        return std::nullopt;
    }
    const std::string line =
        CompaniesList::makeLine(header.lines[CompanyHeader::Denominazione], header.anno);
    // The code is taken, under the list's lock, only once the list says so. A list that is
    // there and cannot be read is never written over: it names the companies of the
    // installation.
    CompaniesList list;
    std::optional<int> code;
    if (cambiaelenco(err, listPath, list, [&](CompaniesList& now, bool whole) {
            if (!whole)
                now = CompaniesList{}; // first company: code 000, every other code free
            code = now.firstFree();
            if (code)
                now.setLine(*code, line);
            return code.has_value();
        }) != ListChange::Written) {
        err.dismiss("nothing is written: the caller's refusal names the program folder");
        return std::nullopt;
    }
    if (!writeCompanyInUse(install.programFile("ambrelo.uso"), *code) ||
        !creaarchivi(install, *code, header, today, now)) {
        // The earlier folder could not be moved aside: the code stays free (as far as the
        // list can still be written), unless another program has put its line there since.
        static_cast<void>(cambiaelenco(err, listPath, list, [&](CompaniesList& now, bool) {
            if (now.line(*code) != line)
                return false;
            now.setLine(*code, CompaniesList::freeLine);
            return true;
        }));
        err.dismiss("the refusal of the creation is what the caller says");
        return std::nullopt;
    }
    return code;
}

} // namespace amb::archives
