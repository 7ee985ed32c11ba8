#pragma once
// The demo installation: when the drive root has no companies list, company 000 is created
// by the suite's own company creation and filled through the suite's own writers with a chart
// of accounts, the code tables (VAT and exemption codes, payment terms, default accounts and
// posting descriptions, banks) and a dozen customers, each with its ledger account.

#include "platform/vb/installation.h"

#include <string>

namespace ambdemo {

enum class DemoResult {
    Created,      // a new installation with company 000
    AlreadyThere, // the root has a companies list: nothing was touched
    Failed,       // a file could not be written; `failure` names it
};

struct DemoOutcome
{
    DemoResult result = DemoResult::Failed;
    std::string failure; // the message that says what could not be written, in Italian
};

DemoOutcome makeDemoInstallation(const vb::Installation& install);

} // namespace ambdemo
