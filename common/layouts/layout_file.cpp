#include "common/layouts/layout_file.h"

#include "platform/vb/files.h"
#include "platform/vb/textfile.h"

#include <vector>

namespace amb::layouts {

namespace {

constexpr size_t valuesPerRecord = 6;

std::string trimBlanks(const std::string& s)
{
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

} // namespace

LayoutRecord defaultLayoutRecord()
{
    return {"000000", "9", "Arial", "0", "0", " 0"};
}

Layout defaultLayout(int fields, int columns)
{
    Layout l;
    for (int n = 1; n <= layoutRecords; ++n)
        l.record(n) = defaultLayoutRecord();
    if (columns > 0) {
        l.record(fields + 1)[layoutval::position] = "000";
        l.record(fields + 2)[layoutval::position] = "000";
    }
    return l;
}

LayoutRead readLayout(const std::string& path)
{
    LayoutRead r;
    vb::Err err;
    const std::vector<std::string> lines = vb::readTextFile(err, path);
    if (err)
        return r;
    for (size_t n = 1; n <= static_cast<size_t>(layoutRecords); ++n) {
        const size_t first = (n - 1) * valuesPerRecord;
        if (first + valuesPerRecord > lines.size())
            break;
        for (size_t v = 0; v < valuesPerRecord; ++v)
            r.layout.campo[n][v] = lines[first + v];
        r.recordsRead = static_cast<int>(n);
    }
    r.complete = r.recordsRead == layoutRecords;
    return r;
}

bool writeLayout(vb::Err& err, const std::string& path, const Layout& layout)
{
    std::vector<std::string> lines;
    lines.reserve(layoutRecords * valuesPerRecord);
    for (size_t n = 1; n <= static_cast<size_t>(layoutRecords); ++n)
        for (const std::string& v : layout.campo[n])
            lines.push_back(v);
    return vb::writeTextFile(err, path, lines);
}

EmailText readEmailText(const std::string& path)
{
    vb::Err err;
    const std::vector<std::string> lines = vb::readTextFile(err, path);
    if (err || lines.empty())
        return {};
    EmailText t;
    t.subject = trimBlanks(lines[0]);
    std::string body;
    for (size_t i = 1; i < lines.size(); ++i)
        body += lines[i] + "\r\n";
    t.body = trimBlanks(body);
    return t;
}

bool writeEmailText(vb::Err& err, const std::string& path, const EmailText& text)
{
    return vb::writeFile(err, path, text.subject + "\r\n" + text.body + "\r\n");
}

} // namespace amb::layouts
