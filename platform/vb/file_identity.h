#pragma once
// Whether an open archive is still the file its path names. A program that writes an archive
// anew (a reorder builds it whole and renames it over the old one) leaves every other program
// holding the old file open: their reads and writes go on in a file no one else sees any more.
// A writer that must not lose its change asks first:
//
//     if (!vb::stillAtPath(fte.file())) ...   // reopen the archive, read the record again

#include "platform/vb/archive.h"

namespace vb {

// True when `file` is open and its path names that same file; false when the path now names
// another file or none, or either cannot be looked at.
bool stillAtPath(const RandomFile& file);

} // namespace vb
