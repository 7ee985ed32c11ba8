#pragma once
// The minimal standard chart of accounts a company can start from: the names of 13 groups and
// their 44 ledgers, and 7 accounts for sales, purchases, VAT and cash.

#include "common/archives/counters_file.h"
#include "common/records/account.h"
#include "platform/vb/archive.h"

#include <optional>
#include <span>
#include <string>

namespace amb::archives {

struct ChartName
{
    int group;
    int ledger; // 0 for the group's own name
    const char* nome;
};

struct ChartAccount
{
    const char* codice; // eight digits: group, ledger, account number
    const char* descrizione;
};

// Each group's name followed by its ledgers' names, groups in ascending order.
std::span<const ChartName> standardChartNames();
// The seven accounts in the order they are inserted.
std::span<const ChartAccount> standardChartAccounts();

// Writes the standard chart into a company: the 57 names over whatever those positions held
// (every other name stays), then the seven accounts the chart does not hold yet, each in
// code order (insertAccount; an account already there keeps its record and is not added
// twice). Nothing when all was written, else the message naming the file that failed; the
// names and accounts before the failure stay written.
std::optional<std::string> insertStandardChart(CountersFile& counters,
                                               vb::Archive<records::RecConto>& con,
                                               vb::Archive<records::RecMastro>& mas);

} // namespace amb::archives
