/*
 * Converts the layout and e-mail text files between bytes and strings. Reading goes through a
 * parse function that works on bytes alone, so content already in memory gives the same result as
 * a file. Layout values are taken strictly by line order and are neither checked nor replaced by
 * defaults here.
 */
#include "common/layouts/layout_file.h"

#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/textfile.h"

#include <vector>

namespace amb::layouts {

namespace {

constexpr size_t valuesPerRecord = 6;

std::string trimBlanks(const std::string& s)
{
    const size_t first = s.find_first_not_of(' ');
    // Without this test a string of blanks alone would reach substr with npos and throw.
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
    // With 20 fields, records 21 and 22 become "000". Both numbers must stay within 100, as
    // record() does not check its index.
    if (columns > 0) {
        l.record(fields + 1)[layoutval::position] = "000";
        l.record(fields + 2)[layoutval::position] = "000";
    }
    return l;
}

LayoutRead parseLayout(std::string_view bytes)
{
    LayoutRead r;
    // Each record's values taken where they stand in the bytes; a record that the file cuts
    // short is not read.
    vb::LineCursor lines(bytes);
    std::string_view values[valuesPerRecord];
    for (size_t n = 1; n <= static_cast<size_t>(layoutRecords); ++n) {
        // The six lines are collected before any is stored. A file of 10 lines thus gives record 1
        // whole and leaves record 2 empty, not half filled, with recordsRead at 1.
        for (std::string_view& v : values)
            if (!lines.next(v)) {
                r.complete = false;
                return r;
            }
        for (size_t v = 0; v < valuesPerRecord; ++v)
            vb::fromCp1252(values[v], r.layout.campo[n][v]);
        r.recordsRead = static_cast<int>(n);
    }
    r.complete = true;
    return r;
}

LayoutRead readLayout(const std::string& path)
{
    vb::Err err;
    vb::TextReader in(err);
    // A file that cannot be read reads as one that is not there.
    if (!in.open(path, vb::settingsFileLimit) && err)
        return {};
    return parseLayout(in.bytes());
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

EmailText parseEmailText(std::string_view bytes)
{
    vb::LineCursor lines(bytes);
    std::string_view line;
    if (!lines.next(line))
        return {};
    EmailText t;
    t.subject = trimBlanks(vb::fromCp1252(line));
    std::string body;
    // Line ends are put back as CR LF whatever follows, so the trim below, which stops at anything
    // but a blank, keeps blanks that stand before the last line end.
    while (lines.next(line))
        body.append(vb::fromCp1252(line)).append("\r\n", 2);
    t.body = trimBlanks(body);
    return t;
}

EmailText readEmailText(const std::string& path)
{
    vb::Err err;
    vb::TextReader in(err);
    // A file that cannot be read reads as one that is not there.
    if (!in.open(path, vb::settingsFileLimit) && err)
        return {};
    return parseEmailText(in.bytes());
}

// The subject must hold no line break, because parseEmailText takes just the first line for it.
bool writeEmailText(vb::Err& err, const std::string& path, const EmailText& text)
{
    return vb::writeFile(err, path, text.subject + "\r\n" + text.body + "\r\n");
}

} // namespace amb::layouts
