#pragma once
// For the reader of a file that may be missing or short, whose absence means its defaults:
//
//     vb::Err err;
//     const auto lines = vb::readTextFile(err, path);
//     vb::clearIfMissing(err);   // no file: the defaults; any other failure stays pending
//
// Only a missing file or folder (and, with clearIfPastEnd, reading on past its last line)
// counts as handled; a file that is there and cannot be read stays a failure for the caller
// to look at.

#include "platform/vb/error.h"

namespace vb {

// Whether the failure recorded (looked at, as code() does) is of a file, or of the folder that
// would hold it, that is not there: missing, not unreadable.
inline bool isMissing(const Err& err)
{
    const ErrorCode code = err.code();
    return code == ErrorCode::FileNotFound || code == ErrorCode::PathNotFound;
}

// Neither looks at any other failure: one that is left stays unread, so a caller that then
// forgets it is found as any unread failure is.
inline void clearIfMissing(Err& err)
{
    if (err.pendingIs(ErrorCode::FileNotFound) || err.pendingIs(ErrorCode::PathNotFound))
        err.dismiss("a missing file or folder means its defaults");
}

// The same, and a read past the last line: the end of a file read to its end, or one cut
// short whose missing lines keep their defaults.
inline void clearIfPastEnd(Err& err)
{
    clearIfMissing(err);
    if (err.pendingIs(ErrorCode::InputPastEnd))
        err.dismiss("a short file keeps its defaults for the lines it lacks");
}

} // namespace vb
