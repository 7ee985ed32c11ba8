#pragma once
// A folder of the person's watched while a test runs, as the proof that nothing of it was read
// or written because of the shared folder: whatever any process opens, reads, writes, makes,
// removes or renames in the folder or in a folder below it is told, through the system's
// notification of file events.
//
//     ambtest::WatchedFolder person(home + "/.ssh");
//     ASSERT_TRUE(person.watching());
//     ... the program runs, with a link to the folder planted in the installation ...
//     EXPECT_EQ(person.touched(), std::vector<std::string>{});
//
// A look at an entry (its kind or size) is no event, and is not told.

#include <string>
#include <vector>

namespace ambtest {

class WatchedFolder
{
public:
    // Watches `folder` and every folder below it as they are now.
    explicit WatchedFolder(const std::string& folder);
    ~WatchedFolder();
    WatchedFolder(const WatchedFolder&) = delete;
    WatchedFolder& operator=(const WatchedFolder&) = delete;

    bool watching() const { return fd_ >= 0; }
    // What was done in the folder since it was watched, or since the last call: one line a
    // thing done, "<what> <path below the folder>" ("open ambrelo.lnc", "create ambimg").
    std::vector<std::string> touched();

private:
    int fd_ = -1;
    std::vector<std::pair<int, std::string>> watches_; // watch descriptor, path below the folder
};

} // namespace ambtest
