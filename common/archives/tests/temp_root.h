#pragma once
// A fresh folder per test, removed afterwards, and raw byte access to the files in it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace amb::archives::testing {

class TempRoot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "amb_archives_XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        ASSERT_NE(mkdtemp(buffer.data()), nullptr);
        root = buffer.data();
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::string path(const std::string& name) const { return root + "/" + name; }

    std::string bytes(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void putBytes(const std::string& name, const std::string& content) const
    {
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out << content;
    }
    // The file's lines split at CR LF (the last line end is not followed by a line).
    std::vector<std::string> lines(const std::string& name) const
    {
        std::vector<std::string> out;
        std::string all = bytes(name);
        size_t start = 0;
        while (start < all.size()) {
            size_t end = all.find("\r\n", start);
            if (end == std::string::npos) {
                out.push_back(all.substr(start));
                break;
            }
            out.push_back(all.substr(start, end - start));
            start = end + 2;
        }
        return out;
    }

    std::string root;
};

}  // namespace amb::archives::testing
