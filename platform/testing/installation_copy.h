#pragma once
// For tests that start again from the same files many times (a crash test's kill at each
// change): the installation's files as they are now, written back by putBack(), every file made
// since removed; and the work copies a write left in a folder.
//
//     const ambtest::InstallationCopy before(root());
//     for (...) { ...kill, check... before.putBack(); }
//     EXPECT_EQ(ambtest::workCopies(folder), std::vector<std::string>{});

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace ambtest {

class InstallationCopy
{
public:
    explicit InstallationCopy(std::filesystem::path root) : root_(std::move(root))
    {
        for (const auto& e : std::filesystem::recursive_directory_iterator(root_))
            if (e.is_regular_file()) {
                std::ifstream in(e.path(), std::ios::binary);
                files_[e.path()].assign(std::istreambuf_iterator<char>(in), {});
            }
    }
    void putBack() const
    {
        for (const auto& e : std::filesystem::directory_iterator(root_))
            std::filesystem::remove_all(e.path());
        for (const auto& [path, bytes] : files_) {
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << bytes;
        }
    }

private:
    std::filesystem::path root_;
    std::map<std::filesystem::path, std::string> files_;
};

// The names in `folder` that begin with a dot: the work copies writes go through.
inline std::vector<std::string> workCopies(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().front() == '.')
            names.push_back(e.path().filename().string());
    return names;
}

} // namespace ambtest
