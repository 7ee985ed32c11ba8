#pragma once
// Lookups in a company's chart of accounts `ambrelo.con`.

#include "common/records/account.h"
#include "platform/vb/archive.h"

#include <string>

namespace amb::archives {

// The record number of the first of the `count` chart accounts whose code reads as the same
// number as `code` (leading zeros and trailing blanks do not matter), or 0. A code that reads
// as 0 (blank, zeros) matches no account: a blank chart record is no account.
long findAccount(vb::Archive<records::RecConto>& con, long count, const std::string& code);

} // namespace amb::archives
