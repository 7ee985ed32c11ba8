#pragma once
// The analysis work file `ambrelo.tmp`: the sold quantity and value of each article as the
// last analysis of the company summed them. An analysis writes records 1 to the article count
// whole (bytes 16 to 87 zero), under the lock of the whole file, so that two analyses of one
// company never interleave their records.
//
//     std::vector<RecAnalisi> sums(articles);                // element p - 1 for article p
//     if (!amb::archives::scriviAnalisi(tmp, sums)) ...tmp.path() could not be locked or written

#include "common/records/analysis.h"
#include "platform/vb/archive.h"

#include <vector>

namespace amb::archives {

// Records 1 .. sums.size() of the work file replaced by `sums`, in one write under the file's
// lock. False when the lock could not be taken or the write failed (the error in the
// archive's Err).
bool scriviAnalisi(vb::Archive<records::RecAnalisi>& tmp,
                   const std::vector<records::RecAnalisi>& sums);

} // namespace amb::archives
