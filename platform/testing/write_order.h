#pragma once
// For tests of the order in which a save's writes reach the disk: what a power cut keeps is any
// part of what the system had not yet written back, so a count (a write of the counters file)
// is sound only when every write before it is on the disk already. While the check lives it is
// told of each change and each flush of a file (vb::setOrderPoint), the flushes switched on, and
// it names each count written while an earlier change of another file had not reached the disk,
// and the count left unflushed at the end:
//
//     ambtest::WriteOrderCheck order;
//     ...the save...
//     EXPECT_THAT(order.faults(), testing::IsEmpty());
//
// One check at a time, in the thread the writes are made in. changesOf() (kill_points.h) runs
// one over the work of every kill test.

#include <string>
#include <vector>

namespace ambtest {

class WriteOrderCheck
{
public:
    // `counting`: the names of the files whose writes are counts.
    explicit WriteOrderCheck(std::vector<std::string> counting = {"ambrelo.tot"});
    ~WriteOrderCheck();
    WriteOrderCheck(const WriteOrderCheck&) = delete;
    WriteOrderCheck& operator=(const WriteOrderCheck&) = delete;

    // Each count written while a change of another file was not on the disk ("ambrelo.tot
    // written before ambrelo.fte was on the disk", once for each pair of files), then each
    // counting file whose last write is not on the disk now.
    std::vector<std::string> faults() const;
    // The files (a folder by its path) changed and not on the disk now: for a work that must
    // have all it wrote on the disk before it says it is done.
    std::vector<std::string> unflushed() const;
    // The counts written so far.
    int counts() const;
    // The flushes so far of the file named `name` (a folder by its path).
    int flushes(const std::string& name) const;
    // What this process changed so far is left to the system, as another program's writes
    // are: no barrier of this process flushes it, and the check still counts it not on the
    // disk until a flush of its file.
    void leaveToTheSystem();
    // The files whose changes were not on the disk when the last change so far was made (that
    // change itself aside): for a work whose last write stands on all it wrote before (a
    // marker taken off once what it names is done).
    std::vector<std::string> unflushedAtLastChange() const;
};

} // namespace ambtest
