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
// the folder's), Flushed once what was changed in it is on the disk, FileSystemFlushed once all
// that was changed on the file system of the folder `descriptor` is (vb::flushFileSystem). The descriptor is only
// valid during the call. And one asked before each flush whether the disk fails it (EIO), for a
// test of a save whose bytes could not be put on the disk; one asked at each change whether it
// fails, and one asked before each read of an open file whether it fails (EIO), for a test of a
// save whose write or read the disk refused. And one told of the bytes of a file each write or
// resize made, for a test that follows which pages of a file the disk holds as written (a power
// cut keeps any of them, a failed flush loses those it did not write).

namespace vb {

using ChangePoint = void (*)();

// Sets the function called before each change (nullptr: none); gives the one set before.
ChangePoint setChangePoint(ChangePoint point);

enum class OrderEvent { Writing, Flushed, FileSystemFlushed };
using OrderPoint = void (*)(int descriptor, OrderEvent event);

// Sets the function told of each change and flush of an open file (nullptr: none); gives the
// one set before.
OrderPoint setOrderPoint(OrderPoint point);

using FlushFault = bool (*)(int descriptor);

// Sets the function that fails the flush of the open file it returns true for (nullptr: none);
// gives the one set before.
FlushFault setFlushFault(FlushFault fault);

// Asked just after the change point, for a change whose failure the layer reports: the errno
// the change fails with (EIO, ENOSPC), 0 for none. `descriptor` is the open file whose bytes or
// length change (-1 for a change of a folder's entry), `name` the entry made, renamed or
// removed (nullptr for a change of an open file). A change failed so is not made.
using ChangeFault = int (*)(int descriptor, const char* name);

// Sets the function that fails changes (nullptr: none); gives the one set before.
ChangeFault setChangeFault(ChangeFault fault);

using ReadFault = bool (*)(int descriptor);

// Sets the function that fails (EIO) the read of the open file it returns true for (nullptr:
// none); gives the one set before.
ReadFault setReadFault(ReadFault fault);

// A function the file layer calls each time it is about to reach a path below a folder the
// process holds (an open, a look, a name matched without regard to case): what the check of the
// programs' starts sets to stop a program at one of its steps, as a share writer may swap a
// folder at any of them. None is set unless a test sets one.
using PathPoint = void (*)();

// Sets the function called before each such step (nullptr: none); gives the one set before.
PathPoint setPathPoint(PathPoint point);

// Told just after a change of the open file `descriptor` reached the system: the `length` bytes
// from `offset` it wrote (those it cut off, for a file made shorter; those of a write that failed
// midway, as far as it went).
using WrittenPoint = void (*)(int descriptor, long long offset, long long length);

// Sets the function told of the bytes each change wrote (nullptr: none); gives the one set
// before.
WrittenPoint setWrittenPoint(WrittenPoint point);

} // namespace vb
