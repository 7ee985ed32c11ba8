#pragma once
// The supplier import: the 23 importable fields, the field map typed in the import window and
// the reading of a text file of suppliers into supplier records (the shared import of
// common/masters/import_run.h over the supplier's fields).

#include "common/masters/import_run.h"
#include "common/records/supplier.h"

#include <array>
#include <string>
#include <vector>

namespace ambfor {

inline constexpr int importFields = 23;

// The label of field n (1 .. 23).
const std::string& importFieldLabel(int n);

// The state of the import window that outlives the window within a run of the program: the
// start (from 1) and length of each field by field number, the field values kept from record
// to record, and the records written by the last run.
struct ImportState
{
    std::array<double, importFields + 1> start{};
    std::array<double, importFields + 1> length{};
    std::array<std::string, importFields + 1> values;
    long written = 0;
};

struct ImportSettings
{
    amb::masters::ImportLayout layout;
    int pagamento = 0; // replacement payment term, 0 none ("Non sostituire")
};

// Cuts `bytes` (the file as stored) into suppliers, their accounts still to be proposed.
// The field values of `state` are updated record by record as the run goes.
amb::masters::ImportReading<amb::records::RecFornitore>
readImportFile(const std::string& bytes, const ImportSettings& settings, ImportState& state);

} // namespace ambfor
