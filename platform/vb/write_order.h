#pragma once
// The order in which a save's writes reach the disk. A save writes what a count needs first
// and the count last; a killed process keeps that order, since the system writes back all it
// was given, but a power cut keeps any part of what had not yet been written back. So the file
// layer keeps the files this process changed since the last barrier (their bytes, a folder's
// entries by a link or a rename), and a barrier puts each of them on the disk, once:
//
//   - every write of a counting file (RandomFile::countWrites: the counters file) is preceded
//     by a barrier over the other files and followed by the flush of its own bytes, so that a
//     count is on the disk after what it covers and before the save goes on or says it is done;
//   - a write whose meaning stands on another file's records (a mark naming an invoice) calls
//     RandomFile::flushOthers() before it, one that stands on all the save wrote before it
//     flushChanges().
//
// A flush that fails has its file written again as it reads and kept for the next barrier: the
// system takes the pages a failed flush did not write for written (no later flush would write
// them) while every read still finds them, so that nothing may count on them before a flush
// that worked.
//
// The flushes are on unless switched off for the whole process: what a test binary does for the
// tests that do not look at them (the order is still the same; only the wait for the disk is
// left out). A test of the order switches them on.

#include "platform/vb/error.h"

namespace vb {

// The barrier alone: puts on the disk what this process changed in every file since the last
// one, for a write that stands on all of it (a marker taken off once what it names is done).
// False, the error recorded naming the file that could not be flushed, when one could not.
[[nodiscard]] bool flushChanges(Err& err);

// Two counts of one file written back to back (a document's movements counted inside the
// document's own count): while it lives, with `on`, the next count written through the open
// file `descriptor` leaves its own flush to the count of the same file written after it, whose
// flush then puts both on the disk in the order they were written (they lie in one sector of
// the file, which the disk writes whole). Any other change, a barrier or flushOwedCount() first
// puts the count on the disk on its own, so that nothing stands on a count not yet there.
class FlushWithNextCount
{
public:
    FlushWithNextCount(int descriptor, bool on);
    ~FlushWithNextCount();
    FlushWithNextCount(const FlushWithNextCount&) = delete;
    FlushWithNextCount& operator=(const FlushWithNextCount&) = delete;

private:
    bool armed_;
};

// Puts on the disk a count whose flush was left to a next one that did not come: for the
// save whose second count is not written after all. Nothing when none is owed. False, the
// error recorded naming the file, when it could not be flushed.
[[nodiscard]] bool flushOwedCount(Err& err);

// Switches the flushes on or off for the whole process; gives whether they were on.
bool setFlushes(bool on);
bool flushesOn();

} // namespace vb
