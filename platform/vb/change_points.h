#pragma once
// A function the file layer calls just before each change it makes to the file system (a
// write, a resize, a link, a rename, a removal), in this process: what a crash test sets to
// stop a save at one of its writes, as a crash or a power cut would. None is set unless a test
// sets one.
//
//     vb::setChangePoint([] { if (++changes == killAt) ::kill(::getpid(), SIGKILL); });
//
// And one it calls with the open file each change and each flush concerns, for a test of the
// order in which a save's writes reach the disk (platform/testing/write_order.h): Writing just
// before a change of the file's bytes or length (of a folder's entries: `descriptor` is then
// the folder's), Flushed once what was changed in it is on the disk. The descriptor is only
// valid during the call. And one asked before each flush whether the disk fails it (EIO), for a
// test of a save whose bytes could not be put on the disk.

namespace vb {

using ChangePoint = void (*)();

// Sets the function called before each change (nullptr: none); gives the one set before.
ChangePoint setChangePoint(ChangePoint point);

enum class OrderEvent { Writing, Flushed };
using OrderPoint = void (*)(int descriptor, OrderEvent event);

// Sets the function told of each change and flush of an open file (nullptr: none); gives the
// one set before.
OrderPoint setOrderPoint(OrderPoint point);

using FlushFault = bool (*)(int descriptor);

// Sets the function that fails the flush of the open file it returns true for (nullptr: none);
// gives the one set before.
FlushFault setFlushFault(FlushFault fault);

} // namespace vb
