#pragma once
// For a test of what another desk does while a save is stopped at one of its changes (a copy of
// the company taken there, say): the save, run in this process, stops just before its nth
// change of the file system (vb::setChangePoint), once the copies' gate it takes there is
// held, marks the step `<steps>/ferma` and goes on once the step `<steps>/via` is marked
// (two_processes.h).
//
//     ambtest::stopAtChange(0, {});       // counting only: the save's changes
//     ...the save...
//     const int count = ambtest::changesCounted();
//     ...in the other desk's process: ambtest::stopAtChange(n, steps); ...the save...
//
// And the files of a folder with their bytes, to tell the state before a save from the one it
// leaves.

#include <map>
#include <string>

namespace ambtest {

// From now on the changes of this process are counted from 0, and the process stops at change
// `n` (0: never) as above. Sets the change point, replacing any other.
void stopAtChange(int n, const std::string& steps);
// The changes counted since stopAtChange.
int changesCounted();
// Ends the counting: no change point.
void stopCounting();

// The ordinary files of `folder` by name, with their bytes (sub-folders left out); a file that
// cannot be read fails the test.
std::map<std::string, std::string> filesIn(const std::string& folder);

} // namespace ambtest
