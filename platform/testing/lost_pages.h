#pragma once
// For tests of what a failed flush leaves on the disk (kill_points.h). A flush that fails does
// not write what it was to write, and the system then takes those pages for written: they are no
// longer waiting for the disk, so no later flush writes them unless something changes them again,
// while every read still finds them as they were written until the system lets them go (a
// restart). So in the child that runs a work with one of its flushes failing, the pages of each
// file under a root are followed through the file layer's seams: the bytes each change wrote
// (vb::setWrittenPoint), each flush that put them on the disk, each flush that failed. What a
// failed flush lost and nothing wrote again is handed to the parent, which rebuilds from it what a
// restart finds: right after the work, and after the test's own next step, which reads those
// pages as written and may count on them.
//
//     child:   powercut::followPages(root); ...the work...; log = powercut::endPages();
//     parent:  powercut::LostPages lost(root, log);
//              lost.follow(); afterKill(); lost.stopFollowing();
//              if (lost.restartAfterFollowing()) afterKill();   // the disk as it holds them

#include <map>
#include <set>
#include <string>
#include <sys/types.h>

namespace ambtest::powercut {

// In the child, once its preparation is done: follows the pages of the files under `root`. The
// order point set before is still told first.
void followPages(const std::string& root);
// Told when a flush of the open file `descriptor` failed: what it was to write is lost.
void flushFailed(int descriptor);
// Ends the following: of each file under the root, the pages a failed flush lost that nothing
// wrote again since, as the disk holds them, as bytes for the parent.
std::string endPages();

// What a failed flush lost, in the parent, from the child's log; the files under the root as the
// child left them.
class LostPages
{
public:
    LostPages(std::string root, const std::string& log);

    // Whether a page was lost whose bytes on the disk are not those the files now hold.
    bool empty() const { return files_.empty(); }

    // Follows the writes this process makes from now on until stopFollowing(): a page one of
    // them writes is on its way to the disk again, no longer lost.
    void follow();
    void stopFollowing();

    // Puts in each file the pages still lost as the disk holds them: what a restart finds after
    // the writes followed. A file replaced since (another file under its name) and a page
    // changed since are left as they are. Whether anything was put.
    bool restartAfterFollowing();
    // Puts in each file under the root every page lost as the disk holds it: what a restart
    // finds right after the work, the files being as the child left them. Whether anything was
    // put.
    bool restartNow();

private:
    struct File
    {
        dev_t device = 0;
        ino_t inode = 0;
        std::map<long long, std::string> disk; // page: its bytes on the disk
        std::map<long long, std::string> left; // page: its bytes as the child left them
        std::set<long long> written;           // pages written since follow()
    };
    bool put(bool followed);

    std::string root_;
    std::map<std::string, File> files_; // path under the root
};

} // namespace ambtest::powercut
