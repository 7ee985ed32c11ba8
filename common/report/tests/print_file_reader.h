#pragma once
// A small reader of print description files for the tests, written apart from the writer: it
// takes the format line, then records of 11 lines whose kind line, blanks trimmed, is 0, 1, 2,
// 3 or 9, and splits them into pages at the end-of-page records. Anything else is a fault
// reported in `problem`.

#include <cstdlib>
#include <string>
#include <vector>

namespace reporttest {

struct ReadRecord
{
    int kind = -1;
    std::vector<std::string> values;  // the ten value lines as written
    // A value line read as a number (blanks around it allowed, "0" text or number).
    double number(int line) const;    // line 2 .. 11 as in the file's table (2 is x1)
    const std::string& text() const { return values[6]; }
    const std::string& font() const { return values[7]; }
};

struct ReadFile
{
    std::string formatLine;
    std::vector<std::vector<ReadRecord>> pages;  // records of each page, end records excluded
    int pageEnds = 0;
    std::string problem;  // empty when the file is well formed
};


namespace detail {

inline std::string trimmed(const std::string& s)
{
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

}  // namespace detail

inline double ReadRecord::number(int line) const
{
    std::string t = detail::trimmed(values[static_cast<size_t>(line - 2)]);
    for (char& c : t)
        if (c == ',')
            c = '.';
    return std::atof(t.c_str());
}

// Reads the Windows-1252 bytes of a whole print description file (CR LF line ends).
inline ReadFile readPrintFile(const std::string& bytes)
{
    ReadFile file;
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            file.problem = "a line without CR LF at byte " + std::to_string(start);
            return file;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    if (lines.empty()) {
        file.problem = "no format line";
        return file;
    }
    file.formatLine = lines[0];
    std::vector<ReadRecord> page;
    size_t i = 1;
    while (i < lines.size()) {
        std::string kind = detail::trimmed(lines[i]);
        if (kind != "0" && kind != "1" && kind != "2" && kind != "3" && kind != "9") {
            file.problem = "kind line '" + lines[i] + "' at line " + std::to_string(i + 1);
            return file;
        }
        if (i + 11 > lines.size()) {
            file.problem = "a record cut short at line " + std::to_string(i + 1);
            return file;
        }
        ReadRecord r;
        r.kind = kind[0] - '0';
        r.values.assign(lines.begin() + static_cast<long>(i) + 1,
                        lines.begin() + static_cast<long>(i) + 11);
        i += 11;
        if (r.kind == 9) {
            for (const std::string& v : r.values)
                if (!v.empty())
                    file.problem = "an end-of-page record with a value";
            ++file.pageEnds;
            file.pages.push_back(std::move(page));
            page.clear();
        } else {
            page.push_back(std::move(r));
        }
    }
    if (!page.empty())
        file.pages.push_back(std::move(page));
    return file;
}



}  // namespace reporttest
