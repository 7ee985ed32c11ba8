#pragma once
// A company's chart of accounts: the accounts `ambrelo.con`, records 1 .. count of counters
// slot 6 in ascending order of their ten-character code, and the names of its groups and
// ledgers `ambrelo.mas`.

#include "common/archives/counters_file.h"
#include "common/records/account.h"
#include "common/records/customer.h"
#include "platform/vb/archive.h"

#include <string>

namespace amb::archives {

// The record number of the first of the `count` chart accounts whose code reads as the same
// number as `code` (leading zeros and trailing blanks do not matter), or 0. A code that reads
// as 0 (blank, zeros) matches no account: a blank chart record is no account.
long findAccount(vb::Archive<records::RecConto>& con, long count, const std::string& code);

// Makes sure the chart of accounts holds an account with the code `contocliente`: when it is
// missing, inserts it at its place in code order (later accounts move up one record) with
// the customer's name and record number, and raises the accounts count. An existing account
// is never changed. Returns whether an account was created.
bool creacontocli(CountersFile& tot, vb::Archive<records::RecConto>& con,
                  const records::RecCliente& customer, long numcli);

// Inserts `account` at its place in code order: after the accounts whose code is not greater,
// the later ones moving up one record, and raises the accounts count. The whole insert runs
// under the lock of counters slot 6. The code is not looked up: the caller makes sure it is
// new. Returns false when the lock could not be taken or a record could not be written; the
// count is then left as it was, and accounts already moved up stay moved.
bool insertAccount(CountersFile& tot, vb::Archive<records::RecConto>& con,
                   const records::RecConto& account);

// The record of `ambrelo.mas` that names group `group` (ledger 0) or ledger `ledger` of it.
long nameRecord(int group, int ledger = 0);

} // namespace amb::archives
