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

namespace ambtest {

// The changes `work` made in a child that ran it to its end; -1 when the child could not be
// started, its work returned false or it ended otherwise.
int changesOf(const std::function<void()>& prepare, const std::function<bool()>& work);

// Runs `prepare` and `work` in a child killed just before change `n` (from 1) of the work:
// whether it was killed there (false when the work ended before its nth change, or the child
// ended otherwise).
bool killedAtChange(int n, const std::function<void()>& prepare,
                    const std::function<bool()>& work);

} // namespace ambtest
