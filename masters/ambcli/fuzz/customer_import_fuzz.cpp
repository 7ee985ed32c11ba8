// The customer import on arbitrary files. The first bytes of an input choose the settings
// and the field map the person would type; the rest is the file to import.
//   byte 0: bit 0 CR LF records, bit 1 skip the first record, bit 2 fields start at halves
//   byte 1: record length (0 .. 255; 0 with CR LF records reads by line)
//   bytes 2 .. 63: start and length of fields 1 .. 31, as signed bytes
#include "masters/ambcli/import_run.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
constexpr size_t kHeader = 2 + 2 * ambcli::importFields;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kHeader)
        return 0;
    ambcli::ImportSettings settings;
    settings.crlf = (data[0] & 1) != 0;
    settings.skipFirst = (data[0] & 2) != 0;
    const double half = (data[0] & 4) ? 0.5 : 0;
    settings.recordLength = data[1];
    settings.agente = "001";
    settings.pagamento = 1;
    settings.defaultAccounts = {"0100001", "0500001", "0700001", "0700002"};
    ambcli::ImportState state;
    for (int field = 1; field <= ambcli::importFields; ++field) {
        state.map.start[field] = static_cast<int8_t>(data[2 * field]) + half;
        state.map.length[field] = static_cast<int8_t>(data[2 * field + 1]);
    }
    const std::string file(reinterpret_cast<const char*>(data) + kHeader, size - kHeader);
    const ambcli::ImportReading reading = ambcli::readImportFile(file, settings, state);
    // A file in another encoding gives no record at all.
    if (reading.wrongEncoding && !reading.customers.empty())
        std::abort();
    return 0;
}
