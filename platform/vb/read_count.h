#pragma once
// The bytes the file layer's reads (records, runs, whole files) have taken from each open
// descriptor since the program started: what a benchmark looks at to tell how many passes a
// step made over an archive. A descriptor number taken again by another file goes on counting.
//
//     const long long before = vb::bytesReadFrom(fte.file().descriptor());
//     ...                                               // the step
//     const long long read = vb::bytesReadFrom(fte.file().descriptor()) - before;

namespace vb {

// The bytes read from `descriptor`; 0 for one the layer does not count (negative, or 4096
// and above).
long long bytesReadFrom(int descriptor);

} // namespace vb
