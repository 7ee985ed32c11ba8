#pragma once
// The demo installation: when the drive root has no companies list, company 000 is created
// by the suite's own company creation and filled through the suite's own writers with a chart
// of accounts, the code tables (VAT and exemption codes, payment terms, default accounts and
// posting descriptions, banks) and a dozen customers, each with its ledger account.

#include <optional>
#include <string>

#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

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

// The failure a demo writer answers when `path` could not be written.
inline std::string cannotWrite(const std::string& path)
{
    return "Non è stato possibile scrivere il file " + path;
}

// The same with the reason the file layer recorded in `err`, when it recorded one.
inline std::string cannotWrite(const vb::Err& err, const std::string& path)
{
    const std::string why = err ? err.description() : std::string();
    return cannotWrite(path) + (why.empty() ? "" : " (" + why + ")");
}

// The failure a demo writer answers when a record of `path` could not be read, with the reason
// the file layer recorded in `err`.
inline std::string cannotRead(const vb::Err& err, const std::string& path)
{
    const std::string why = err ? err.description() : std::string();
    return "Non è stato possibile leggere il file " + path + (why.empty() ? "" : " (" + why + ")");
}

// Record n of `archive` into `record` (an empty record past the end of the file): the failure
// naming the file when it cannot be read, for the demo to stop on instead of writing from an
// empty record.
template <class R>
std::optional<std::string> readDemoRecord(vb::Archive<R>& archive, long n, R& record)
{
    if (archive.read(n, record) != vb::ReadStatus::Failed)
        return std::nullopt;
    std::string failure = cannotRead(archive.file().err(), archive.path());
    archive.file().err().clear();
    return failure;
}

} // namespace ambdemo
