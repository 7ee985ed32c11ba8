/*
 * Holds the settings as one flat list of text lines, a row and column being turned into an index
 * into it. Reading a file caps the list and decides whether it counts as complete; element and
 * folder then read through bounds checks, while setElement and write bring the list to full length
 * first.
 */
#include "common/archives/pdf_settings.h"

#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <utility>

namespace amb::archives {

std::string PdfSettings::element(int row, int column) const
{
    // Row 5, column 2 gives index 22, the 23rd line of the file.
    const int line = row * 4 + column; // 0-based
    // The column is checked by itself because column 4 would otherwise land in the next row.
    if (row < 0 || column < 0 || column > 3 || line >= static_cast<int>(lines.size()))
        return {};
    return lines[static_cast<size_t>(line)];
}

std::string PdfSettings::folder(PdfKind kind) const
{
    return vb::trim(element(static_cast<int>(kind), 2));
}

void PdfSettings::setElement(int row, int column, std::string value)
{
    const int line = row * 4 + column;
    if (row < 0 || column < 0 || column > 3 || line >= lineCount)
        return;
    lines.resize(static_cast<size_t>(lineCount));
    lines[static_cast<size_t>(line)] = std::move(value);
}

bool PdfSettings::write(vb::Err& err, const std::string& path) const
{
    std::vector<std::string> all = lines;
    all.resize(static_cast<size_t>(lineCount));
    return vb::writeTextFile(err, path, all);
}

PdfSettings PdfSettings::forKit() const
{
    if (complete)
        return *this;
    PdfSettings s;
    s.lines.assign(static_cast<size_t>(lineCount), std::string());
    for (int k = 1; k <= 10; ++k)
        s.setElement(k, 2, "\\ambwin\\pdf");
    return s;
}

std::string withoutDrive(const std::string& path)
{
    return path.size() >= 2 && path[1] == ':' ? path.substr(2) : path;
}

PdfSettings PdfSettings::read(const vb::Installation& install, int company)
{
    return readFile(install.companyFile(company, "ambrelo.pdf"));
}

PdfSettings PdfSettings::readFile(const std::string& path)
{
    PdfSettings s;
    vb::Err err;
    s.lines = vb::readTextFile(err, path);
    if (err)
        s.lines.clear();
    // The cut comes before the completeness test, so a file of 90 lines still counts as complete
    // and one of 83 does not.
    if (s.lines.size() > static_cast<size_t>(lineCount))
        s.lines.resize(static_cast<size_t>(lineCount));
    s.complete = !err && s.lines.size() == static_cast<size_t>(lineCount);
    return s;
}

} // namespace amb::archives
