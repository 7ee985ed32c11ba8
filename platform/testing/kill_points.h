#pragma once
// For tests of what a crash leaves behind: a piece of work run in a forked child that is killed
// (SIGKILL) just before its nth change of the file system (a write, a resize, a link, a rename,
// a removal: vb::setChangePoint), as a crash or a power cut would stop it there; or run to its
// end, its changes counted, to learn how many kill points it has.
//
//     const int changes = ambtest::changesOf(prepare, work);
//     for (int n = 1; n <= changes; ++n) {
//         SCOPED_TRACE(n);
//         ...the data as it was...
//         ASSERT_TRUE(ambtest::killedAtChange(n, prepare, work));
//         ...what the data must hold after a crash there...
//     }
//
// In the child `prepare` runs first with no change counted (a program started, a window
// filled), then `work` with each change counted. The child ends with _exit: nothing of the
// test's process runs there after the work (no destructors, no test results), and the system
// closes its files and ends its locks, as it does for a killed program. The work opens its files
// itself, after the fork.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ambtest {

// The changes `work` made in a child that ran it to its end; -1 when the child could not be
// started, its work returned false or it ended otherwise. The run is checked for the order in
// which its writes reach the disk (write_order.h): a count written before what it covers was
// on the disk fails the test, naming both files.
int changesOf(const std::function<void()>& prepare, const std::function<bool()>& work);

// Runs `prepare` and `work` in a child killed just before change `n` (from 1) of the work:
// whether it was killed there (false when the work ended before its nth change, or the child
// ended otherwise).
bool killedAtChange(int n, const std::function<void()>& prepare,
                    const std::function<bool()>& work);

// The files under a folder as they are now, put back whole before each kill: what the kill and
// the steps after it changed, added or removed goes.
//
//     const ambtest::FolderSnapshot before(root());
//     for (int n = 1; n <= changes; ++n) { ...; before.putBack(); }
class FolderSnapshot
{
public:
    explicit FolderSnapshot(const std::string& root);
    void putBack() const;
    const std::string& root() const { return root_; }

private:
    std::string root_;
    std::map<std::string, std::string> files_; // path: bytes
};

// Kills `prepare` and `work` before each of their changes in turn (as changesOf counts them),
// one case a change, the files under `before` put back first; `afterKill` then checks what the
// kill left and what the suite's next step makes of it, under a trace naming the change. Then,
// at each change and once the work ended, the same on the states a power cut there could leave
// that a kill does not (power_cut.h), rebuilt from the changes and flushes of the run that
// counted them, each under a trace naming the moment and what the cut kept (a write of several
// pages torn among them). Then the work run to its end with one operation failing in each run,
// through the file layer's seams: each change refused (EIO) and the disk full at it (ENOSPC),
// each flush failing, and reads spread over those it makes and over those `prepare` makes (at
// most 24 of the work's and 8 of the preparation's; AMB_FAILED_READS=0 in the environment leaves
// them out; a work whose preparation said its failed read is not made). A work that returned
// true though a change or a flush its last count stands on failed (the count's own flush too;
// all of them, in a work that counts nothing) fails the test, unless a message it showed
// (HeadlessHost::latest) named the file or it dismissed the failure with its reason; in such a
// run a failure cleared without its reason stops the work as in any test. `afterKill` then
// judges what each run left, as after a kill; after a failed flush, whose pages the disk then
// lacks though every read still finds them (lost_pages.h), also what a restart finds right after
// the work (and after `afterKill`'s own next step, in the form below); a state judged before (a
// kill's, a cut's, another run's) is not judged again. A work that sets a flush fault of its own
// runs under these failures too, what it returns taken for its own judgement of its flush: only
// what each run left is judged. AMB_FAILED_WRITES=0 leaves them all out. The number of changes;
// -1, with the test failed, when they could not be counted.
int killedAtEachChange(const FolderSnapshot& before, const std::function<void()>& prepare,
                       const std::function<bool()>& work, const std::function<void()>& afterKill);

// The same, and after each failed flush that lost pages nothing wrote again, `afterRestart`
// judges what a restart leaves once `afterKill`'s own next step ran on the files as the work left
// them, reading those pages as written (what that step counted over them is then on the disk
// without them): its checks alone, since the next step was made already.
int killedAtEachChange(const FolderSnapshot& before, const std::function<void()>& prepare,
                       const std::function<bool()>& work, const std::function<void()>& afterKill,
                       const std::function<void()>& afterRestart);

// The names of the work copies in `folder` (the files whose name begins with "."), sorted: what
// a save killed while writing a file through its work copy leaves beside it.
std::vector<std::string> workCopiesIn(const std::string& folder);

} // namespace ambtest
