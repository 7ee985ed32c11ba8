#pragma once
// A function the file layer calls just before each change it makes to the file system (a
// write, a resize, a link, a rename, a removal), in this process: what a crash test sets to
// stop a save at one of its writes, as a crash or a power cut would. None is set unless a test
// sets one.
//
//     vb::setChangePoint([] { if (++changes == killAt) ::kill(::getpid(), SIGKILL); });

namespace vb {

using ChangePoint = void (*)();

// Sets the function called before each change (nullptr: none); gives the one set before.
ChangePoint setChangePoint(ChangePoint point);

} // namespace vb
