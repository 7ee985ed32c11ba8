/*
 * Keeps the companies list, the company in use and the company header as text files. The list is
 * an array indexed by company code, so position is the only link between a line and its company;
 * makeLine and split are the two directions of one line's layout. cambiaelenco reads, changes and
 * writes the list under one lock, while a separate read and write hold nothing between them.
 */
#include "common/archives/companies.h"

#include "platform/vb/error.h"
#include "platform/vb/lock.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <algorithm>
#include <vector>

namespace amb::archives {

std::string companyCode(int code)
{
    return vb::zeroPad(code, 3);
}

std::string companyFolderName(int code)
{
    return "ambaz0." + companyCode(code);
}

std::array<std::string, CompaniesList::companies> CompaniesList::makeFree()
{
    std::array<std::string, companies> lines;
    lines.fill(freeLine);
    return lines;
}

bool CompaniesList::read(vb::Err& err, const std::string& path)
{
    std::vector<std::string> lines = vb::readTextFile(err, path);
    vb::clearIfMissing(err); // no list yet: every code free
    if (err)
        return false;
    for (size_t i = 0; i < lines.size() && i < lines_.size(); ++i)
        lines_[i] = lines[i];
    // A missing file returns false with err clear, so callers tell it from a failed read by err,
    // not by the result.
    return lines.size() >= lines_.size();
}

bool CompaniesList::write(const std::string& path) const
{
    vb::Err err;
    return vb::toldByCaller(err, write(err, path));
}

bool CompaniesList::write(vb::Err& err, const std::string& path) const
{
    return vb::writeTextFile(err, path, std::vector<std::string>(lines_.begin(), lines_.end()));
}

ListChange cambiaelenco(vb::Err& err, const std::string& path, CompaniesList& list,
                        const std::function<bool(CompaniesList& list, bool whole)>& change)
{
    // The lock of the file the name holds now: a write renames a new file over the name.
    const vb::FileLock lock = vb::lockFileAt(err, path);
    if (!lock.locked())
        return ListChange::Failed;
    // Reading leaves the entries beyond a short file as they were, so the caller's old ones must
    // go first or they would be written back.
    list = CompaniesList{};
    const bool whole = list.read(err, path);
    // Only err stops the work; a short or missing list goes on to change with whole false.
    if (err)
        return ListChange::Failed;
    if (!change(list, whole))
        return ListChange::Refused;
    return list.write(err, path) ? ListChange::Written : ListChange::Failed;
}

std::optional<int> CompaniesList::firstFree(int from, int to) const
{
    // Clamped at both ends so that isFree never throws: firstFree(-5, 2000) searches 0 to 999.
    for (int code = std::max(from, 0); code <= to && code < companies; ++code)
        if (isFree(code))
            return code;
    return std::nullopt;
}

std::string CompaniesList::makeLine(const std::string& name, const std::string& year)
{
    return vb::padRight(name, nameWidth) + vb::trim(year);
}

CompanyLine CompaniesList::split(const std::string& line)
{
    CompanyLine out;
    if (line == freeLine) {
        out.free = true;
        return out;
    }
    // ROSSI padded to 200 plus 2026 trims to 204 characters and splits into name and year; with no
    // year it trims to 5 and the whole line, blanks included, is the name.
    if (vb::len(vb::trim(line)) > nameWidth) {
        out.name = vb::trim(vb::left(line, nameWidth));
        out.year = vb::right(line, 4);
    } else {
        out.name = line;
    }
    return out;
}

CompanyBox CompaniesList::box(int code, const std::string& line)
{
    std::string text = companyCode(code) + " " + line;
    // 204 is the three digits, the blank and the 200 of the name.
    if (vb::len(vb::trim(text)) > 204)
        return {vb::trim(vb::left(text, 204)), vb::right(text, 4)};
    return {text, ""};
}

bool writeCompanyInUse(const std::string& path, int code)
{
    vb::Err err;
    return vb::toldByCaller(err, vb::writeTextFile(err, path, {std::to_string(code)}));
}

bool CompanyHeader::read(const std::string& path)
{
    vb::Err err;
    std::vector<std::string> in = vb::readTextFile(err, path);
    if (err)
        return false;
    const bool currentLayout = in.size() >= 17;
    // Padded after the layout is decided, so that a short file can be indexed below without going
    // out of bounds.
    in.resize(std::max<size_t>(in.size(), 17));
    if (currentLayout) {
        for (size_t i = 0; i < 16; ++i)
            lines[i] = in[i];
        anno = in[16];
        return true;
    }
    // The older order: 6 VAT number, 7 fiscal code, 8 telephone, 9 fax; its line 10 is
    // dropped and the e-mail line stays empty.
    for (size_t i = 0; i < 5; ++i)
        lines[i] = in[i];
    lines[Telefono] = in[7];
    lines[Fax] = in[8];
    lines[Email].clear();
    lines[CodiceFiscale] = in[6];
    lines[PartitaIva] = in[5];
    for (size_t i = 10; i < 16; ++i)
        lines[i] = in[i];
    anno.clear();
    return true;
}

int CompanyHeader::year() const
{
    const std::string t = vb::trim(anno);
    // The digit test keeps std::stoi from throwing; 202A gives 0.
    if (t.size() != 4 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(t);
}

bool CompanyHeader::write(const std::string& path) const
{
    vb::Err err;
    const bool written = write(path, err);
    err.dismiss("the caller says it, naming the file");
    return written;
}

bool CompanyHeader::write(const std::string& path, vb::Err& err) const
{
    std::vector<std::string> out(lines.begin(), lines.end());
    // Pushed even when blank: read tells the current layout by the presence of a 17th line.
    out.push_back(vb::trim(anno));
    return vb::writeTextFile(err, path, out);
}

} // namespace amb::archives
