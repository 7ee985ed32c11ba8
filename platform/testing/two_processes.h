#pragma once
// Runs one piece of work in two processes at the same time, for tests of what two programs
// sharing a data folder do at once:
//
//     const auto done = ambtest::inTwoProcesses([&](int process) { return insertMany(process); });
//     EXPECT_TRUE(done.first);
//     EXPECT_TRUE(done.second);
//
// The work runs in a forked child (process 2) and in the caller (process 1); both start when
// both are ready. The work opens its files itself: a descriptor open before the fork is shared
// by the two processes, and so would be its locks.

#include "platform/vb/archive.h"

#include <functional>
#include <string>

namespace ambtest {

struct TwoProcesses
{
    bool first = false;  // the work's result in the calling process
    bool second = false; // the child's: its work returned true and it ended normally
};

TwoProcesses inTwoProcesses(const std::function<bool(int process)>& work);

// Runs `work` in a forked child given `timeoutMs` to end: whether its work returned true and it
// ended in time. One that has not ended by then is killed (SIGKILL): for work that, done wrong,
// waits for ever (a program waiting for itself). The child's test results do not come back: what
// it finds is its work's result.
bool endsWithin(int timeoutMs, const std::function<bool()>& work);

// Steps of a scripted interleaving of the two: one process marks a step as reached (an empty
// file made at `path`), the other waits for it. markStep is false when the file cannot be
// made, waitForStep when the step is not reached within `timeoutMs`.
bool markStep(const std::string& path);
bool waitForStep(const std::string& path, int timeoutMs = 20000);

// A step at a point where this process may hold the lock that the other process's next
// change takes first (the other takes it only after `go`): marks `go`, then, when the lock of
// `length` bytes from `offset` is held already (here, so that the change cannot be made until
// this process lets the lock go), waits until the other waits for it; else until the other
// marks `done`, its change made. `file` is an open file of the locked one that nothing else of
// this process uses, so that a lock held through another open file here is seen. False when
// the wait ends unfulfilled.
bool letOtherChange(vb::RandomFile& file, long long offset, long long length,
                    const std::string& go, const std::string& done);

// The part of a share writer who swaps a folder for a link the moment a program opened it: once
// the step `opened` is reached, `folder` is renamed to `aside` and a link to `target` put in its
// place, and the step `swapped` marked. False when a wait, the swap or the mark fails.
bool swapFolderForLink(const std::string& folder, const std::string& aside,
                       const std::string& target, const std::string& opened,
                       const std::string& swapped);

// A note of the copies' gate (vb::setGateNote) that keeps the first text shown in `first` and
// marks the step at `path` then: the other process learns that this one waits.
std::function<void(const std::string& text)> firstNoteMarks(const std::string& path,
                                                            std::string& first);

// Runs `round` again and again while the other process works, until the step at `path` is
// reached, and once more after it, so that the last round sees all the other's work. False at
// the first round that is false.
bool repeatUntilStep(const std::string& path, const std::function<bool()>& round);

// repeatUntilStep over rounds that each count what they find (`look` gives its fault, empty
// when none): the first fault of a round, or of a round that found fewer than the round before,
// or of a last round that found other than `expected`; empty when there was none.
std::string countsGrowUntilStep(const std::string& path, int expected,
                                const std::function<std::string(int& count)>& look);

} // namespace ambtest
