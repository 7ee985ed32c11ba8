#pragma once
// A file that is there and cannot be read, for a window that opens the file itself (where
// failReads cannot reach its descriptor): a folder takes the file's place until restore()
// gives the file its bytes back. saidOnceNaming checks the one message shown since the host's
// messages were cleared.
//
//     ambtest::FolderInPlace folder(companyFile("b7"));
//     host.clearMessages();
//     list().dett.click();
//     EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("b7")));
//     folder.restore();

#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace ambtest {

class FolderInPlace
{
public:
    explicit FolderInPlace(std::string path) : path_(std::move(path))
    {
        std::ifstream in(path_, std::ios::binary);
        existed_ = in.is_open();
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
        in.close();
        std::filesystem::remove(path_);
        std::filesystem::create_directory(path_);
    }
    void restore()
    {
        std::filesystem::remove(path_);
        if (existed_)
            std::ofstream(path_, std::ios::binary) << bytes_;
    }

private:
    std::string path_;
    std::string bytes_;
    bool existed_ = false;
};

inline ::testing::AssertionResult saidOnceNaming(const HeadlessHost& host, const std::string& file)
{
    if (host.messages().size() != 1)
        return ::testing::AssertionFailure() << host.messages().size() << " messages, not one";
    const std::string& text = host.messages().front().text;
    if (text.find(file) == std::string::npos)
        return ::testing::AssertionFailure() << "\"" << text << "\" does not name " << file;
    return ::testing::AssertionSuccess();
}

} // namespace ambtest
