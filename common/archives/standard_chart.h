#pragma once
// The minimal standard chart of accounts a company can start from: the names of 13 groups and
// their 44 ledgers, and 7 accounts for sales, purchases, VAT and cash.

#include <span>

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

} // namespace amb::archives
