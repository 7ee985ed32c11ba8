#pragma once
// Internal to the file layer: the files changed since the last barrier (write_order.h).

namespace vb::io {

// Before a change of the open file (or folder) `descriptor`: the order point is told, and the
// file joins those the next barrier flushes.
void changing(int descriptor, bool folder);
// The open file joins those the next barrier flushes, with no change of its own: for a count
// that covers what another process wrote in it.
void keepForBarrier(int descriptor, bool folder);
// While it lives, in this thread, the files and folders changed join none of those the next
// barrier flushes (with `on`): for the files a copy writes, left to the flush of their file
// system (files.h, Flush::Later).
class UnkeptChanges
{
public:
    explicit UnkeptChanges(bool on);
    ~UnkeptChanges();
    UnkeptChanges(const UnkeptChanges&) = delete;
    UnkeptChanges& operator=(const UnkeptChanges&) = delete;

private:
    bool on_;
};
// The order point is told that all that was changed on the file system of the open folder
// `folder` is on the disk.
void toldFileSystemFlushed(int folder);
// Every file changed leaves those the next barrier flushes, unflushed: for a test that plays
// another program's writes, left to the system.
void forgetAll();
// Whether a change needs telling at all: the flushes are on, or an order point is set.
bool watched();
// A file opened, or a file left the changed ones: what changing() remembered of
// descriptors no longer holds.
void descriptorsMoved();

// Before a change of the open file `descriptor` (-1: of a name): a count whose flush was left
// to the next count of its file (FlushWithNextCount) is put on the disk first, unless the change
// is of that same file. False, errno set, when that flush failed.
bool settleOwedCount(int descriptor);

} // namespace vb::io
