#pragma once
// The hand-made record descriptions of tests/data (see the comment of nsp_fronte.txt) as the
// bytes of a telematic file, for the tests of the writer and of the viewer.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ambdope::test {

inline const std::string data = AMBDOPE_TEST_DATA;

// The bytes a record description stands for (see the comment of nsp_fronte.txt); "include|f"
// takes the records of another description, "Bpos|value" changes record B after them.
inline std::string fixture(const std::string& name);

// The bytes of a description given as text, in the same lines.
inline std::string fixtureText(const std::string& description)
{
    std::istringstream in(description);
    std::vector<std::string> records;
    std::string line;
    auto put = [](std::string& r, std::size_t pos, const std::string& v) {
        r.replace(pos - 1, v.size(), v);
    };
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (line.rfind("record ", 0) == 0) {
            records.emplace_back(1900, ' ');
            records.back()[0] = line[7];
            put(records.back(), 1898, "A\r\n");
            continue;
        }
        const std::size_t bar = line.find('|');
        const std::string key = line.substr(0, bar);
        const std::string value = line.substr(bar + 1);
        if (key == "include") {
            const std::string more = fixture(value);
            for (std::size_t at = 0; at < more.size(); at += 1900)
                records.push_back(more.substr(at, 1900));
        } else if (key[0] == 'B') {
            put(records.at(1), std::stoul(key.substr(1)), value);
        } else if (key[0] == '@') {
            put(records.back(), 90 + 24 * (std::stoul(key.substr(1)) - 1), value);
        } else {
            put(records.back(), std::stoul(key), value);
        }
    }
    std::string out;
    for (const std::string& r : records)
        out += r;
    return out;
}

inline std::string fixture(const std::string& name)
{
    std::ifstream in(data + "/" + name);
    EXPECT_TRUE(in) << name;
    std::ostringstream text;
    text << in.rdbuf();
    return fixtureText(text.str());
}

} // namespace ambdope::test
