#pragma once
// The customer import: the 31 importable fields, the field map typed in the import window
// and the reading of a text file of customers into customer records (the shared import of
// common/masters/import_run.h over the customer's fields).

#include "common/masters/import_run.h"
#include "common/records/customer.h"

#include <array>
#include <string>
#include <vector>

namespace ambcli {

inline constexpr int importFields = 31;
using amb::masters::maxImportRecordLength;

// The label of field n (1 .. 31).
const std::string& importFieldLabel(int n);

// Start position (from 1) and length of each field, by field number 1 .. 31.
struct FieldMap
{
    std::array<double, importFields + 1> start{};
    std::array<double, importFields + 1> length{};
};

// The state of the import window that outlives the window within a run of the program.
struct ImportState
{
    FieldMap map;
    std::array<std::string, importFields + 1> values; // field values, kept between records
    long written = 0;                                 // records written by the last run
};

struct ImportSettings
{
    double recordLength = 0;
    bool crlf = false;
    bool skipFirst = false;
    std::string agente, sconto1, sconto2; // replacements, used when not blank
    int pagamento = 0;                    // replacement payment code, 0 none
    bool partial = false;                 // stop after 21 records
    // The default customer group-and-ledger and the revenue, VAT and exempt accounts.
    std::array<std::string, 4> defaultAccounts;
};

struct ImportReading
{
    bool wrongEncoding = false;
    std::vector<amb::records::RecCliente> customers; // account codes still to be chosen
    std::vector<std::string> problems;               // one line per record left out
};

// Cuts `bytes` (the file as stored) into records and customers. The field values of
// `state` are updated record by record as the run goes.
ImportReading readImportFile(const std::string& bytes, const ImportSettings& settings,
                             ImportState& state);

} // namespace ambcli
