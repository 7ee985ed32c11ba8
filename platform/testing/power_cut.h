#pragma once
// For tests of what a power cut leaves behind, beside what a kill leaves (kill_points.h). A
// killed process keeps all it wrote, since the system writes back what it was given; a power cut
// keeps only what was flushed, and of the rest any part. So the run of the work to its end is
// logged through the file layer's seams (vb::setChangePoint, vb::setOrderPoint): each change
// and each flush of the files under a root, the bytes each file holds after each of its changes,
// the names under the root after each change, and which bytes and which names each flush of a
// file or of a folder put on the disk. From the log the states a cut at a moment could leave are
// rebuilt:
//
//   - every unflushed change dropped, the names as the folders' last flushes left them (the
//     strict rule: a name is on the disk only once its folder is flushed);
//   - every unflushed change dropped, the names as at the cut (a journal that keeps the names in
//     the order they were made, and commits them before the data);
//   - only the counters file kept; one file kept; all but one; a file torn: the first of the
//     pages its unflushed changes wrote kept alone, or all of them but the first; random
//     subsets, each 4 KiB page of each file as after any of its unflushed changes (the disk
//     writes a page whole, the pages of one write in any order), the names of a random moment
//     since the last flush.
//
// Each state is put in the root in turn for the test's own next step and judge to run on. A
// state met once in a run (or left by a kill) is not put again. killedAtEachChange() runs a few
// states at each kill point, just after each change that flushes follow, and once the work
// ended; the environment asks for more:
//
//     AMB_POWER_CUTS=N       each file kept alone, dropped alone and torn, N random subsets
//                            at each kill point, and the cuts between every two events (the
//                            states judged, the kills and the runs with a failure are
//                            printed); 0: no power cut, the kills alone;
//     AMB_POWER_CUT_SEED=S   the seed of the random choices (printed in the trace of each state).

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace ambtest::powercut {

// In the child that runs the work to its end, once its preparation is done: logs each change
// and each flush from now on, of the files under `root`. The order point set before is still
// told first.
void startLog(const std::string& root);
// Whether a log is being kept (in this process).
bool logging();
// Told by the change point before each change of the work.
void atChange();
// Ends the log: what the parent needs to rebuild the states, as bytes.
std::string endLog();

// The bytes the open file `descriptor` holds now, as far as they can be read.
std::string bytesOf(int descriptor, long long size);

// The unit a disk writes whole: of a write that spans several, a cut keeps any subset.
inline constexpr long long pageSize = 4096;

// One state a cut could leave.
struct CutState
{
    std::string what;                         // the moment and what was kept, for the trace
    std::map<std::string, std::string> files; // path under the root: bytes
    std::set<std::string> folders;            // path under the root
};

// The states a cut could leave, rebuilt from a log.
class Cuts
{
public:
    // `log` as endLog() gave it; `changes` the changes the work made.
    Cuts(std::string root, const std::string& log, int changes);

    // Whether the log could be read.
    bool valid() const { return valid_; }

    // The states not met before that a cut just before change `n` (1 .. changes) could leave, or
    // with `n` past the last change, a cut once the work ended.
    std::vector<CutState> before(int n);
    // The states not met before of cuts between two events (a flush or a change) other than the
    // kill points: only in a long run.
    std::vector<CutState> betweenEvents();

    // Puts `state` in the root, in place of all it holds.
    void putIn(const CutState& state) const;
    // Whether what the root holds now is a state met before (a kill's, a cut's, or one this
    // asked of before): a state judged once need not be judged again.
    bool metBefore();

    std::uint64_t seed() const { return seed_; }
    // Whether the environment asked for no cut, or for a long run.
    bool none() const { return extra_ < 0; }
    bool longRun() const { return extra_ > 0; }

private:
    struct Version
    {
        int event;
        std::string bytes;
    };
    struct File
    {
        std::vector<Version> versions; // the bytes after each change, by event
        std::vector<int> flushes;      // the events of its flushes
    };
    using Listing = std::map<std::string, int>; // path under the root: file, -1 a folder

    // The observation at event `at` is the state just before that event.
    const Listing& namesAt(int at) const;
    Listing strictNamesAt(int at) const;
    int durableVersion(int file, int at) const; // -1: none (an empty file)
    int currentVersion(int file, int at) const;
    // Of the file, the pages some version from `from` (exclusive) to `to` wrote otherwise than
    // `from` holds them.
    std::vector<long long> changedPages(int file, int from, int to) const;
    // The file with each page as version pages[p] holds it (-1 the file as the work found it
    // absent: empty), as long as the latest of them.
    std::string torn(int file, const std::vector<int>& pages) const;
    const std::string& bytesOf(int file, int version) const;
    std::vector<CutState> statesAt(int at, const std::string& moment, bool many);
    // `chosen`: a version of each file (the others as on the disk at `at`); `torn`: the pages of
    // some of them, one version each, in place of a version.
    CutState build(int at, const Listing& names, const std::map<int, int>& chosen,
                   const std::string& what, const std::map<int, std::vector<int>>& torn = {}) const;
    bool fresh(const CutState& state);

    std::string root_;
    bool valid_ = false;
    int changes_ = 0;
    int events_ = 0;
    std::vector<int> changeEvents_;
    std::vector<File> files_;
    std::vector<std::pair<int, Listing>> listings_;
    std::vector<std::pair<int, std::string>> folderFlushes_;
    std::set<std::uint64_t> met_;
    std::uint64_t seed_ = 1;
    int extra_ = 0; // random subsets a point beyond the usual one; >0 a long run, <0 none
    std::mt19937_64 random_;
};

} // namespace ambtest::powercut
