// The code tables file read from arbitrary bytes: every typed view of its cells can be taken,
// and the file they would write reads again to the very same tables (so the same file).
// The bytes are read as they stand, without a file: the file's own reading and writing are
// those of every text file, tested with the tables.
#include "common/archives/code_tables.h"

#include "platform/vb/codepage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void touchEveryView(const amb::archives::CodeTables& t)
{
    for (int code = 0; code <= 17; ++code) {
        (void)t.vatCodeIssued(code);
        (void)t.vatCodeReceived(code);
        (void)t.exemptionIssued(code);
        (void)t.exemptionReceived(code);
    }
    for (int row = 0; row <= 61; ++row)
        (void)t.paymentTerm(row);
    (void)t.augustShift();
    (void)t.decemberShift();
    for (int row = 0; row <= 101; ++row) {
        (void)t.revenueType(row);
        (void)t.costType(row);
    }
    for (int row = 0; row <= 31; ++row)
        (void)t.bank(row);
    (void)t.creditorFiscalCode();
    (void)t.applicaIva();
    (void)t.ivaDifferita();
    (void)t.integrativeContributionDescription();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using amb::archives::CodeTables;
    // The tables read from the input as it stands, every view taken, and the file they write.
    CodeTables t;
    t.readFileBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    touchEveryView(t);
    const std::string once = vb::toCp1252(t.fileText());
    // Read back, they are the very same tables, so they would write the very same file again.
    CodeTables back;
    back.readFileBytes(once);
    if (!(back == t))
        std::abort();
    (void)CodeTables::parseRule(
        std::string(reinterpret_cast<const char*>(data), size < 64 ? size : 64));
    return 0;
}
