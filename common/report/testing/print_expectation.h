#pragma once
// Hand-written expectations of print files: the print file that a text file of records
// describes, for comparing a whole printout byte for byte.

#include "common/report/print_file.h"
#include "platform/forms/printer.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/codepage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace ambtest {

inline std::vector<std::string> splitRecord(const std::string& line)
{
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == '|')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// The print file that a hand-written expectation `name` in the test data folder `folder`
// describes, after its format line: one record a line, numbers plain, an x1 of "R<n>" the left
// edge of a text that ends at n (measured as the base-font metrics measure it), of "I<n>" that
// of a text placed n less its width cut to whole millimetres, a number written "'<text>" as
// that text (a value the print statement writes as text), every other value as it stands;
// "#" lines are comments. The expectation is written in UTF-8; the print file holds its texts in
// Windows-1252, as the print file writer puts them.
inline std::string expectedFile(const std::string& folder, const std::string& name,
                                const std::string& formatLine = "#FILEFORMAT=ZUL-RTO")
{
    using amb::report::numberLine;
    std::ifstream in(folder + "/" + name);
    EXPECT_TRUE(in) << name;
    HeadlessHost host;
    forms::Printer ruler(host);
    ruler.setScaleMode(forms::ScaleMode::Millimeters);
    std::string out = formatLine + "\r\n";
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> v = splitRecord(line);
        EXPECT_EQ(v.size(), 11u) << line;
        if (v.size() != 11u)
            continue;
        if (v[0] != "9") {
            for (int i : {0, 2, 3, 4, 5, 6, 9, 10})
                v[i] = v[i][0] == '\'' ? v[i].substr(1) : numberLine(std::stod(v[i]));
            if (v[1][0] == 'R') {
                ruler.setFont({v[8], std::stod(v[5])});
                v[1] = numberLine(std::stod(v[1].substr(1)) - ruler.textWidth(v[7]));
            } else if (v[1][0] == 'I') {
                ruler.setFont({v[8], std::stod(v[5])});
                v[1] = numberLine(std::stod(v[1].substr(1)) - std::floor(ruler.textWidth(v[7])));
            } else {
                v[1] = numberLine(std::stod(v[1]));
            }
            if (v[7].empty() && v[0] == " 2 ")
                v[8].clear();
        } else {
            v[0] = " 9 ";
        }
        for (const std::string& s : v)
            out += s + "\r\n";
    }
    return vb::toCp1252(out);
}

} // namespace ambtest
